#include <fcntl.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform.h"

namespace {

// Closes a descriptor that failed, keeping the errno that says why.
void CloseAfterFailure(int fd)
{
    const int err = errno;
    ::close(fd);
    errno = err;
}

// Opens the file without following a symbolic link in its last part and
// without waiting on a FIFO or a device: the working directory may be one that
// others can write to. Anything but a regular file is refused as a directory
// always was. Returns -1 with errno set on failure.
int OpenRegularFile(const std::string& path, int access)
{
    const int fd = ::open(path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A link, or a FIFO that nobody reads, is no file of ours either.
        if (errno == ELOOP || errno == ENXIO)
            errno = EACCES;
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        CloseAfterFailure(fd);
        return -1;
    }
    return fd;
}

// The descriptor as a stream; on failure it is closed and errno set.
std::FILE* StreamOf(int fd, const char* mode)
{
    std::FILE* file = ::fdopen(fd, mode);
    if (!file)
        CloseAfterFailure(fd);
    return file;
}

} // namespace

std::string ErrorDescription(int errnoValue)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strerror_l(errnoValue, c);
}

std::FILE* OpenForWriting(const std::string& path)
{
    // Truncated only once it is known to be a regular file of its own.
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT);
    if (fd < 0)
        return nullptr;
    if (::ftruncate(fd, 0) != 0) {
        CloseAfterFailure(fd);
        return nullptr;
    }
    return StreamOf(fd, "wb");
}

std::FILE* OpenForReading(const std::string& path)
{
    const int fd = OpenRegularFile(path, O_RDONLY);
    return fd < 0 ? nullptr : StreamOf(fd, "rb");
}
