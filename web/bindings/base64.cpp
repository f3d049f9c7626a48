/*
 * Encodes three bytes at a time as four digits, padding a short last group with '='.
 */
#include "base64.h"

#include <algorithm>
#include <cstdint>

std::string Base64(std::string_view bytes)
{
    static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        // The cast keeps a byte above 127 from spreading its sign over the group.
        for (std::size_t i = 0; i < 3; ++i)
            group = (group << 8) | (i < n ? static_cast<std::uint8_t>(bytes[at + i]) : 0U);
        // One byte left gives two digits and "==", so "M" becomes "TQ=="; two give three digits
        // and "=".
        for (std::size_t i = 0; i < 4; ++i)
            out += i <= n ? kDigits[(group >> (18 - 6 * i)) & 0x3FU] : '=';
    }
    return out;
}
