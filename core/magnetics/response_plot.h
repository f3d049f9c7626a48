#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frequency_response.h"

// The plot's name, on a page and on the winding sheet.
inline constexpr std::string_view kResponsePlotName = "Частотная характеристика";

// The frequency-response plot, measured and worded: across, 0 stands for
// 10 Hz and 1 for 100 kHz on a logarithmic scale; upward, decibels.
struct PlotPoint {
    double x;
    double db;
};

// A line across the plot at a frequency (x) or a level (db), with its text.
struct PlotTick {
    double at;
    std::string text;
};

// Where a marked frequency lies against the plotted decades.
enum class MarkPlace { Within, BelowPlot, AbovePlot };

// A marked frequency: at stands within the plot, at its edge when the
// frequency lies past it.
struct PlotMark {
    double at;
    std::string text;
    MarkPlace place;
};

struct ResponsePlotFigures {
    double topDb = 0;
    double bottomDb = 0;
    std::vector<PlotPoint> curve;
    std::vector<PlotTick> frequencyTicks;
    std::vector<PlotTick> levelTicks;
    // The low and high cutoffs and the lowest working frequency.
    std::vector<PlotMark> marks;
};

ResponsePlotFigures ResponsePlotOf(const FrequencyResponse& response, char decimalSeparator);
