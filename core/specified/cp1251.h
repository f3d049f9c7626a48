#pragma once

#include <string>
#include <string_view>

// The report is Windows-1251 so that files stay byte-compatible with earlier reports.
std::string Utf8ToCp1251(std::string_view utf8);
// Bytes that Windows-1251 leaves undefined come out as U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);
