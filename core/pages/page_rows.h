#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The rows a declared page is made of: what it asks for, what it shows and
// what it judges. Plain words and numbers, no widgets: the window builds its
// boxes from them.

// The values an entry accepts, both bounds included, so that a slip of a
// digit or a unit is caught rather than worked through.
struct EntryRange {
    double low, high;
    bool whole;
    std::string_view words; // after "должно быть", its bounds written with a decimal point
};

struct EntryRow {
    std::string_view key; // the entry's name in a saved design
    std::string_view caption, unit, symbol;
    EntryRange range;
    std::optional<double> placeholder;     // shown greyed while the entry is empty; none where empty is the usual
    std::string_view request;              // the figures' words while the entry is empty
    std::string_view refused;              // the figures' words when it is refused, before the reason
    std::string_view hint;                 // the entry's tooltip, its decimals written with a comma; often empty
    std::string_view absent;               // another page's words while the entry is empty: "не задана …"
    bool placeholderUsedWhenEmpty = false; // the entry is read as its placeholder while empty
    // An entry that takes a list, "4; 16": up to so many values, each within
    // the range and none twice; 0 for an entry of one value.
    std::size_t mostValues = 0;
};

struct ResultRow {
    std::string_view key; // how tests and other pages name the row
    std::string_view caption, unit;
};

struct VerdictRow {
    std::string_view key;
    std::string_view caption;
};
