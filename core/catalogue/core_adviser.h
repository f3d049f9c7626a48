#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core_choice.h"
#include "core_parameters.h"
#include "page_declaration.h"
#include "transformer_design.h"
#include "wound_windings.h"

// The smallest catalogue core that makes the design work: every core at each
// usual stack worked through the calculation, the core's page and the
// windings as wound, without a word to the report file.

// What a design asks of a core, in the order it is judged.
enum class CoreShortfall {
    NotCalculated,    // the calculation stopped on a fault
    NotFormed,        // a figure the judgement needs is not formed
    NoRoomToSpare,    // the windings as bought take more than 90 % of the window
    Saturates,        // the AC flux leaves no headroom for the anode current
    GapTooLong,       // the gap is longer than a tenth of the tongue
    LowCutoffTooHigh, // fн above the lowest working frequency
};

struct CoreCandidate {
    const Lamination* lamination;
    double stack; // mm
    CoreFill fill;
    std::optional<CoreShortfall> shortfall; // none when the design works on it
    double turns1 = 0;
    double wire1 = 0, wire2 = 0;          // mm, bought
    double windowShare = 0;               // of the window height, the windings as bought
    double gap = 0;                       // mm
    double inductance1 = 0;               // H
    double lowCutoff = 0;                 // Hz
    double highCutoff = 0;                // kHz
    double efficiency = 0;                // per cent
    double steelMass = 0, copperMass = 0; // kg
};

struct CoreAdvice {
    std::vector<CoreCandidate> fitting; // the cores that work, the least steel first
    // When none works: what stopped the largest core, in words.
    std::string whyNone;
};

// What the search starts from: page 1's electrical entries in the record, and
// the entries of the core's page and of the page «Намотка».
struct AdviserInput {
    TransformerDesign electrical;
    CoreParameters core;
    WoundParameters wound;
};

// From the texts of every page; the words why not when an entry of page 1 the
// search needs is not a number.
std::variant<AdviserInput, std::string> AdviserInputOf(const DesignEntryTexts& texts, char decimalSeparator);

// electrical: the record with page 1's entries (its area, bobbin and window
// are the core's); core and wound: the other pages' entries, the core's own
// dimensions and gap being replaced by each catalogue core's.
CoreAdvice AdviseCore(const TransformerDesign& electrical, const CoreParameters& core, const WoundParameters& wound,
                      char decimalSeparator);

// The columns a list of candidates shows, and each candidate's figures in
// them as the pages show them: three significant digits, the gap rounded up
// as it is cut, whole turns and per cents, the wire as bought.
std::vector<std::string> CandidateColumns();
std::vector<std::string> CandidateCells(const CoreCandidate& candidate, char decimalSeparator);

// "EI-100, набор 38,1 мм: 2236 вит., окно 49 %, fн 12,6 Гц, 1,2 кг", the mass
// being steel and copper together.
std::string CandidateWords(const CoreCandidate& candidate, char decimalSeparator);
