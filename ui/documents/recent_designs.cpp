#include "recent_designs.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

namespace {

const QString kFilesKey = QStringLiteral("recentDesigns");
const QString kFolderKey = QStringLiteral("lastDesignFolder");

// Held while the list is read, changed and written back, so that another
// running instance does not write its own list over the change in between.
// Qt's settings take a lock of their own only around the write. A lock left by
// an instance that died is taken over; one held too long is waited out, since
// a lost entry costs less than a window that hangs.
class ListLock {
public:
    explicit ListLock(const QString& settingsFile) : lock_(settingsFile + QStringLiteral(".recent.lock"))
    {
        // Before the first settings are written, their folder is not there yet.
        QDir().mkpath(QFileInfo(settingsFile).absolutePath());
        lock_.tryLock(kWait);
    }

private:
    static constexpr int kWait = 2000; // ms
    QLockFile lock_;
};

QStringList FilesIn(const QSettings& settings)
{
    QStringList files = settings.value(kFilesKey).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, RecentDesigns::kLimit);
}

} // namespace

std::unique_ptr<QSettings> UserSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("otcalc"),
                                       QStringLiteral("otcalc"));
}

QStringList RecentDesigns::Files() const
{
    return FilesIn(*UserSettings());
}

void RecentDesigns::Add(const QString& path)
{
    const ListLock lock(UserSettings()->fileName());
    const auto settings = UserSettings();
    QStringList files = FilesIn(*settings);
    files.removeAll(path);
    files.prepend(path);
    settings->setValue(kFilesKey, files.mid(0, kLimit));
    settings->setValue(kFolderKey, QFileInfo(path).absolutePath());
    settings->sync();
}

void RecentDesigns::Remove(const QString& path)
{
    const ListLock lock(UserSettings()->fileName());
    const auto settings = UserSettings();
    QStringList files = FilesIn(*settings);
    files.removeAll(path);
    settings->setValue(kFilesKey, files);
    settings->sync();
}

QString RecentDesigns::LastFolder() const
{
    const QString folder = UserSettings()->value(kFolderKey).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}
