#pragma once

#include <string>
#include <vector>

#include "core_page.h"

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

struct ResponsePlotFigures {
    double topDb = 0;
    double bottomDb = 0;
    std::vector<PlotPoint> curve;
    std::vector<PlotTick> frequencyTicks;
    std::vector<PlotTick> levelTicks;
    // The low and high cutoffs and the lowest working frequency; a mark beyond
    // the plotted decades stands at the edge it lies past.
    std::vector<PlotTick> marks;
};

// Where a frequency (Hz) stands across the plot.
double PlotX(double frequency);

ResponsePlotFigures ResponsePlotOf(const FrequencyResponse& response, char decimalSeparator);
