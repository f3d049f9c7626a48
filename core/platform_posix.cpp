/*
 * Words errors in the C locale and opens files in binary mode, closed on exec.
 */
#include <locale.h>
#include <string.h>

#include "platform.h"

std::string ErrorDescription(int errnoValue)
{
    // Made on the first call and kept for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return strerror_l(errnoValue, c);
}

std::FILE* OpenForWriting(const std::string& path)
{
    return std::fopen(path.c_str(), "wbe");
}

std::FILE* OpenForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rbe");
}
