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

// The values an entry accepts.
enum class EntryRange { AboveZero, NotBelowZero, NotBelowOne, WholeOneToEight };

struct EntryRow {
    std::string_view key; // the entry's name in a saved design
    std::string_view caption, unit, symbol;
    EntryRange range;
    double placeholder;       // shown greyed while the entry is empty
    std::string_view request; // the figures' words while the entry is empty
    std::string_view refused; // the figures' words when it is refused, before the reason
    std::string_view hint;    // the entry's tooltip, its decimals written with a comma; often empty
};

struct ResultRow {
    std::string_view caption, unit;
    Figure SingleEndedFigures::*figure;
    std::string_view whenNone; // shown in place of a figure of 0; empty where 0 is shown as a number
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
    std::string_view continued; // the reason as a figure's words go on after the entry's refused words
};

EntryValue ReadEntry(const EntryRow& row, std::string_view text, char decimalSeparator);

std::string EntryPlaceholder(const EntryRow& row, char decimalSeparator);

// The hint in the user's decimal symbol.
std::string EntryHint(const EntryRow& row, char decimalSeparator);

struct ShownFigure {
    std::string text;
    std::string toolTip;
    bool alarm = false;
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
    std::string notice;                        // one line when there is no complete calculation, and then no figures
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
    PageView (*work)(const TransformerDesign* design, std::span<const std::string> entryTexts, char decimalSeparator);
};
