#pragma once

#include <nlohmann/json.hpp>

#include "response_plot.h"
#include "sketch_figures.h"

// The drawings' figures as the browser page paints them, measured and worded
// in the core; the page only scales them.

nlohmann::json PlotJson(const ResponsePlotFigures& plot);

nlohmann::json SketchJson(const SketchFigures& sketch);

// A JSON text for the page; a text that is not valid UTF-8 is shown with a
// replacement mark rather than stopping the page.
std::string JsonText(const nlohmann::json& json);
