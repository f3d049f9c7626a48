#include "decimal_symbol_texts.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "entry_reading.h"
#include "number_text.h"

namespace {

bool SameReading(const EntryReading& a, const EntryReading& b)
{
    if (const double* x = std::get_if<double>(&a)) {
        const double* y = std::get_if<double>(&b);
        // A zero keeps its sign.
        return y != nullptr && *x == *y && std::signbit(*x) == std::signbit(*y);
    }
    return a == b;
}

std::string RewrittenNumber(std::string_view text, char saved, char separator)
{
    const EntryReading reading = EntryToNumber(text, saved);
    std::string rewritten(text);
    if (std::holds_alternative<EntryNotANumber>(reading))
        return rewritten;
    for (char& c : rewritten)
        if (c == saved)
            c = separator;
    if (!SameReading(EntryToNumber(rewritten, separator), reading))
        return std::string(text);
    return rewritten;
}

// The length of the white space character that text starts with, or ends
// with when fromEnd; zero when it has none there. White space is what the
// desktop's fields take for it: the ASCII blanks and Unicode's spaces and
// line and paragraph separators.
std::size_t SpaceLength(std::string_view text, bool fromEnd)
{
    static constexpr std::string_view kWideSpaces[] = {
        "\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
        "\u2007", "\u2008", "\u2009", "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000"};
    if (text.empty())
        return 0;
    const char edge = fromEnd ? text.back() : text.front();
    if (edge == ' ' || (edge >= '\t' && edge <= '\r'))
        return 1;
    for (const std::string_view space : kWideSpaces)
        if (fromEnd ? text.ends_with(space) : text.starts_with(space))
            return space.size();
    return 0;
}

// A list, "4,5; 16", is rewritten value by value, its marks and spaces kept.
std::string Rewritten(std::string_view text, char saved, char separator)
{
    if (text.find(kListSeparator) == std::string_view::npos)
        return RewrittenNumber(text, saved, separator);
    std::string rewritten;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(kListSeparator, start), text.size());
        std::string_view value = text.substr(start, end - start);
        std::size_t lead = 0;
        while (const std::size_t n = SpaceLength(value.substr(lead), false))
            lead += n;
        std::string_view trimmed = value.substr(lead);
        while (const std::size_t n = SpaceLength(trimmed, true))
            trimmed.remove_suffix(n);
        rewritten += value.substr(0, lead);
        rewritten += trimmed.empty() ? std::string() : RewrittenNumber(trimmed, saved, separator);
        rewritten += value.substr(lead + trimmed.size());
        if (end == text.size())
            return rewritten;
        rewritten += kListSeparator;
        start = end + 1;
    }
}

// The page takes only a printable ASCII character for its symbol.
std::optional<char> SeparatorOf(std::string_view symbol)
{
    const auto code = static_cast<unsigned char>(symbol.empty() ? 0 : symbol.front());
    if (symbol.size() != 1 || code <= 0x20 || code >= 0x7f)
        return std::nullopt;
    return symbol.front();
}

} // namespace

DesignFileTexts InDecimalSymbol(DesignFileTexts texts, std::string_view decimalSymbol)
{
    const std::optional<char> savedSeparator = SeparatorOf(texts.decimalSymbol);
    const std::optional<char> decimalSeparator = SeparatorOf(decimalSymbol);
    texts.decimalSymbol = decimalSymbol;
    if (!savedSeparator || !decimalSeparator || savedSeparator == decimalSeparator)
        return texts;
    for (std::string& text : texts.entries)
        text = Rewritten(text, *savedSeparator, *decimalSeparator);
    for (auto& [key, page] : texts.pages)
        for (std::string& text : page)
            text = Rewritten(text, *savedSeparator, *decimalSeparator);
    return texts;
}
