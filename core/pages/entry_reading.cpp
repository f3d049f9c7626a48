/*
 * Turns the text typed into one entry into a number, a list of numbers or a refusal worded in
 * Russian. ReadEntry settles empty text first and hands the rest to ReadNumber or ReadList;
 * ReadList puts each item through ReadNumber and rewords its refusal. A refusal carries its reason
 * twice, once to stand alone and once to go on after other words, which is the form NotGivenWords
 * uses. Nothing is kept between calls.
 */
#include "entry_reading.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "number_text.h"

namespace {

// Leaves both the value and the list empty, so a refused reading holds no number.
EntryValue Refused(std::string_view alone, std::string_view continued)
{
    return {std::nullopt, {true, std::string(alone)}, std::string(continued), {}};
}

std::string RangeWords(const EntryRow& row, char separator)
{
    std::string words(row.range.words);
    // Replaces every dot, so the range's words may use a dot only as a decimal point: with a
    // comma, "0.5" becomes "0,5".
    std::replace(words.begin(), words.end(), '.', separator);
    return words;
}

std::string_view Trimmed(std::string_view text)
{
    // The cast matters: bytes of UTF-8 text can be negative as char, and std::isspace is undefined
    // for those.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

EntryValue ReadNumber(const EntryRow& row, std::string_view text, char separator)
{
    const EntryReading reading = EntryToNumberOrOverflow(text, separator);
    if (std::holds_alternative<EntryNotANumber>(reading))
        return Refused("Не число", "не число");
    if (std::holds_alternative<Failure>(reading))
        return Refused("Слишком большое число", "слишком большое число");
    const double value = std::get<double>(reading);
    const EntryRange& range = row.range;
    // Asks for "not inside" rather than "outside", so that a NaN, which fails both comparisons, is
    // refused too. For a whole-number entry 2.5 differs from its floor 2 and is refused.
    if (!(value >= range.low && value <= range.high) || (range.whole && value != std::floor(value)))
        return RefusedAs(RangeWords(row, separator));
    return {value, {}, {}, {}};
}

// "4; 16": each value read as an entry of its own, then the list as a whole.
EntryValue ReadList(const EntryRow& row, std::string_view text, char separator)
{
    std::vector<double> values;
    // The <= gives a closing separator an empty item after it: in "4;" the first item ends at 1,
    // from becomes 2, equal to the size, and the empty rest is refused. In "4; 16" from ends at 6,
    // past the size 5.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find(kListSeparator, from), text.size());
        const std::string_view item = Trimmed(text.substr(from, end - from));
        from = end + 1;
        if (item.empty())
            return Refused("Пустое значение между «;»", "пустое значение между «;»");
        const EntryValue reading = ReadNumber(row, item, separator);
        if (reading.mark.refused) {
            const std::string said(item);
            // Recognises a range refusal by the opening words RefusedAs gives it, so the two must
            // change together. Other refusals quote the offending item instead.
            if (reading.mark.reason.starts_with("Должно быть"))
                return Refused("Каждое значение должно быть " + RangeWords(row, separator),
                               "каждое значение должно быть " + RangeWords(row, separator));
            return Refused(reading.mark.reason + ": " + said, reading.continued + ": " + said);
        }
        const std::string shown = NumberToDisplayText(*reading.value, separator);
        // Compares the numbers read, not their texts, so two spellings of one number count as a
        // repeat.
        if (std::find(values.begin(), values.end(), *reading.value) != values.end())
            return Refused("Значение " + shown + " повторяется", "значение " + shown + " повторяется");
        values.push_back(*reading.value);
    }
    // Counted after the loop, so a bad or repeated item is reported before an excess of values.
    if (values.size() > row.mostValues) {
        const std::string most = std::to_string(row.mostValues);
        return Refused("Не больше " + most + " значений через «;»", "не больше " + most + " значений через «;»");
    }
    return {std::nullopt, {}, {}, std::move(values)};
}

} // namespace

EntryValue ReadEntry(const EntryRow& row, std::string_view text, char separator)
{
    // Empty text is never a refusal: it yields the placeholder where the row allows that,
    // otherwise no value and an unset mark.
    if (text.empty())
        return row.placeholderUsedWhenEmpty && row.placeholder ? EntryValue{*row.placeholder, {}, {}, {}}
                                                               : EntryValue{};
    return row.mostValues > 0 ? ReadList(row, text, separator) : ReadNumber(row, text, separator);
}

EntryValue RefusedAs(const std::string& words)
{
    return Refused("Должно быть " + words, "должно быть " + words);
}

EntryValue RefusedSaying(const std::string& alone, const std::string& continued)
{
    return Refused(alone, continued);
}

std::string NotGivenWords(const EntryRow& row, const EntryValue& reading)
{
    // An accepted reading would also get the request, so callers should ask only when no figure
    // can be formed.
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
    return WithDecimalSymbol(row.hint, separator);
}
