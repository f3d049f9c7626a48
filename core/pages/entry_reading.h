#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page_rows.h"
#include "page_view.h"

// An entry's text as read: a value when accepted; none when the text is empty
// or refused, and then the mark says which.
struct EntryValue {
    std::optional<double> value;
    EntryMark mark;
    std::string continued;      // the reason as a figure's words go on after the entry's refused words
    std::vector<double> values; // a list entry's values as given; its value is then none
};

// The mark between the values of a list entry.
inline constexpr char kListSeparator = ';';

EntryValue ReadEntry(const EntryRow& row, std::string_view text, char decimalSeparator);

// An entry refused for its relation to another: words follow "должно быть".
EntryValue RefusedAs(const std::string& words);

// An entry refused in words of its own: alone, and as they go on after the
// entry's refused words.
EntryValue RefusedSaying(const std::string& alone, const std::string& continued);

// Why a figure resting on the entry is not formed, on the entry's own page:
// its request while it is empty, its refused words and the reason once refused.
std::string NotGivenWords(const EntryRow& row, const EntryValue& reading);

std::string EntryPlaceholder(const EntryRow& row, char decimalSeparator);

// The hint in the user's decimal symbol.
std::string EntryHint(const EntryRow& row, char decimalSeparator);
