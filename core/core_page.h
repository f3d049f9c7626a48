#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "single_ended.h"
#include "transformer_design.h"

// The page "Магнитопровод": its entries, its results and verdicts, each worded
// here so that the window only shows the strings.

struct CoreEntryRow {
    CoreEntry entry;
    std::string_view key; // the entry's name in a saved design
    std::string_view caption, unit, symbol;
};

extern const std::array<CoreEntryRow, 7> kCoreEntryRows;

std::string CoreEntryPlaceholder(CoreEntry entry, char decimalSeparator);

// Empty for every entry but the mean magnetic path length.
std::string CoreEntryToolTip(CoreEntry entry, char decimalSeparator);

struct EntryMark {
    bool refused = false;
    std::string reason; // empty unless refused
};

// An entry's text as read: a value when accepted; none when the text is empty
// or refused, and then the mark says which.
struct CoreEntryReading {
    std::optional<double> value;
    EntryMark mark;
};

CoreEntryReading ReadCoreEntry(CoreEntry entry, std::string_view text, char decimalSeparator);

enum class CoreResult {
    Resistance1,
    Resistance2,
    Drop1,
    AnodeLoadSeen,
    Efficiency,
    CopperLoss,
    AcFlux,
    DcFlux,
    Gap,
    Spacer,
    Inductance1,
    LowCutoff,
    LeakageInductance,
    HighCutoff,
};

struct CoreResultRow {
    CoreResult result;
    std::string_view caption, unit;
};

extern const std::array<CoreResultRow, 14> kCoreResultRows;

enum class CoreVerdict { Core, Inductance };

struct CoreVerdictRow {
    CoreVerdict verdict;
    std::string_view caption;
};

extern const std::array<CoreVerdictRow, 2> kCoreVerdictRows;

// What a result or verdict of the page shows while it is not formed.
inline constexpr std::string_view kNoCoreFigure = "—";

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

// The response at a frequency above 0 Hz: a first-order high-pass at the low
// cutoff and a first-order low-pass at the high cutoff, less the copper loss.
// At 0 Hz and below it is minus infinity.
double ResponseDb(const FrequencyResponse& response, double frequency);

struct CorePageView {
    std::string notice;                        // one line when there is no complete calculation, and then no figures
    std::array<EntryMark, 7> entries;          // in the order of kCoreEntryRows, with or without a calculation
    std::array<ShownFigure, 14> results;       // in the order of kCoreResultRows; "—" where a figure is not formed
    std::array<ShownFigure, 2> verdicts;       // in the order of kCoreVerdictRows
    std::optional<FrequencyResponse> response; // when both cutoffs and the copper loss are formed
    std::string responseDescription;           // the cutoffs, or why there is no response
};

// design is null when no calculation has completed since the start, since
// New calculation, or because the last one stopped on a fault.
CorePageView WorkCorePage(const TransformerDesign* design, const std::array<std::string, 7>& entryTexts,
                          char decimalSeparator);
