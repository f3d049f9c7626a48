#include "response_plot.h"

#include <algorithm>
#include <cmath>

#include "detail/response_db.h"
#include "number_text.h"
#include "significant_text.h"

namespace {

constexpr double kLowestDecade = 1; // 10 Hz
constexpr double kDecades = 4;      // up to 100 kHz
constexpr int kCurvePoints = 241;
constexpr double kTopDb = 2;
constexpr double kBottomDb = -24;

double FrequencyAt(double x)
{
    return std::pow(10.0, kLowestDecade + x * kDecades);
}

// Where a frequency (Hz) stands across the plot.
double PlotX(double frequency)
{
    return (std::log10(frequency) - kLowestDecade) / kDecades;
}

} // namespace

ResponsePlotFigures ResponsePlotOf(const FrequencyResponse& response, char decimalSeparator)
{
    ResponsePlotFigures plot;
    plot.topDb = kTopDb;
    plot.bottomDb = kBottomDb;
    for (int i = 0; i < kCurvePoints; ++i) {
        const double x = static_cast<double>(i) / (kCurvePoints - 1);
        const double db = ResponseDb(response, FrequencyAt(x));
        // Below the plot the curve runs along its floor rather than off it.
        plot.curve.push_back({x, std::isfinite(db) && db > kBottomDb ? db : kBottomDb});
    }
    plot.frequencyTicks = {{0, "10 Гц"}, {0.25, "100 Гц"}, {0.5, "1 кГц"}, {0.75, "10 кГц"}, {1, "100 кГц"}};
    plot.levelTicks = {{0, "0 дБ"}, {-3, "−3"}, {-10, "−10"}, {-20, "−20"}};

    const auto mark = [&](double frequency, const std::string& text) {
        const double x = PlotX(frequency);
        if (!std::isfinite(x))
            return;
        const MarkPlace place = x < 0 ? MarkPlace::BelowPlot : x > 1 ? MarkPlace::AbovePlot : MarkPlace::Within;
        plot.marks.push_back({std::clamp(x, 0.0, 1.0), text, place});
    };
    mark(response.lowCutoff, "fн = " + SignificantText(response.lowCutoff, 3, decimalSeparator) + " Гц");
    mark(response.lowestFrequency, "f = " + NumberToDisplayText(response.lowestFrequency, decimalSeparator) + " Гц");
    mark(response.highCutoff, "fв = " + SignificantText(response.highCutoff / 1000, 3, decimalSeparator) + " кГц");
    return plot;
}

double ResponseDb(const FrequencyResponse& response, double frequency)
{
    if (!std::isgreater(frequency, 0.0) || !std::isgreater(response.highCutoff, 0.0))
        return -std::numeric_limits<double>::infinity();
    // A point of the drawn curve: double is finer than any screen, and a ratio
    // whose square overflows lies far below the plot's floor either way.
    const double low = response.lowCutoff / frequency;
    const double high = frequency / response.highCutoff;
    return -10 * std::log10(1 + low * low) - 10 * std::log10(1 + high * high) - response.copperLossDb;
}
