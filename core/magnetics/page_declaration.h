#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "single_ended.h"
#include "transformer_design.h"

// A page beyond the calculation's own, declared once: what it asks for, what
// it shows and how it is saved. The window builds the page from this alone
// and shows what the page's work hands it.

// The values an entry accepts, both bounds included, so that a slip of a
// digit or a unit is caught rather than worked through.
struct EntryRange {
    double low, high;
    bool whole;
    std::string_view words; // after "должно быть", its bounds written with a decimal point
};

struct EntryRow {
    std::string_view key; // the entry's name in a saved design
    std::string_view caption, unit, symbol;
    EntryRange range;
    std::optional<double> placeholder; // shown greyed while the entry is empty; none where empty is the usual
    std::string_view request;          // the figures' words while the entry is empty
    std::string_view refused;          // the figures' words when it is refused, before the reason
    std::string_view hint;             // the entry's tooltip, its decimals written with a comma; often empty
};

struct ResultRow {
    std::string_view caption, unit;
    Figure SingleEndedFigures::*figure;
};

struct VerdictRow {
    std::string_view caption;
};

struct EntryMark {
    bool refused = false;
    std::string reason; // empty unless refused
};

// An entry's text as read: a value when accepted; none when the text is empty
// or refused, and then the mark says which.
struct EntryValue {
    std::optional<double> value;
    EntryMark mark;
    std::string continued; // the reason as a figure's words go on after the entry's refused words
};

EntryValue ReadEntry(const EntryRow& row, std::string_view text, char decimalSeparator);

// An entry refused for its relation to another: words follow "должно быть".
EntryValue RefusedAs(const std::string& words);

std::string EntryPlaceholder(const EntryRow& row, char decimalSeparator);

// The hint in the user's decimal symbol.
std::string EntryHint(const EntryRow& row, char decimalSeparator);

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

// Frequencies in Hz.
struct FrequencyResponse {
    double lowCutoff;
    double highCutoff;
    double lowestFrequency;
    double copperLossDb;
    bool operator==(const FrequencyResponse&) const = default;
};

// What a page shows for one calculation and one set of its entries' texts.
struct PageView {
    // One line above the figures: when there is no complete calculation (and
    // then no figures), or when page 1 has changed since it (figures kept).
    std::string notice;
    std::vector<EntryMark> entries;            // one for each entry row, with or without a calculation
    std::vector<ShownFigure> results;          // one for each result row; "—" where a figure is not formed
    std::vector<ShownFigure> verdicts;         // one for each verdict row
    std::optional<FrequencyResponse> response; // when the page plots one
    std::string responseDescription;           // what the plot shows, or why there is none
};

struct PageDeclaration {
    std::string_view key; // the group of its entries in a saved design
    std::span<const EntryRow> entries;
    std::span<const ResultRow> results;
    std::span<const VerdictRow> verdicts;
    bool plotsResponse;
    // design is null when no calculation has completed since the start, since
    // New calculation, or because the last one stopped on a fault.
    // entriesChanged says that an entry of page 1 differs from what that
    // calculation read.
    PageView (*work)(const TransformerDesign* design, std::span<const std::string> entryTexts, char decimalSeparator,
                     bool entriesChanged);

    PageView Work(const TransformerDesign* design, std::span<const std::string> entryTexts, char decimalSeparator,
                  bool entriesChanged = false) const
    {
        return work(design, entryTexts, decimalSeparator, entriesChanged);
    }
};
