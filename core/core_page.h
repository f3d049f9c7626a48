#pragma once

#include <array>
#include <cstddef>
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

inline constexpr std::size_t kCoreEntryCount = 8;

extern const std::array<CoreEntryRow, kCoreEntryCount> kCoreEntryRows;

// Empty for an entry that is left empty unless the builder has a value.
std::string CoreEntryPlaceholder(CoreEntry entry, char decimalSeparator);

// What the entry asks for, where its caption alone does not say; else empty.
std::string CoreEntryToolTip(CoreEntry entry, char decimalSeparator);

struct EntryMark {
    bool refused = false;
    std::string reason; // empty unless refused
};

// An entry's text as read on its own: a value when accepted; none when the
// text is empty or refused, and then the mark says which.
struct CoreEntryReading {
    std::optional<double> value;
    EntryMark mark;
};

CoreEntryReading ReadCoreEntry(CoreEntry entry, std::string_view text, char decimalSeparator);

// The page's entries as the figures take them: each one given and within its range, or none.
CoreParameters ReadCoreParameters(const std::array<std::string, kCoreEntryCount>& entryTexts, char decimalSeparator);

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

// How strongly a figure asks for the builder's attention.
enum class Concern {
    None,
    Caution, // worked out, but only roughly
    Alarm,   // the design does not work as it stands
};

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

// The response at a frequency above 0 Hz: a first-order high-pass at the low
// cutoff and a first-order low-pass at the high cutoff, less the copper loss.
// At 0 Hz and below it is minus infinity.
double ResponseDb(const FrequencyResponse& response, double frequency);

struct CorePageView {
    // One line above the figures: when there is no complete calculation (and
    // then no figures), or when page 1 has changed since it (figures kept).
    std::string notice;
    std::array<EntryMark, kCoreEntryCount> entries; // in the order of kCoreEntryRows, with or without a calculation
    std::array<ShownFigure, 14> results;       // in the order of kCoreResultRows; "—" where a figure is not formed
    std::array<ShownFigure, 2> verdicts;       // in the order of kCoreVerdictRows
    std::optional<FrequencyResponse> response; // when both cutoffs and the copper loss are formed
    std::string responseDescription;           // the cutoffs, or why there is no response
};

// design is null when no calculation has completed since the start, since
// New calculation, or because the last one stopped on a fault. entriesChanged
// says that an entry of page 1 differs from what that calculation read.
CorePageView WorkCorePage(const TransformerDesign* design, const std::array<std::string, kCoreEntryCount>& entryTexts,
                          char decimalSeparator, bool entriesChanged = false);
