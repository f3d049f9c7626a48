/*
 * Measures how much of the window's height the windings take up, and whether the figures can be
 * drawn to scale. StackOf and ContentsOf copy the needed figures out of the design record, the
 * height functions add them to the bobbin wall, and WindowFillOf divides those sums by the window
 * height. Drawable goes through the same division to turn down figures that give no usable share.
 */
#include "window_fill.h"

#include <cmath>

namespace {

using Extended = long double;

bool FinitePositive(double x)
{
    return std::isfinite(x) && x > 0;
}

bool FiniteNotNegative(double x)
{
    return std::isfinite(x) && x >= 0;
}

// Empty for a zero, negative or non-finite window height, and for a quotient that overflows, as
// 1e308 over 1e-10 does. A share above 1 is kept: the height overruns the window.
std::optional<double> Share(double height, double windowHeight)
{
    if (!FinitePositive(windowHeight) || !std::isfinite(height))
        return std::nullopt;
    const double share = height / windowHeight;
    if (!std::isfinite(share))
        return std::nullopt;
    return share;
}

} // namespace

WindingStack StackOf(const TransformerDesign& design, int winding)
{
    if (winding == 1)
        return {design.Layers1, design.BuildHeight1, design.InsulationHeight1};
    return {design.Layers2, design.BuildHeight2, design.InsulationHeight2};
}

WindowContents ContentsOf(const TransformerDesign& design)
{
    return {design.WindowHeight, design.BobbinWall, {StackOf(design, 1), StackOf(design, 2)}};
}

double WindingHeight(const WindingStack& stack)
{
    return static_cast<double>(static_cast<Extended>(stack.buildHeight) + stack.insulationHeight);
}

double HeightWithWall(double bobbinWall, const WindingStack& stack)
{
    Extended total = static_cast<Extended>(bobbinWall) + stack.buildHeight;
    total = total + stack.insulationHeight;
    return static_cast<double>(total);
}

// The wall counts once, however many windings lie on it. The sum is kept in long double and
// rounded to double only on return.
double HeightTogether(double bobbinWall, const WindingStack& first, const WindingStack& second)
{
    Extended total = static_cast<Extended>(bobbinWall) + first.buildHeight;
    total = total + first.insulationHeight;
    total = total + second.buildHeight;
    total = total + second.insulationHeight;
    return static_cast<double>(total);
}

WindowFill WindowFillOf(const WindowContents& contents)
{
    WindowFill fill;
    for (std::size_t i = 0; i < 2; ++i)
        if (contents.windings[i])
            fill.alone[i] = Share(HeightWithWall(contents.bobbinWall, *contents.windings[i]), contents.windowHeight);
    if (contents.windings[0] && contents.windings[1])
        fill.together = Share(HeightTogether(contents.bobbinWall, *contents.windings[0], *contents.windings[1]),
                              contents.windowHeight);
    return fill;
}

// A share above 1 must not read as a full window: 1.004 rounds to 100 and is returned as 101,
// while exactly 1 stays 100.
double WholePerCent(double share)
{
    const double perCent = std::round(share * 100);
    if (share > 1 && perCent <= 100)
        return 101;
    return perCent;
}

bool Drawable(const WindowContents& contents)
{
    if (!FinitePositive(contents.windowHeight) || !FiniteNotNegative(contents.bobbinWall))
        return false;
    // An absent winding is passed over, so a window with neither winding is still drawable.
    for (const std::optional<WindingStack>& stack : contents.windings)
        if (stack
            && !(FinitePositive(stack->layers) && FinitePositive(stack->buildHeight)
                 && FiniteNotNegative(stack->insulationHeight)))
            return false;
    // Each height must also add up to a finite figure, or nothing can be scaled.
    const WindowFill fill = WindowFillOf(contents);
    for (std::size_t i = 0; i < 2; ++i)
        if (contents.windings[i] && !fill.alone[i])
            return false;
    // Two heights can pass alone and still overflow together, as 1e308 and 1e308 do over a window
    // height of 1.
    return !(contents.windings[0] && contents.windings[1] && !fill.together);
}
