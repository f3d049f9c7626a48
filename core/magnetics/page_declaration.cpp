/*
 * Turns an entry's typed text into a value or a worded refusal. The text meets three tests in
 * turn, for emptiness, for being a number and for the row's range, and the first it fails settles
 * the result. Placeholders and hints are put into the user's decimal symbol here too.
 */
#include "page_declaration.h"

#include <cctype>
#include <cmath>
#include <variant>

#include "number_text.h"

namespace {

// Why an entry is refused, as its mark says it and as a figure's tooltip
// continues after the entry's name.
struct Refusal {
    std::string_view alone, continued;
};

constexpr Refusal kNotANumber{"Не число", "не число"};
constexpr Refusal kTooLarge{"Слишком большое число", "слишком большое число"};
constexpr Refusal kNotAboveZero{"Должно быть больше 0", "должно быть больше 0"};
constexpr Refusal kBelowZero{"Должно быть не меньше 0", "должно быть не меньше 0"};
constexpr Refusal kBelowOne{"Должно быть не меньше 1", "должно быть не меньше 1"};
constexpr Refusal kNotWholeOneToEight{"Должно быть целым числом от 1 до 8", "должно быть целым числом от 1 до 8"};

// Null means the value is accepted; otherwise the pointer is to one of the constants above, so it
// never dangles.
const Refusal* RefusalOf(EntryRange range, double value)
{
    switch (range) {
    case EntryRange::AboveZero: return value > 0 ? nullptr : &kNotAboveZero;
    case EntryRange::NotBelowZero: return value < 0 ? &kBelowZero : nullptr;
    case EntryRange::NotBelowOne: return value < 1 ? &kBelowOne : nullptr;
    case EntryRange::WholeOneToEight:
        // Both bounds pass: 8 is accepted, 9 is not, and 2.5 fails because its floor is 2.
        return value >= 1 && value <= 8 && value == std::floor(value) ? nullptr : &kNotWholeOneToEight;
    }
    return nullptr;
}

EntryValue Refused(const Refusal& refusal)
{
    return {std::nullopt, {true, std::string(refusal.alone)}, refusal.continued};
}

} // namespace

EntryValue ReadEntry(const EntryRow& row, std::string_view text, char separator)
{
    // Empty text yields no value but an unrefused mark, which tells it apart from a refusal.
    if (text.empty())
        return {};
    const EntryReading reading = EntryToNumber(text, separator);
    if (std::holds_alternative<EntryNotANumber>(reading))
        return Refused(kNotANumber);
    if (std::holds_alternative<Failure>(reading))
        return Refused(kTooLarge);
    const double value = std::get<double>(reading);
    if (const Refusal* refusal = RefusalOf(row.range, value))
        return Refused(*refusal);
    return {value, {}, {}};
}

std::string EntryPlaceholder(const EntryRow& row, char separator)
{
    return NumberToDisplayText(row.placeholder, separator);
}

std::string EntryHint(const EntryRow& row, char separator)
{
    std::string hint(row.hint);
    // Only a comma between two digits is a decimal one: with a point as separator, "0,95, 1"
    // becomes "0.95, 1". Writing i + 1 < size() keeps an empty hint from wrapping below zero, and
    // the casts keep non-ASCII bytes valid for isdigit.
    for (std::size_t i = 1; i + 1 < hint.size(); ++i)
        if (hint[i] == ',' && std::isdigit(static_cast<unsigned char>(hint[i - 1]))
            && std::isdigit(static_cast<unsigned char>(hint[i + 1])))
            hint[i] = separator;
    return hint;
}
