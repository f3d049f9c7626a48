/*
 * Adds up the height that the bobbin wall and the windings take in the core window, and derives
 * fit verdicts, shares and drawability from it. StackOf and ContentsOf take the heights out of a
 * design, HeightWithWall and HeightTogether sum them, and WindowFillOf turns the sums into shares
 * of the window. Drawable reuses those shares to find sums that are not finite. The functions keep
 * no state, so they can be called in any order.
 */
#include "window_fill.h"

#include <cmath>

#include "detail/window_contents.h"
#include "extended.h"

namespace {

bool FinitePositive(double x)
{
    return std::isfinite(x) && x > 0;
}

// Zero passes here, so a window without a wall or a winding without insulation height can still be
// drawn.
bool FiniteNotNegative(double x)
{
    return std::isfinite(x) && x >= 0;
}

} // namespace

std::optional<double> ShareOfWindow(double height, double windowHeight)
{
    if (!FinitePositive(windowHeight) || !std::isfinite(height))
        return std::nullopt;
    const double share = height / windowHeight;
    // Two finite numbers can still overflow when the window height is tiny, so the quotient is
    // checked as well.
    if (!std::isfinite(share))
        return std::nullopt;
    return share;
}

WindingStack StackOf(const TransformerDesign& design, Winding winding)
{
    const WindingFigures figures = FiguresOf(design, winding);
    return {figures.layers, figures.buildHeight, figures.insulationHeight};
}

// Fills in both windings at once, whereas AddWinding in the sketch code brings them in one by one.
WindowContents ContentsOf(const TransformerDesign& design)
{
    WindowContents contents{design.WindowHeight, design.BobbinWall, {}};
    for (Winding winding : kWindings)
        contents.windings[winding] = StackOf(design, winding);
    return contents;
}

double WindingHeight(const WindingStack& stack)
{
    return static_cast<double>(static_cast<Extended>(stack.buildHeight) + stack.insulationHeight);
}

namespace {

// Added up in the extended format, as the calculation adds a winding's
// verdict up.
Extended ExtendedWithWall(double bobbinWall, const WindingStack& stack)
{
    // The cast on the first operand puts the whole sum in the extended format; without it the
    // first addition would be done in double.
    Extended total = static_cast<Extended>(bobbinWall) + stack.buildHeight;
    total = total + stack.insulationHeight;
    return total;
}

} // namespace

double HeightWithWall(double bobbinWall, const WindingStack& stack)
{
    return static_cast<double>(ExtendedWithWall(bobbinWall, stack));
}

// Rounding to double happens once, on return. The wall enters once, so this is not the sum of two
// HeightWithWall results.
double HeightTogether(double bobbinWall, const WindingStack& first, const WindingStack& second)
{
    Extended total = static_cast<Extended>(bobbinWall) + first.buildHeight;
    total = total + first.insulationHeight;
    total = total + second.buildHeight;
    total = total + second.insulationHeight;
    return static_cast<double>(total);
}

// The negated comparison differs from <= when the total is NaN: the comparison is then false and
// the function returns true.
bool FitsAlone(const TransformerDesign& design, Winding winding)
{
    // Held against the window unrounded, as the calculation holds it.
    return !(ExtendedWithWall(design.BobbinWall, StackOf(design, winding)) > design.WindowHeight);
}

bool FitTogether(const TransformerDesign& design)
{
    const double total =
        HeightTogether(design.BobbinWall, StackOf(design, Winding::First), StackOf(design, Winding::Second));
    return !(total > design.WindowHeight);
}

WindowFill WindowFillOf(const WindowContents& contents)
{
    WindowFill fill;
    const auto& [first, second] = contents.windings.values;
    for (Winding winding : kWindings)
        if (const std::optional<WindingStack>& stack = contents.windings[winding])
            fill.alone[winding] = ShareOfWindow(HeightWithWall(contents.bobbinWall, *stack), contents.windowHeight);
    if (first && second)
        fill.together = ShareOfWindow(HeightTogether(contents.bobbinWall, *first, *second), contents.windowHeight);
    return fill;
}

// A share of 1.004 rounds to 100 and is raised to 101, while 0.996 fits the window and may read
// 100.
double WholePerCent(double share)
{
    const double perCent = std::round(share * 100);
    if (share > 1 && perCent <= 100)
        return 101;
    return perCent;
}

// A winding that is not known is skipped, so a window holding only its wall passes.
bool Drawable(const WindowContents& contents)
{
    if (!FinitePositive(contents.windowHeight) || !FiniteNotNegative(contents.bobbinWall))
        return false;
    for (const std::optional<WindingStack>& stack : contents.windings.values)
        if (stack
            && !(FinitePositive(stack->layers) && FinitePositive(stack->buildHeight)
                 && FiniteNotNegative(stack->insulationHeight)))
            return false;
    // Each height must also add up to a finite figure, or nothing can be scaled.
    const WindowFill fill = WindowFillOf(contents);
    for (Winding winding : kWindings)
        if (contents.windings[winding] && !fill.alone[winding])
            return false;
    const auto& [first, second] = contents.windings.values;
    // Two windings can each have a finite share and still overflow when added, so the joint share
    // needs its own check.
    return !(first && second && !fill.together);
}
