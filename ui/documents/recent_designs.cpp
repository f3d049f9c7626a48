#include "recent_designs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kFilesKey = QStringLiteral("recentDesigns");
const QString kFolderKey = QStringLiteral("lastDesignFolder");

} // namespace

std::unique_ptr<QSettings> UserSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("otcalc"),
                                       QStringLiteral("otcalc"));
}

QStringList RecentDesigns::Files() const
{
    QStringList files = UserSettings()->value(kFilesKey).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, kLimit);
}

void RecentDesigns::Add(const QString& path)
{
    QStringList files = Files();
    files.removeAll(path);
    files.prepend(path);
    const auto settings = UserSettings();
    settings->setValue(kFilesKey, files.mid(0, kLimit));
    settings->setValue(kFolderKey, QFileInfo(path).absolutePath());
}

void RecentDesigns::Remove(const QString& path)
{
    QStringList files = Files();
    files.removeAll(path);
    UserSettings()->setValue(kFilesKey, files);
}

QString RecentDesigns::LastFolder() const
{
    const QString folder = UserSettings()->value(kFolderKey).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}
