#pragma once

#include <filesystem>
#include <random>
#include <string>

// A directory of its own under the system's temporary one, which no other
// test, nor another run of this one, is using.
inline std::filesystem::path FreshDirectory(const std::string& prefix)
{
    std::random_device random;
    std::filesystem::path dir;
    do
        dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
    while (!std::filesystem::create_directory(dir));
    return dir;
}
