// Checks the entry reader against a second reading of the same grammar, written
// differently: split at blanks, the exponent letter and the separator instead of
// scanning, and converted with std::from_chars instead of strtold.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "number_text.h"

namespace {

// An empty text passes too, so a caller that needs at least one digit has to check for that
// itself.
bool AllDigits(std::string_view s)
{
    return s.find_first_not_of("0123456789") == std::string_view::npos;
}

// What the reader must return for the text.
EntryReading Reference(std::string_view text, char separator)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return EntryNotANumber{};
    // Only spaces are trimmed, not tabs. A character other than a space was found above, so body
    // is not empty and front() is valid.
    std::string_view body = text.substr(first, text.find_last_not_of(' ') - first + 1);

    bool negative = false;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    const size_t e = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, e);
    std::string_view exponent = e == std::string_view::npos ? std::string_view() : body.substr(e + 1);

    const size_t point = mantissa.find(separator);
    const std::string_view integer = mantissa.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    // Without a separator the integer part needs a digit; with one, both sides may be empty. With
    // a point as separator, ".5", "5." and "." pass, while "e5" and a lone sign do not.
    if (!AllDigits(integer) || !AllDigits(fraction) || (integer.empty() && point == std::string_view::npos))
        return EntryNotANumber{};

    bool negativeExponent = false;
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        negativeExponent = exponent.front() == '-';
        exponent.remove_prefix(1);
    }
    // An exponent letter with no digits after it passes as exponent zero: "5e" and "5e-" both read
    // as 5.
    if (!AllDigits(exponent))
        return EntryNotANumber{};
    // Leading zeros do not count towards the length, so 0007 is 7. Of four digits the first three
    // decide: 4999 is taken and 5000 refused.
    const size_t nonZero = exponent.find_first_not_of('0');
    const std::string_view significant =
        nonZero == std::string_view::npos ? std::string_view() : exponent.substr(nonZero);
    // The reader stops taking exponent digits once the exponent reaches 500.
    if (significant.size() > 4
        || (significant.size() == 4 && std::atoi(std::string(significant.substr(0, 3)).c_str()) >= 500))
        return EntryNotANumber{};
    const int exponentValue = significant.empty() ? 0 : std::atoi(std::string(significant).c_str());

    // Rebuilt in the form from_chars reads, with a point whatever the separator: ",5e+3" with a
    // comma becomes "0.5e3".
    std::string plain = integer.empty() ? "0" : std::string(integer);
    if (!fraction.empty())
        plain += "." + std::string(fraction);
    plain += "e" + std::string(negativeExponent ? "-" : "") + std::to_string(exponentValue);

    long double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (end != plain.data() + plain.size())
        std::abort();
    if (ec == std::errc::result_out_of_range) {
        // Out of range both ways: decide by where the first non-zero digit stands.
        const std::string digits = std::string(integer) + std::string(fraction);
        const size_t lead = digits.find_first_not_of('0');
        // Roughly the number's decimal exponent. 1e4999 gives 1 - 0 + 4999 = 5000, too large;
        // 0.001e-4999 gives 1 - 3 - 4999 = -5001, so small that it reads as zero.
        const long position = static_cast<long>(integer.size()) - static_cast<long>(lead)
                              + (negativeExponent ? -exponentValue : exponentValue);
        if (position > 0)
            return EntryNotANumber{};
        value = 0;
    }
    // The sign goes on last, so that "-0" and a negative number too small to hold both give minus
    // zero.
    if (negative)
        value = -value;
    const double result = static_cast<double>(value);
    // Where long double is wider than double, 1e400 gets this far and overflows only in the cast,
    // which is a Failure and not EntryNotANumber.
    if (std::isinf(result))
        return Failure{"Floating point overflow"};
    return result;
}

bool SameReading(const EntryReading& a, const EntryReading& b)
{
    if (a.index() != b.index())
        return false;
    if (const double* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        // Compared by bytes, since == would take 0 and -0 for the same reading.
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The lowest bit of the first byte picks the separator and the rest is the text, so the fuzzer
    // reaches both symbols: "12" reads "2" with a comma, as '1' is 0x31.
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!SameReading(EntryToNumber(text, separator), Reference(text, separator)))
        std::abort();
    return 0;
}
