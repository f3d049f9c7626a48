#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frequency_response.h"

// What a declared page shows for one calculation and one set of entry texts,
// each text worded in the core so that the window only shows the strings.

struct EntryMark {
    bool refused = false;
    std::string reason; // empty unless refused
};

// How strongly a figure asks for the builder's attention.
enum class Concern {
    None,
    Caution, // worked out, but only roughly
    Alarm,   // the design does not work as it stands
};

// The text of a figure that is not formed; its tooltip says why.
inline constexpr std::string_view kNoFigure = "—";

struct ShownFigure {
    std::string text;
    std::string toolTip;
    Concern concern = Concern::None;
};

struct PageView {
    // One line above the figures: when there is no complete calculation (and
    // then no figures), or when page 1 has changed since it (figures kept).
    std::string notice;
    std::vector<EntryMark> entries;   // one for each entry row, with or without a calculation
    std::vector<ShownFigure> results; // one for each result row; "—" where a figure is not formed
    // One for each result row: the figure as worked out, in the row's unit,
    // for the pages that read it; none where it is not formed.
    std::vector<std::optional<double>> figures;
    std::vector<ShownFigure> verdicts;         // one for each verdict row
    std::optional<FrequencyResponse> response; // when the page plots one
    std::string responseDescription;           // what the plot shows, or why there is none
};
