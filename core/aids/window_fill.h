#pragma once

#include <optional>

#include "transformer_design.h"
#include "winding.h"

// One winding as it lies in the core window.
struct WindingStack {
    double layers = 0;
    double buildHeight = 0;      // mm: wire and interlayer insulation
    double insulationHeight = 0; // mm: interlayer insulation alone
};

// What stands in the core window: its height, the bobbin wall and the windings
// known so far (winding 1 first).
struct WindowContents {
    double windowHeight = 0; // mm
    double bobbinWall = 0;   // mm
    PerWinding<std::optional<WindingStack>> windings;
};

WindingStack StackOf(const TransformerDesign& design, Winding winding);

// The height a winding takes: its build height plus its insulation height.
double WindingHeight(const WindingStack& stack);

// A winding alone with the wall, added up the way its fit verdict adds it.
double HeightWithWall(double bobbinWall, const WindingStack& stack);

// Both windings with the wall once.
double HeightTogether(double bobbinWall, const WindingStack& first, const WindingStack& second);

// A height as a share of the window's; none unless the window height is
// finite and positive and the share finite.
std::optional<double> ShareOfWindow(double height, double windowHeight);

// Whether a winding with the wall fits the window, judged as the calculation
// judges it: a total equal to the window height fits.
bool FitsAlone(const TransformerDesign& design, Winding winding);

// Whether both windings with the wall fit the window together, judged as each
// winding's own verdict is: a total equal to the window height fits.
bool FitTogether(const TransformerDesign& design);

// The shares of the window height that each winding alone with the wall, and
// both together with the wall, take. Each is there only when its windings are
// known and the window height is finite and positive.
struct WindowFill {
    PerWinding<std::optional<double>> alone;
    std::optional<double> together;
};

WindowFill WindowFillOf(const WindowContents& contents);

// A share as a whole per cent, rounded to the nearest, except that a share
// above the window never reads 100: the figure must not contradict a verdict.
double WholePerCent(double share);

// Whether everything can be drawn to scale: a positive finite window, a wall
// that is not negative, windings with positive layers and build height and an
// insulation height that is not negative, and finite heights when added up.
bool Drawable(const WindowContents& contents);
