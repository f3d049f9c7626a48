#include <cstring>

#include "platform.h"

// The C runtime's descriptions are English whatever the user's language.
std::string ErrorDescription(int errnoValue)
{
    return std::strerror(errnoValue);
}

// The runtime's handles are inherited only by a child created to inherit
// them, and the core creates none.
std::FILE* OpenForWriting(const std::string& path)
{
    return std::fopen(path.c_str(), "wb");
}

std::FILE* OpenForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}
