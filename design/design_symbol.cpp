#include "design_symbol.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include <QStringList>

#include "entry_reading.h"
#include "number_text.h"

namespace {

bool SameReading(const EntryReading& a, const EntryReading& b)
{
    if (const double* x = std::get_if<double>(&a)) {
        const double* y = std::get_if<double>(&b);
        // Bit for bit: a zero keeps its sign.
        return y != nullptr && std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y);
    }
    return a == b;
}

QString RewrittenNumber(const QString& text, char saved, char separator)
{
    const std::string original = text.toStdString();
    const EntryReading reading = EntryToNumber(original, saved);
    if (std::holds_alternative<EntryNotANumber>(reading))
        return text;
    std::string rewritten = original;
    for (char& c : rewritten)
        if (c == saved)
            c = separator;
    if (!SameReading(EntryToNumber(rewritten, separator), reading))
        return text;
    return QString::fromStdString(rewritten);
}

// A list, "4,5; 16", is rewritten value by value, its marks and spaces kept.
QString Rewritten(const QString& text, char saved, char separator)
{
    if (!text.contains(QLatin1Char(kListSeparator)))
        return RewrittenNumber(text, saved, separator);
    QStringList values = text.split(QLatin1Char(kListSeparator));
    for (QString& value : values) {
        const QString trimmed = value.trimmed();
        if (!trimmed.isEmpty())
            value.replace(value.indexOf(trimmed), trimmed.size(), RewrittenNumber(trimmed, saved, separator));
    }
    return values.join(QLatin1Char(kListSeparator));
}

// The window takes only a printable ASCII character for its symbol.
std::optional<char> SeparatorOf(const QString& symbol)
{
    if (symbol.size() != 1 || symbol.front().unicode() <= 0x20 || symbol.front().unicode() >= 0x7f)
        return std::nullopt;
    return static_cast<char>(symbol.front().unicode());
}

} // namespace

DesignTexts InDecimalSymbol(DesignTexts texts, const QString& decimalSymbol)
{
    const std::optional<char> savedSeparator = SeparatorOf(texts.decimalSymbol);
    const std::optional<char> decimalSeparator = SeparatorOf(decimalSymbol);
    texts.decimalSymbol = decimalSymbol;
    if (!savedSeparator || !decimalSeparator || savedSeparator == decimalSeparator)
        return texts;
    for (QString& text : texts.entries)
        text = Rewritten(text, *savedSeparator, *decimalSeparator);
    for (auto& [key, page] : texts.pages)
        for (QString& text : page)
            text = Rewritten(text, *savedSeparator, *decimalSeparator);
    return texts;
}
