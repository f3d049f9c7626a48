/*
 * Checks the figures a sketch of the window is drawn from: bands in millimetres, legend lines, a
 * description in words and the message shown when there is nothing to draw. Sketched runs a real
 * calculation and collects the windings from its verdict callbacks, so two of the tests cover the
 * path from entries to figures. The others fill a SketchedWindow by hand to reach roundings and
 * empty states that the worked example does not give.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sketch_figures.h"
#include "worked_example.h"

namespace {

// The worked example with another window height, sketched as the window
// sketches it: each winding added with its verdict.
SketchFigures Sketched(double windowHeight, char separator)
{
    TransformerDesign d = WorkedExampleEntries();
    d.WindowHeight = windowHeight;
    // The observer gathers the windings while CalculateDesign runs. VerdictDecided dereferences
    // design, so the pointer has to be set before that call, and it has to point at the same d
    // that is being calculated.
    struct : DesignObserver {
        TransformerDesign* design = nullptr;
        SketchedWindow sketched;
        void ResultReady(ShownResult, double) override {}
        void VerdictDecided(Winding winding, bool fits) override { AddWinding(sketched, *design, winding, fits); }
    } observer;
    observer.design = &d;
    EXPECT_FALSE(CalculateDesign(d, observer));
    return SketchFiguresOf(observer.sketched, separator);
}

std::vector<std::string> LegendTexts(const SketchFigures& figures)
{
    std::vector<std::string> texts;
    for (const LegendLine& line : figures.legend)
        texts.push_back(line.text);
    return texts;
}

TEST(SketchFigures, LegendAndDescriptionOfTheWorkedExample)
{
    const struct {
        double windowHeight;
        char separator;
        bool fits1, fits2;
        std::vector<std::string> legend;
        const char* description;
    } cases[] = {
        {15,
         ',',
         true,
         true,
         {"Каркас: 10 %", "Обм. 1: 25 %", "Обм. 2: 8 %", "Всего: 43 %"},
         "Каркас — 10 % высоты окна, обмотка 1 — 25 %, обмотка 2 — 8 %, всего — 43 %."},
        {5,
         ',',
         false,
         true,
         {"Каркас: 30 %", "Обм. 1: 75 %", "Обм. 2: 23 %", "Всего: 128 %", "Выше окна на 1,40 мм"},
         "Каркас — 30 % высоты окна, обмотка 1 — 75 %, обмотка 2 — 23 %, всего — 128 %."},
        {6,
         '.',
         true,
         true,
         {"Каркас: 25 %", "Обм. 1: 63 %", "Обм. 2: 19 %", "Всего: 107 %", "Выше окна на 0.40 мм"},
         "Каркас — 25 % высоты окна, обмотка 1 — 63 %, обмотка 2 — 19 %, всего — 107 %."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowHeight);
        const SketchFigures figures = Sketched(c.windowHeight, c.separator);
        EXPECT_EQ(LegendTexts(figures), c.legend);
        EXPECT_EQ(figures.description, c.description);
        EXPECT_TRUE(figures.undrawable.empty());
        // Stops the case here if a winding is missing, because the next lines dereference both
        // optionals.
        ASSERT_TRUE(figures.windings[Winding::First] && figures.windings[Winding::Second]);
        EXPECT_EQ(figures.windings[Winding::First]->fits, c.fits1);
        EXPECT_EQ(figures.windings[Winding::Second]->fits, c.fits2);
        // The wall's and each winding's lines carry their swatches, the total none,
        // the overflow its own.
        EXPECT_TRUE(figures.legend[0].wall);
        EXPECT_EQ(figures.legend[1].winding, Winding::First);
        EXPECT_EQ(figures.legend[2].winding, Winding::Second);
        // Compares the whole line, so a swatch set on the total by mistake fails as well as a
        // wrong text.
        EXPECT_EQ(figures.legend[3], (LegendLine{c.legend[3], std::nullopt}));
        // A fifth legend line and an overflow band come together. At a height of 5 the stack
        // reaches 6.40 mm, so the band starts at 5 and the line says 1.40 mm; at 15 neither is
        // there.
        EXPECT_EQ(figures.overflow.has_value(), c.legend.size() == 5);
        if (figures.overflow) {
            EXPECT_TRUE(figures.legend[4].overflow);
            EXPECT_EQ(figures.overflow->from, c.windowHeight);
        }
    }
}

TEST(SketchFigures, PartsAlwaysAddUpToTheTotal)
{
    // Heights whose shares each round down while the total rounds up.
    SketchedWindow sketched;
    sketched.contents = {100, 10.4, {}};
    sketched.contents.windings[Winding::First] = WindingStack{1, 10.4, 0};
    sketched.contents.windings[Winding::Second] = WindingStack{1, 10.4, 0};
    // Each share is 10.4 %, which alone rounds to 10 and would give 30 beside a total of 31. The
    // expected shares are the steps between the rounded tops: 10.4, 20.8 and 31.2 become 10, 21
    // and 31, so the parts are 10, 11 and 10.
    const SketchFigures figures = SketchFiguresOf(sketched, ',');
    EXPECT_EQ(figures.description, "Каркас — 10 % высоты окна, обмотка 1 — 11 %, обмотка 2 — 10 %, всего — 31 %.");

    // A stack just above the window never reads 100 % in all.
    sketched.contents = {10, 1, {}};
    sketched.contents.windings[Winding::First] = WindingStack{1, 9.002, 0};
    // The stack is 1 + 9.002 = 10.002 in a window of 10, or 100.02 %. Plain rounding would say 100
    // % for a stack that does not fit, so 101 is expected and the winding takes the extra point.
    // The second winding is unset and goes unmentioned.
    EXPECT_EQ(SketchFiguresOf(sketched, ',').description,
              "Каркас — 10 % высоты окна, обмотка 1 — 91 %, всего — 101 %.");
}

TEST(SketchFigures, WindingsStackOnTheWallInOrder)
{
    const SketchFigures figures = Sketched(15, ',');
    const SketchWinding& first = *figures.windings[Winding::First];
    const SketchWinding& second = *figures.windings[Winding::Second];
    EXPECT_EQ(figures.wall, (SketchBand{0, 1.5}));
    EXPECT_EQ(first.band.from, 1.5);
    // Exact equality on purpose: one band must start on the very number where the last one ended,
    // or the sketch would show a gap or an overlap.
    EXPECT_EQ(second.band.from, first.band.to);
    EXPECT_NEAR(second.band.to, 6.40148, 1e-5);
    EXPECT_NEAR(figures.stackTop, 6.40148, 1e-5);
    EXPECT_FALSE(figures.overflow);
}

TEST(SketchFigures, NothingKnownOrNothingToScale)
{
    // A window with nothing in it gives empty figures and no message, unlike the window below,
    // which has heights but a winding of zero layers and must say why it cannot be drawn.
    EXPECT_TRUE(SketchFiguresOf(SketchedWindow{}, ',').Empty());
    EXPECT_EQ(SketchFiguresOf(SketchedWindow{}, ',').description, "");

    SketchedWindow noLayers;
    noLayers.contents = {15, 1.5, {}};
    noLayers.contents.windings[Winding::First] = WindingStack{0, 0, 0};
    const SketchFigures figures = SketchFiguresOf(noLayers, ',');
    EXPECT_FALSE(figures.Drawn());
    EXPECT_EQ(figures.undrawable, "Эскиз не построить: высоты и число слоёв должны быть больше нуля.");
    EXPECT_EQ(figures.description, figures.undrawable);
    EXPECT_TRUE(figures.legend.empty());
}

} // namespace
