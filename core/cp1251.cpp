/*
 * Converts text between UTF-8 and the single-byte code page 1251, in which bytes below 0x80 are
 * ASCII. Both directions share one table for the upper 128 bytes: reading a byte indexes it, and
 * writing a character searches it for the position. Bad or unrepresentable input never stops a
 * conversion; a substitute goes into the output instead.
 */
#include "cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The characters of bytes 0x80 to 0xFF; 0x98 has none.
constexpr char32_t kNone = 0xFFFD;
// Order matters: the position is the byte minus 0x80, so 0x0410 at position 64 belongs to byte
// 0xC0.
constexpr std::array<char32_t, 128> kHighHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, kNone,  0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Stops at three-byte sequences, which is enough because the largest value in the table is 0xFFFD.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character that starts at `at` and how many bytes it takes; none for a
// byte that does not start a well-formed sequence.
struct Decoded {
    char32_t c = kNone;
    size_t size = 0;
};

// `at` must lie inside `in`. A failure returns size 0 with kNone, which is above 0x7F, so the
// caller cannot take it for ASCII and advance by nothing.
Decoded DecodeUtf8(std::string_view in, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(in[i]); };
    const std::uint8_t lead = byte(at);
    size_t size = 0;
    char32_t c = 0;
    if (lead < 0x80)
        return {lead, 1};
    // 0xC0 and 0xC1 are left out as they could only start overlong forms of ASCII. For D0 90, the
    // lead gives 0x10 and the next byte makes it 0x410.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        c = lead & 0x07;
    } else {
        return {};
    }
    // Must come before the loop, which reads the following bytes without a bounds check.
    if (at + size > in.size())
        return {};
    for (size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    const bool overlong = (size == 3 && c < 0x800) || (size == 4 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    return {c, size};
}

} // namespace

std::string Utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const Decoded d = DecodeUtf8(utf8, at);
        if (d.c < 0x80) {
            out += static_cast<char>(d.c);
            at += d.size;
            continue;
        }
        const auto* found = std::find(kHighHalf.begin(), kHighHalf.end(), d.c);
        // kNone is itself in the table, at byte 0x98, so a successful search is not enough:
        // without the test against it, U+FFFD in the input would come out as 0x98.
        if (d.size > 0 && d.c != kNone && found != kHighHalf.end()) {
            out += static_cast<char>(0x80 + (found - kHighHalf.begin()));
            at += d.size;
        } else {
            // A character the code page lacks, or a broken sequence: one
            // replacement for each byte, so the rest is not lost.
            out += '?';
            // The continuation bytes left behind fail to decode in turn, so an unmapped three-byte
            // character gives three question marks.
            ++at;
        }
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    // An estimate only: Cyrillic letters take two bytes, but characters such as U+2116 take three,
    // and the string then grows as needed.
    out.reserve(cp1251.size() * 2);
    for (const char byte : cp1251) {
        const auto b = static_cast<std::uint8_t>(byte);
        // Byte 0x98 comes out as U+FFFD.
        AppendUtf8(out, b < 0x80 ? char32_t{b} : kHighHalf[b - 0x80]);
    }
    return out;
}
