#pragma once

#include <cstdio>
#include <string>

// What the core asks of the operating system beyond standard C++: one
// implementation for POSIX systems, one for Windows.

// The system's English description of an error number, whatever locale the
// desktop has switched the process to: the rest of each message is English too.
std::string ErrorDescription(int errnoValue);

// The report file opened in binary mode, and kept from programs that the
// process may start later; null with errno set on failure. Only a regular file
// is opened, never through a link in the last part of the path and never
// waiting on a FIFO or a device: the working directory may be one that others
// can write to.
std::FILE* OpenForWriting(const std::string& path);
std::FILE* OpenForReading(const std::string& path);
