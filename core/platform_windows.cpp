#include <cstring>
#include <filesystem>

#include "platform.h"

namespace {

// The program's file names are UTF-8; Windows takes them as UTF-16.
std::filesystem::path NativePath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace

// The C runtime's descriptions are English whatever the user's language.
std::string ErrorDescription(int errnoValue)
{
    return std::strerror(errnoValue);
}

// The runtime's handles are inherited only by a child created to inherit
// them, and the core creates none.
std::FILE* OpenForWriting(const std::string& path)
{
    return _wfopen(NativePath(path).c_str(), L"wb");
}

std::FILE* OpenForReading(const std::string& path)
{
    return _wfopen(NativePath(path).c_str(), L"rb");
}
