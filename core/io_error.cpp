/*
 * Turns an errno value into the message a user reads; codes without a wording of their own show
 * their number.
 */
#include "io_error.h"

#include <cerrno>
#include <charconv>

std::string IoErrorMessage(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT: return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return "Invalid filename";
    case EMFILE:
    case ENFILE: return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return "File access denied";
    default: {
        char digits[16];
        char* end = std::to_chars(digits, digits + sizeof digits, errnoValue).ptr;
        return "I/O error " + std::string(digits, end);
    }
    }
}

std::string CreateErrorMessage(int errnoValue)
{
    // A missing folder arrives as ENOENT; passed on as ENOTDIR it reads "Invalid filename" instead
    // of "File not found".
    return IoErrorMessage(errnoValue == ENOENT ? ENOTDIR : errnoValue);
}
