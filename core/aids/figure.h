#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "formula_text.h"

// A figure worked out for a page beyond the calculation's own: its value, or
// why it has none, and how it is worked out.

// The values of the record the figures rest on, each of which must be above 0
// (the bobbin wall: not below 0).
enum class RecordValue {
    Turns1,
    Turns2,
    WireDiameter1,
    WireDiameter2,
    BuildHeight1,
    BuildHeight2,
    BobbinLength,
    BobbinWall,
    CoreArea,
    AnodeCurrent,
    LoadResistance,
    TurnsRatio,
    AmplitudeVoltage,
    LowestFrequency,
    WindingLength, // the bobbin's length less its cheeks and clearance: BobbinLength - 2 (BobbinWall + 2)
};

struct OutOfRange {}; // worked out, but beyond the double range or not above 0
struct NoHeadroom {}; // the AC flux alone reaches the steel's limit

// Why the wire as bought cannot be laid out.
enum class WireShortfall {
    NoStandardSize,  // no R20 size is as thick as the computed diameter
    NoEnamelData,    // the standard's table does not hold the size
    WiderThanBobbin, // not one turn lies across the winding length
};

// An entry of a declared page, by the page's key and the entry's row.
struct EntryNeeded {
    std::string_view page;
    std::size_t row;
    bool operator==(const EntryNeeded&) const = default;
};

// Why a figure is not formed: the first thing missing in the order the figure
// is worked out.
using Shortfall = std::variant<OutOfRange, NoHeadroom, EntryNeeded, RecordValue, WireShortfall>;

struct Figure {
    std::optional<double> value;
    Shortfall shortfall; // meaningful only without a value
    Formula formula;     // how the value is worked out, written beside the arithmetic that works it out
};
