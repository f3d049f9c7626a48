#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "figure.h"

// What the builder tells about the core, the valve and the winding order, in
// the order the page asks for it.
enum class CoreEntry {
    TongueWidth,
    MagneticPathLength,
    Permeability,
    MaxFluxDensity,
    ValveResistance,
    InterWindingInsulation,
    Interfaces,
    GivenGap,
    Stack,
    StackingFactor,
};

// Butt-stacked laminations fill this share of the stack with steel.
inline constexpr double kButtStackingFactor = 0.95;

// The group of those entries in a saved design.
inline constexpr std::string_view kCorePageKey = "core";

// Why a figure is not formed: that entry of the core's page is missing.
constexpr EntryNeeded CoreNeeds(CoreEntry entry)
{
    return {kCorePageKey, static_cast<std::size_t>(entry)};
}

// Each is empty where the builder has not given it. A value out of its range
// (c below 0, k below 1, any other not above 0) counts as not given.
struct CoreParameters {
    std::optional<double> a;       // mm, width of the centre tongue
    std::optional<double> lm;      // mm, mean magnetic path length
    std::optional<double> muDelta; // incremental permeability of the assembled core, joints included
    std::optional<double> bmax;    // T, the peak flux density the steel allows
    std::optional<double> ri;      // Ohm, the valve's internal resistance
    std::optional<double> c;       // mm, insulation between the windings
    std::optional<int> k;          // interfaces between primary and secondary sections
    // mm, the total non-magnetic gap of a finished core, analysed in place of
    // a sized one; empty to size the gap.
    std::optional<double> givenGap;
    bool givenGapRefused = false; // then nothing that rests on the gap is formed
    // mm, the stack; empty to work it from the area: b = 100 S ÷ (a × kc).
    std::optional<double> stack;
    // The share of the stack that is steel; none when refused.
    std::optional<double> stackingFactor = kButtStackingFactor;
};
