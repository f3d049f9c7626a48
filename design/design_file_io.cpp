#include "design_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>

#include "design_file.h"
#include "system_error_text.h"

namespace {

FileProblem ProblemOpening(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT: return {QStringLiteral("файл не найден")};
    case EACCES:
    case EPERM: return {QStringLiteral("нет прав на чтение файла")};
    default: return {SystemErrorText(errnoValue)};
    }
}

// What stands where the file is to go, when it is anything but a regular
// file or nothing: the file is written beside it and renamed into its place,
// which would replace a FIFO or a device, and Qt follows a symbolic link there
// to write wherever it points. The report file refuses all of these too.
std::optional<FileProblem> ProblemInTheWay(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return FileProblem{QStringLiteral("на месте файла папка")};
    if (S_ISLNK(status.st_mode))
        return FileProblem{QStringLiteral("на месте файла символическая ссылка")};
    if (!S_ISREG(status.st_mode))
        return FileProblem{QStringLiteral("на месте файла не обычный файл, а канал или устройство")};
    return std::nullopt;
}

FileProblem ProblemSaving(const QString& what, int errnoValue)
{
    if (errnoValue == 0)
        return {what};
    return {what + QStringLiteral(": ") + SystemErrorText(errnoValue)};
}

} // namespace

std::variant<QByteArray, FileProblem> ReadDesignFile(const QString& path)
{
    // Without blocking, so that a pipe nobody writes to cannot hold the window up.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ProblemOpening(errno);
    const auto closeAtEnd = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return ProblemOpening(errno);
    if (S_ISDIR(status.st_mode))
        return FileProblem{QStringLiteral("это папка, а не файл")};
    if (!S_ISREG(status.st_mode))
        return FileProblem{QStringLiteral("это не обычный файл")};

    constexpr auto kLimit = static_cast<qsizetype>(kDesignFileLimit);
    QByteArray bytes;
    char buffer[16384];
    while (bytes.size() <= kLimit) {
        const auto wanted = std::min<qsizetype>(sizeof buffer, kLimit + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileProblem{QStringLiteral("ошибка чтения файла: ") + SystemErrorText(errno)};
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

std::optional<FileProblem> WriteDesignFile(const QString& path, const QByteArray& bytes)
{
    if (auto problem = ProblemInTheWay(path))
        return problem;
    const QFileInfo target(path);
    if (target.exists() && !target.isWritable())
        return FileProblem{QStringLiteral("файл защищен от записи")};

    // The bytes go to a file of their own beside the target, which takes the
    // target's place only once they are all written.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return ProblemSaving(QStringLiteral("не удалось создать файл"), errno);
    // Qt's commit takes a short write for success and would put a cut file in
    // place: bytes beyond its buffer are written at once and may come up
    // short, the rest only on the flush. Either way the file is dropped unused.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return ProblemSaving(QStringLiteral("не удалось записать файл"), errno);
    // Something put in the file's place while it was being written is not
    // replaced either.
    if (auto problem = ProblemInTheWay(path))
        return problem;
    errno = 0;
    if (!file.commit())
        return ProblemSaving(QStringLiteral("не удалось записать файл"), errno);
    return std::nullopt;
}
