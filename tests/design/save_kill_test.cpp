// A save killed at any moment: a child process saves two designs into one file
// by turns, without end, and is killed with SIGKILL after a random wait. The
// file must then hold one of the two designs whole, never a mix, a cut or
// nothing. Prints how many runs, what the file held, and how many were broken.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "design_file_io.h"
#include "design_format.h"

namespace {

QByteArray Design(const QString& power, const QString& note)
{
    DesignTexts texts;
    texts.decimalSymbol = QStringLiteral(",");
    texts.entries.fill(power);
    texts.core.fill(note);
    return WriteDesign(texts);
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

[[noreturn]] void SaveWithoutEnd(const QString& path, const QByteArray& older, const QByteArray& newer)
{
    for (bool next = true;; next = !next)
        if (WriteDesignFile(path, next ? newer : older))
            _exit(3);
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString path = folder.filePath(QStringLiteral("Однотакт 5 Вт.otcalc"));
    // Of different lengths, so that a cut or a mix cannot pass for either.
    const QByteArray older = Design(QStringLiteral("5"), QString());
    const QByteArray newer = Design(QStringLiteral("12,5"), QStringLiteral("сталь Э320, зазор 0,1"));
    if (WriteDesignFile(path, older))
        return 1;

    std::mt19937 random(std::random_device{}());
    // A save, flushed to the disk, takes a few milliseconds: the kill falls
    // anywhere in the first few of them.
    std::uniform_int_distribution<int> waitMicroseconds(0, 15000);
    int holdingOlder = 0;
    int holdingNewer = 0;
    int broken = 0;
    int leftBehind = 0;
    for (int run = 0; run < runs; ++run) {
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0)
            SaveWithoutEnd(path, older, newer);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "the saving process ended by itself with %d\n", WEXITSTATUS(status));
            return 1;
        }

        const QByteArray held = Contents(path);
        if (held == older)
            ++holdingOlder;
        else if (held == newer)
            ++holdingNewer;
        else
            ++broken;
        // A killed save may leave its unfinished file beside the design; it is
        // never the design itself.
        const QStringList others =
            QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter(QStringLiteral(".otcalc."));
        for (const QString& other : others)
            QFile::remove(folder.filePath(other));
        leftBehind += int(others.size());
    }
    std::printf("%d runs killed while saving: the old file whole %d times, the new file whole %d times, "
                "broken %d times; %d unfinished files left beside it\n",
                runs, holdingOlder, holdingNewer, broken, leftBehind);
    return broken == 0 && holdingOlder > 0 && holdingNewer > 0 ? 0 : 1;
}
