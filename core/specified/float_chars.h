#pragma once

#include <charconv>

// Decimal texts of doubles exactly as std::to_chars writes them, and doubles
// read exactly as std::from_chars reads them, in the forms the program uses.
// Some standard libraries (the WebAssembly one among them) lack the floating
// point overloads; there the portable versions below, done by exact integer
// arithmetic, stand in and write the same characters.
namespace portable_float_chars {

// std::to_chars(first, last, value, std::chars_format::scientific, precision)
std::to_chars_result Scientific(char* first, char* last, double value, int precision);

// std::to_chars(first, last, value, std::chars_format::fixed, precision)
std::to_chars_result Fixed(char* first, char* last, double value, int precision);

// std::to_chars(first, last, value, std::chars_format::fixed): the fewest
// digits that read back as the value.
std::to_chars_result ShortestFixed(char* first, char* last, double value);

// std::from_chars(first, last, value) for a finite decimal, with or without an
// exponent; nearest double, ties to even.
std::from_chars_result Read(const char* first, const char* last, double& value);

} // namespace portable_float_chars

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define OTCALC_STD_FLOAT_CHARS 1
// The same four, by the standard library.
namespace library_float_chars {
inline std::to_chars_result Scientific(char* first, char* last, double value, int precision)
{
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
inline std::to_chars_result Fixed(char* first, char* last, double value, int precision)
{
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}
inline std::to_chars_result ShortestFixed(char* first, char* last, double value)
{
    return std::to_chars(first, last, value, std::chars_format::fixed);
}
inline std::from_chars_result Read(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value);
}
} // namespace library_float_chars
namespace float_chars = library_float_chars;
#else
namespace float_chars = portable_float_chars;
#endif
