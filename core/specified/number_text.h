#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "failure.h"

// The text is not a number by the entry grammar; the caller names the field.
struct EntryNotANumber {
    bool operator==(const EntryNotANumber&) const = default;
};

// A number, EntryNotANumber, or the overflow Failure for a valid text whose
// value lies beyond the double range.
using EntryReading = std::variant<double, EntryNotANumber, Failure>;

// The decimal symbol to read and write numbers with: the user's symbol, in
// UTF-8, when it is one character the entry rules can take as a single byte,
// else a point.
char DecimalSeparatorOf(std::string_view symbol);

// Reads an entry field's whole text; decimalSeparator is the only decimal mark accepted.
EntryReading EntryToNumber(std::string_view text, char decimalSeparator);

// As EntryToNumber, except that a valid text beyond even the extended range is
// the overflow Failure too, so that every number too large is called alike.
EntryReading EntryToNumberOrOverflow(std::string_view text, char decimalSeparator);

// A result label's text: 15 significant digits, the user's decimal symbol.
std::string NumberToDisplayText(double value, char decimalSeparator);

// A text of words and numbers whose decimals are written with a comma, with
// each of those commas (a digit either side) made the user's decimal symbol.
std::string WithDecimalSymbol(std::string_view text, char decimalSeparator);

// A report value: four decimals and a point, whatever the user's settings.
std::string NumberToReportText(double value);
