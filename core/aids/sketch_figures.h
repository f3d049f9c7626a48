#pragma once

#include <optional>
#include <string>
#include <vector>

#include "winding.h"
#include "window_fill.h"

// The core window as the calculation has filled it so far: what stands in it,
// and each known winding's verdict. Each winding comes in when its verdict is
// decided, so a calculation that stops halfway leaves the rest as it was.
struct SketchedWindow {
    WindowContents contents;
    PerWinding<bool> fits{{true, true}};
    // Where a tapped winding's segments meet, as shares of its height from
    // its bottom; none for a winding without taps.
    PerWinding<std::vector<double>> segmentBreaks;
};

// Adds a winding of the design, with its verdict.
void AddWinding(SketchedWindow& sketched, const TransformerDesign& design, Winding winding, bool fits);

// A stretch of the window's height, in mm above its floor.
struct SketchBand {
    double from = 0;
    double to = 0;
    bool operator==(const SketchBand&) const = default;
};

struct SketchWinding {
    WindingStack stack;
    bool fits = true;
    SketchBand band;
    std::vector<double> segmentBreaks = {}; // mm above the window's floor, where a segment past a tap starts
};

// A line of the legend beside the drawing; the wall's, a winding's and the
// overflow's lines carry their swatches.
struct LegendLine {
    std::string text;
    std::optional<Winding> winding;
    bool overflow = false;
    bool wall = false;
    bool operator==(const LegendLine&) const = default;
};

// Everything the sketch shows, measured and worded; the widget only scales and
// paints it.
struct SketchFigures {
    // A sentence that stands in place of a drawing that cannot be to scale.
    std::string undrawable;
    double windowHeight = 0;
    // The top of the bobbin wall and the known windings stacked on it.
    double stackTop = 0;
    SketchBand wall;
    PerWinding<std::optional<SketchWinding>> windings;
    // The part of the stack that rises above the window.
    std::optional<SketchBand> overflow;
    std::vector<LegendLine> legend;
    // What a screen reader says of the sketch.
    std::string description;

    bool Empty() const { return !windings[Winding::First] && !windings[Winding::Second]; }
    bool Drawn() const { return !Empty() && undrawable.empty(); }
};

SketchFigures SketchFiguresOf(const SketchedWindow& sketched, char decimalSeparator);
