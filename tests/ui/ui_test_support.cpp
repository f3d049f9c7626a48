/*
 * Holds the shared helpers that need the worked examples, declared pages or system calls.
 * PlantInTheWay and Surroundings work as a pair around the folder "elsewhere" in the working
 * directory: a test plants an obstacle, records the surroundings, tries the write and compares
 * them again.
 */
#include "ui_test_support.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDirIterator>

#include <QTabWidget>

#include "page_declaration.h"
#include "utf8_text.h"

#include "worked_core_example.h"
#include "worked_example.h"

QStringList WorkedExample(const QString& symbol)
{
    QStringList texts;
    // Only the first character of the symbol counts, and the string must not be empty.
    for (const std::string& text : WorkedExampleTexts(symbol.at(0).toLatin1()))
        texts.append(QString::fromStdString(text));
    return texts;
}

QStringList CoreExample(const QString& symbol)
{
    QStringList texts;
    for (const std::string& text : WorkedCoreTexts(symbol.at(0).toLatin1()))
        texts.append(QString::fromStdString(text));
    return texts;
}

int TabOfPage(const WindowUnderTest& t, const PageDeclaration& page)
{
    auto* tabs = t.control<QTabWidget>("PageControl1");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == FromUtf8(page.title))
            return i;
    return -1;
}

DeclaredPage* ShowPage(const WindowUnderTest& t, const PageDeclaration& page)
{
    // The tab is switched first because a page is built when it is first shown.
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(TabOfPage(t, page));
    return t.window->BuiltPage(page);
}

bool PlantInTheWay(const QString& kind, const QString& path)
{
    const QString elsewhere = InWorkingDir(QStringLiteral("elsewhere"));
    const QString target = elsewhere + QStringLiteral("/target");
    const QByteArray name = QFile::encodeName(path);
    if (!QDir().mkpath(elsewhere))
        return false;
    // The target is not created here, so the link leads nowhere unless something else has put a
    // file there.
    if (kind == QLatin1String("link to a missing file"))
        return QFile::link(target, path);
    // The file is written first, and no link is made if that fails.
    if (kind == QLatin1String("link to a file"))
        return Put(target, "a file elsewhere, kept byte for byte") && QFile::link(target, path);
    if (kind == QLatin1String("FIFO"))
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == QLatin1String("device"))
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    return false;
}

QStringList Surroundings(const QString& path)
{
    struct stat status {};
    // Only the type bits are kept, in octal: a regular file gives "100000", a link "120000", a
    // FIFO "10000".
    QStringList found{::lstat(QFile::encodeName(path).constData(), &status) == 0
                          ? QString::number(status.st_mode & S_IFMT, 8)
                          : QStringLiteral("nothing"),
                      QFileInfo(path).symLinkTarget()};
    QDirIterator files(InWorkingDir(QStringLiteral("elsewhere")), QDir::Files | QDir::Hidden | QDir::System);
    while (files.hasNext()) {
        const QString file = files.next();
        found.append(file + QLatin1Char('\t') + QString::fromUtf8(Contents(file)));
    }
    return found;
}
