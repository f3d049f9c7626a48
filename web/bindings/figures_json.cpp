/*
 * Puts plot and sketch figures into JSON objects, and JSON into text. PlotJson and SketchJson copy
 * the values without scaling them, sharing small helpers for ticks and bands, and write an absent
 * optional part as null so that its key or place is still there. JsonText is the last step,
 * through which the bindings hand their answers to the page as strings.
 */
#include "figures_json.h"

#include <string_view>

namespace {

const char* MarkPlaceName(MarkPlace place)
{
    // With no default label, the compiler can warn when a new place is added without a name here.
    switch (place) {
    case MarkPlace::BelowPlot: return "below";
    case MarkPlace::AbovePlot: return "above";
    case MarkPlace::Within: break;
    }
    return "within";
}

nlohmann::json TicksJson(const std::vector<PlotTick>& ticks)
{
    nlohmann::json list = nlohmann::json::array();
    for (const PlotTick& tick : ticks)
        list.push_back({{"at", tick.at}, {"text", tick.text}});
    return list;
}

nlohmann::json BandJson(const SketchBand& band)
{
    return {{"from", band.from}, {"to", band.to}};
}

} // namespace

nlohmann::json PlotJson(const ResponsePlotFigures& plot)
{
    nlohmann::json curve = nlohmann::json::array();
    // Each point becomes a pair, not an object: x 0.5 and db -3 give [0.5, -3].
    for (const PlotPoint& point : plot.curve)
        curve.push_back({point.x, point.db});
    nlohmann::json marks = nlohmann::json::array();
    for (const PlotMark& mark : plot.marks)
        marks.push_back({{"at", mark.at}, {"text", mark.text}, {"place", MarkPlaceName(mark.place)}});
    return {{"topDb", plot.topDb},
            {"bottomDb", plot.bottomDb},
            {"curve", std::move(curve)},
            {"frequencyTicks", TicksJson(plot.frequencyTicks)},
            {"levelTicks", TicksJson(plot.levelTicks)},
            {"marks", std::move(marks)}};
}

nlohmann::json SketchJson(const SketchFigures& sketch)
{
    nlohmann::json windings = nlohmann::json::array();
    for (const Winding which : kWindings) {
        const std::optional<SketchWinding>& winding = sketch.windings[which];
        if (!winding) {
            // The null holds the place of a winding without figures, so positions in the list
            // still follow kWindings.
            windings.push_back(nullptr);
            continue;
        }
        windings.push_back({{"layers", winding->stack.layers},
                            {"fits", winding->fits},
                            {"band", BandJson(winding->band)},
                            {"segmentBreaks", winding->segmentBreaks}});
    }
    nlohmann::json legend = nlohmann::json::array();
    for (const LegendLine& line : sketch.legend) {
        nlohmann::json entry{{"text", line.text}, {"overflow", line.overflow}, {"wall", line.wall}};
        // Both branches are made JSON values because the conditional needs one type; a line tied
        // to no winding gets null.
        entry["winding"] = line.winding ? nlohmann::json(WindingNumber(*line.winding)) : nlohmann::json(nullptr);
        legend.push_back(std::move(entry));
    }
    return {{"undrawable", sketch.undrawable},
            {"drawn", sketch.Drawn()},
            {"windowHeight", sketch.windowHeight},
            {"stackTop", sketch.stackTop},
            {"wall", BandJson(sketch.wall)},
            {"windings", std::move(windings)},
            {"overflow", sketch.overflow ? BandJson(*sketch.overflow) : nlohmann::json(nullptr)},
            {"legend", std::move(legend)},
            {"description", sketch.description}};
}

std::string JsonText(const nlohmann::json& json)
{
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
