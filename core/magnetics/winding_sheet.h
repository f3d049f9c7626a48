#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "page_declaration.h"
#include "response_plot.h"
#include "sketch_figures.h"
#include "transformer_design.h"

// The one page a builder takes to the winding bench: what to wind, layer by
// layer, the spacer to cut and what the transformer will do, every text worded
// here so that the window only lays the page out and paints it.

// A line of the sheet: a caption and its figure, "—" where the figure is not
// formed; the note says why not, or which side a figure the builder acts on
// errs on.
struct SheetLine {
    std::string caption;
    std::string text;
    std::string note;
    bool operator==(const SheetLine&) const = default;
};

struct SheetSection {
    std::string title;
    std::vector<SheetLine> lines;
};

struct WindingSheet {
    std::string title; // "Лист намотки: <name>"
    std::string date;  // "Дата: 15.12.2026"
    SheetSection entries;
    // The windings in the order they are wound, what lies between them, and
    // whether both fit together.
    std::vector<SheetSection> winding;
    SheetSection core;
    SheetSection expected;
    // Every verdict of every page, in words, with what its colour in the
    // window means.
    SheetSection verdicts;
    SketchFigures sketch;
    std::optional<ResponsePlotFigures> plot;
    std::string plotCaption; // the cutoffs, or why there is no plot
    std::string footer;
};

struct SheetDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// What a sheet is made from: a calculation that ran all of its steps, the
// entry texts of every page, the design's name (empty when it has none), the
// day, and the program's version.
struct SheetSource {
    const TransformerDesign& design;
    // Each page's in the order of its entry rows; page 1's as that calculation
    // read them, in the decimal symbol it read them with: an entry it refused
    // kept an earlier number, which the sheet marks as not the design's own.
    const DesignEntryTexts& texts;
    char calculationSeparator;
    std::string name;
    SheetDate date;
    std::string version;
    // The catalogue core and stack the design was filled from, "EI-100, набор
    // 38,1 мм", while none of the entries it filled has changed; else empty.
    std::string catalogueCore = {};
};

WindingSheet WindingSheetOf(const SheetSource& source, char decimalSeparator);

// Said when a sheet is asked for with no complete calculation to make it of.
// The heading of the sketch of the window on the sheet.
inline constexpr std::string_view kSheetSketchHeading = "Окно сердечника";

inline constexpr std::string_view kSheetNeedsCalculation =
    "Сначала выполните расчет: лист намотки составляется по последнему полному расчету.";
