/*
 * Checks the shares of the window height that the windings take, alone and together, against the
 * fit verdicts of the calculation. CalculateDesign must run on a design before StackOf, ContentsOf
 * or FitTogether read its winding heights, and Verdicts keeps what that run decided for each
 * winding. The last two tests skip the calculation and work on values written by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "calculation.h"
#include "detail/window_contents.h"
#include "window_fill.h"
#include "worked_example.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Sets entries only; the caller calculates. The window height changes no winding height, so
// winding 1's 5.26985 mm serves windows of 15, 6 and 5 mm alike.
TransformerDesign WorkedExample(double windowHeight)
{
    TransformerDesign d = WorkedExampleEntries();
    d.WindowHeight = windowHeight;
    return d;
}

// A later run with the same observer overwrites these verdicts.
struct Verdicts : DesignObserver {
    PerWinding<bool> fits;
    void ResultReady(ShownResult, double) override {}
    void VerdictDecided(Winding winding, bool fit) override { fits[winding] = fit; }
};

TEST(WindowFill, SharesOfTheWindowAloneAndTogether)
{
    // A share is a height with the wall over the window height: 5.26985 ÷ 15 = 0.351323. Together
    // the wall counts once, so a 6 mm window gives 6.40148 ÷ 6 = 1.066914, though each winding
    // alone stays below 1.
    const struct {
        const char* name;
        double windowHeight;
        bool fit1, fit2;
        double share1, share2, together;
        double perCent1, perCent2, perCentTogether;
    } cases[] = {
        // Heights with the wall from the worked example: 5.26985 and 2.63163 mm,
        // and 1.5 + 3.13296 + 0.636887 + 1.05331 + 0.0783249 mm together.
        {"worked example", 15, true, true, 0.351323, 0.175442, 0.426765, 35, 18, 43},
        {"each fits alone, not both together", 6, true, true, 0.878308, 0.438605, 1.066914, 88, 44, 107},
        {"winding 1 does not fit", 5, false, true, 1.053970, 0.526326, 1.280296, 105, 53, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TransformerDesign d = WorkedExample(c.windowHeight);
        Verdicts verdicts;
        ASSERT_FALSE(CalculateDesign(d, verdicts));
        EXPECT_EQ(verdicts.fits[Winding::First], c.fit1);
        EXPECT_EQ(verdicts.fits[Winding::Second], c.fit2);

        const WindowFill fill = WindowFillOf(ContentsOf(d));
        const auto& [alone1, alone2] = fill.alone.values;
        ASSERT_TRUE(alone1 && alone2 && fill.together);
        EXPECT_NEAR(*alone1, c.share1, 1e-6);
        EXPECT_NEAR(*alone2, c.share2, 1e-6);
        EXPECT_NEAR(*fill.together, c.together, 1e-6);
        EXPECT_EQ(WholePerCent(*alone1), c.perCent1);
        EXPECT_EQ(WholePerCent(*alone2), c.perCent2);
        EXPECT_EQ(WholePerCent(*fill.together), c.perCentTogether);
        EXPECT_TRUE(Drawable(ContentsOf(d)));
    }
}

TEST(WindowFill, HeightWithWallIsWhatTheVerdictJudges)
{
    // The window height equal to winding 1's total, as the verdict adds it up, fits.
    TransformerDesign d = WorkedExample(15);
    Verdicts verdicts;
    ASSERT_FALSE(CalculateDesign(d, verdicts));
    // The height comes from HeightWithWall itself and not from a typed figure, because a sum added
    // in another order could differ in the last bit and turn the verdict.
    d.WindowHeight = HeightWithWall(d.BobbinWall, StackOf(d, Winding::First));
    ASSERT_FALSE(CalculateDesign(d, verdicts));
    EXPECT_TRUE(verdicts.fits[Winding::First]);
    EXPECT_EQ(*WindowFillOf(ContentsOf(d)).alone[Winding::First], 1.0);
}

TEST(WindowFill, BothWindingsTogether)
{
    // Both windings with the wall take 6.40148 mm of the worked example's window.
    for (const auto& [windowHeight, fit] : {std::pair{15.0, true}, {6.0, false}, {3.0, false}}) {
        TransformerDesign d = WorkedExample(windowHeight);
        Verdicts verdicts;
        ASSERT_FALSE(CalculateDesign(d, verdicts));
        EXPECT_EQ(FitTogether(d), fit) << windowHeight;
    }
    // A total equal to the window height fits, as for one winding.
    TransformerDesign d = WorkedExample(15);
    Verdicts verdicts;
    ASSERT_FALSE(CalculateDesign(d, verdicts));
    // No second calculation follows: FitTogether compares the winding heights already in the
    // design with the window height it finds there.
    d.WindowHeight = HeightTogether(d.BobbinWall, StackOf(d, Winding::First), StackOf(d, Winding::Second));
    EXPECT_TRUE(FitTogether(d));
    // One representable step below the total must already fail, which rules out a tolerance in the
    // comparison.
    d.WindowHeight = std::nextafter(d.WindowHeight, 0.0);
    EXPECT_FALSE(FitTogether(d));
}

TEST(WindowFill, WholePerCentNeverContradictsTheWindow)
{
    // Rounding is to the nearest, except that a share just above 1 must not show as 100: 1.004
    // would read as fitting, so it becomes 101.
    const struct {
        double share, perCent;
    } cases[] = {{0, 0}, {0.994, 99}, {0.996, 100}, {1.0, 100}, {1.004, 101}, {1.006, 101}, {2.5, 250}};
    for (const auto& c : cases)
        EXPECT_EQ(WholePerCent(c.share), c.perCent) << c.share;
}

TEST(WindowFill, WhatCannotBeSharedOrDrawn)
{
    const WindingStack good{12.7, 3.1, 0.6};
    // A share needs a finite window above zero and a known stack; the joint one needs both stacks.
    // Drawable asks something else: unknown stacks pass, while a negative wall or zero layers fail
    // although the shares exist. In the last case 1e308 + 1e308 overflows to infinity, which costs
    // winding 1 its share and the joint one, but not winding 2.
    const struct {
        const char* name;
        WindowContents contents;
        bool alone1, alone2, together, drawable;
    } cases[] = {
        {"nothing known yet", {15, 1.5, {}}, false, false, false, true},
        {"winding 1 only", {15, 1.5, {good, std::nullopt}}, true, false, false, true},
        {"no wall, no insulation", {15, 0, {good, WindingStack{2, 1, 0}}}, true, true, true, true},
        {"zero window", {0, 1.5, {good, good}}, false, false, false, false},
        {"negative window", {-15, 1.5, {good, good}}, false, false, false, false},
        {"infinite window", {kInf, 1.5, {good, good}}, false, false, false, false},
        {"negative wall", {15, -1.5, {good, good}}, true, true, true, false},
        {"negative layers and heights", {15, 1.5, {WindingStack{-273.9, -67.4, -13.7}, good}}, true, true, true, false},
        {"zero layers", {15, 1.5, {good, WindingStack{0, 0, 0}}}, true, true, true, false},
        {"negative insulation", {15, 1.5, {good, WindingStack{2, 1, -0.1}}}, true, true, true, false},
        {"heights beyond the double range together",
         {15, 1.5, {WindingStack{1, 1e308, 1e308}, good}},
         false,
         true,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowFill fill = WindowFillOf(c.contents);
        EXPECT_EQ(fill.alone[Winding::First].has_value(), c.alone1);
        EXPECT_EQ(fill.alone[Winding::Second].has_value(), c.alone2);
        EXPECT_EQ(fill.together.has_value(), c.together);
        EXPECT_EQ(Drawable(c.contents), c.drawable);
    }
}

} // namespace
