#include <gtest/gtest.h>

#include <cmath>

#include "detail/response_db.h"
#include "response_plot.h"

namespace {

// Cutoffs, lowest frequency and copper loss of the worked example's record on a
// stiffer core, whose low cutoff lies below the plot.
const FrequencyResponse kWorkedExample{7.90212, 28923.3, 30, 0.65356};

TEST(ResponsePlot, CurveAndMarksOfTheWorkedExample)
{
    const ResponsePlotFigures plot = ResponsePlotOf(kWorkedExample, ',');
    ASSERT_FALSE(plot.curve.empty());
    EXPECT_EQ(plot.curve.front().x, 0);
    EXPECT_EQ(plot.curve.back().x, 1);
    // At 1 kHz the response is flat but for the copper loss.
    const PlotPoint& middle = plot.curve[plot.curve.size() / 2];
    EXPECT_NEAR(middle.x, 0.5, 1e-12); // (lg 1000 − 1) ÷ 4
    EXPECT_NEAR(middle.db, -0.65356, 0.01);
    for (const PlotPoint& point : plot.curve)
        EXPECT_TRUE(point.db <= plot.topDb && point.db >= plot.bottomDb);

    // The low cutoff lies below 10 Hz: its mark stands at the left edge, as one past it.
    ASSERT_EQ(plot.marks.size(), 3U);
    EXPECT_EQ(plot.marks[0].at, 0);
    EXPECT_EQ(plot.marks[0].text, "fн = 7,90 Гц");
    EXPECT_EQ(plot.marks[0].place, MarkPlace::BelowPlot);
    EXPECT_NEAR(plot.marks[1].at, (std::log10(30.0) - 1) / 4, 1e-12);
    EXPECT_EQ(plot.marks[1].text, "f = 30 Гц");
    EXPECT_EQ(plot.marks[1].place, MarkPlace::Within);
    EXPECT_EQ(ResponsePlotOf(kWorkedExample, '.').marks[2].text, "fв = 28.9 кГц");
    EXPECT_EQ(plot.marks[2].place, MarkPlace::Within);
}

TEST(ResponsePlot, MarksPastEitherEdgeSayWhichAndTheEdgesThemselvesAreWithin)
{
    const ResponsePlotFigures past = ResponsePlotOf({12.6, 150000, 30, 0.5}, ',');
    EXPECT_EQ(past.marks[0].place, MarkPlace::Within);
    EXPECT_EQ(past.marks[2].at, 1);
    EXPECT_EQ(past.marks[2].place, MarkPlace::AbovePlot);
    const ResponsePlotFigures edges = ResponsePlotOf({10, 100000, 10, 0.5}, ',');
    for (const PlotMark& mark : edges.marks)
        EXPECT_EQ(mark.place, MarkPlace::Within) << mark.text;
    EXPECT_NEAR(edges.marks[0].at, 0, 1e-12); // 10 Hz
    EXPECT_NEAR(edges.marks[2].at, 1, 1e-12); // 100 kHz
}

TEST(ResponsePlot, ThreeDecibelsDownAtEachCutoffLessTheLoss)
{
    const FrequencyResponse wide{10, 1e6, 30, 0.5};
    EXPECT_NEAR(ResponseDb(wide, 10), -10 * std::log10(2.0) - 0.5, 1e-3);
}

} // namespace
