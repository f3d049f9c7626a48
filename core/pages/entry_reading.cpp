#include "entry_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <variant>

#include "number_text.h"

namespace {

EntryValue Refused(std::string_view alone, std::string_view continued)
{
    return {std::nullopt, {true, std::string(alone)}, std::string(continued)};
}

} // namespace

EntryValue ReadEntry(const EntryRow& row, std::string_view text, char separator)
{
    if (text.empty())
        return row.placeholderUsedWhenEmpty && row.placeholder ? EntryValue{*row.placeholder, {}, {}} : EntryValue{};
    const EntryReading reading = EntryToNumberOrOverflow(text, separator);
    if (std::holds_alternative<EntryNotANumber>(reading))
        return Refused("Не число", "не число");
    if (std::holds_alternative<Failure>(reading))
        return Refused("Слишком большое число", "слишком большое число");
    const double value = std::get<double>(reading);
    const EntryRange& range = row.range;
    if (!(value >= range.low && value <= range.high) || (range.whole && value != std::floor(value))) {
        std::string words(range.words);
        std::replace(words.begin(), words.end(), '.', separator);
        return RefusedAs(words);
    }
    return {value, {}, {}};
}

EntryValue RefusedAs(const std::string& words)
{
    return Refused("Должно быть " + words, "должно быть " + words);
}

std::string NotGivenWords(const EntryRow& row, const EntryValue& reading)
{
    if (reading.mark.refused)
        return std::string(row.refused) + ": " + reading.continued;
    return std::string(row.request);
}

std::string EntryPlaceholder(const EntryRow& row, char separator)
{
    return row.placeholder ? NumberToDisplayText(*row.placeholder, separator) : std::string();
}

std::string EntryHint(const EntryRow& row, char separator)
{
    std::string hint(row.hint);
    for (std::size_t i = 1; i + 1 < hint.size(); ++i)
        if (hint[i] == ',' && std::isdigit(static_cast<unsigned char>(hint[i - 1]))
            && std::isdigit(static_cast<unsigned char>(hint[i + 1])))
            hint[i] = separator;
    return hint;
}
