#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core_parameters.h"
#include "figure.h"
#include "layer_layout.h"
#include "transformer_design.h"
#include "winding.h"

// The windings as wound from the wire the builder buys: the R20 size at its
// enamelled diameter laid in whole turns and whole layers, and the copper,
// leakage and capacitance of those real builds.

// What the builder tells about the winding, in the order the page asks for it.
enum class WindingEntry { EnamelGrade, LayFactor, WorkingTemperature, SecondaryTaps, ScreenTap, ScreenCurrent };

// The group of those entries in a saved design.
inline constexpr std::string_view kWindingPageKey = "winding";

// The value each entry takes while it is left empty: the thicker enamel, tidy
// machine layers, and a transformer warm in work.
inline constexpr double kDefaultEnamelGrade = 2;
inline constexpr double kDefaultLayFactor = 1.05;
inline constexpr double kDefaultWorkingTemperature = 70; // degrees C

// The screen grid draws this share of the anode current while its entry is empty.
inline constexpr double kDefaultScreenShare = 0.1;
// At most so many impedances besides page 1's load.
inline constexpr std::size_t kMostSecondaryTaps = 3;

constexpr EntryNeeded WindingNeeds(WindingEntry entry)
{
    return {kWindingPageKey, static_cast<std::size_t>(entry)};
}

// The taps, each as given: none while its entry is empty, and then nothing is
// asked for; a refused entry is marked, and the winding it taps is not laid out.
struct TapParameters {
    std::vector<double> secondary;       // Ohm, besides page 1's load
    std::optional<double> screenShare;   // of winding 1's turns, counted from B+
    std::optional<double> screenCurrent; // A; none: a tenth of the anode current
    bool secondaryRefused = false;
    bool screenRefused = false; // the share or the current
};

// Each entry as given, its default while empty, none when it is refused.
struct WoundParameters {
    std::optional<double> enamelGrade = kDefaultEnamelGrade;
    std::optional<double> layFactor = kDefaultLayFactor;
    std::optional<double> temperature = kDefaultWorkingTemperature;
    TapParameters taps = {};
};

// A section of a winding as laid out; no layout where the wire is wider than
// the bobbin. A tapped winding's section is laid out a segment at a time, each
// part from a new layer: a part that goes on with the section past a tap
// continues it, with no interface between them.
struct WoundSection {
    Winding winding;
    long long turns;
    std::optional<LayerLayout> layout;
    std::size_t segment = 0; // into the figures' segments
    bool continues = false;
    long long from = 0; // the winding's whole turns wound before it
};

// A stretch of a winding between its ends and taps, wound of one wire: the
// wire by the winding's own rule for the most current the stretch carries.
struct WoundSegment {
    Winding winding;
    long long from, to;              // whole turns: winding 1's from its anode end, winding 2's from its common end
    double current;                  // A
    double computedDiameter;         // mm
    std::optional<double> impedance; // Ohm, winding 2's lowest whose tap uses the stretch
    Figure boughtDiameter;
    Figure overallDiameter;
};

// Winding 2's tap for one load: its whole turns from the common end.
struct SecondaryTap {
    double impedance; // Ohm
    long long turns;
    Formula formula;
};

// Where the screen grid's tap comes out of winding 1.
struct ScreenTap {
    long long fromSupply;                        // whole turns from the B+ end
    long long fromStart;                         // whole turns from the anode end, wound first
    double screenCurrent;                        // A
    std::optional<long long> section;            // among winding 1's sections, where it has more than one
    std::optional<long long> layer, turnInLayer; // within that section; none where it is not laid out
};

struct WoundWinding {
    Figure boughtDiameter;  // mm, the smallest R20 size not below the computed diameter
    Figure overallDiameter; // mm, in enamel, the largest the standard allows
    Figure turns;           // whole turns
    Figure turnsPerLayer;   // whole turns, the same in every section
    Figure layers;          // of all its sections
    Figure build;           // mm, of all its sections
    Figure meanTurn;        // mm
    Figure coldResistance;  // Ohm, at 20 degrees C, what an ohmmeter on the bench reads
    Figure resistance;      // Ohm, at the working temperature
};

// A rise of the response above the mid-band level before it falls.
struct ResponseRise {
    double gain;      // dB
    double frequency; // kHz
};

struct WoundFigures {
    Figure stack;         // mm, b = 100 S / a
    Figure windingLength; // mm, the bobbin's length less its cheeks and clearance
    PerWinding<WoundWinding> windings;
    // In the order they are wound; empty where the windings are not laid out.
    std::vector<WoundSection> sections;
    // Each winding's from the end it is wound from, winding 1's first; a
    // winding without taps is one segment of its own wire.
    std::vector<WoundSegment> segments;
    std::vector<SecondaryTap> secondaryTaps; // by impedance, page 1's load among them; empty without taps
    std::optional<ScreenTap> screenTap;
    Figure screenTapGiven; // a count of 1 unless the screen grid's tap or current is refused
    Figure jointHeight;    // mm, the wall, every section's build and the insulation between the windings
    Figure meanTurn;       // mm, of both windings together
    Figure drop1;          // V
    Figure reflectedLoad;
    Figure anodeLoadSeen; // Ohm
    Figure efficiency;    // per cent
    Figure copperLoss;    // dB, 0 or more
    Figure leakageInductance;
    Figure effectiveGap;              // mm, between adjacent layers of winding 1
    Figure layerCapacitance;          // pF, between two adjacent layers of winding 1
    Figure capacitance1;              // pF, winding 1's own, wound back and forth
    Figure highCutoffAlone;           // kHz, with the leakage alone
    Figure highCutoff;                // kHz, with the capacitance too
    Figure copperMass;                // kg, both windings of the wire bought
    Figure steelMass;                 // kg, the laminations' area 6a² times the steel in the stack, at 7,65 g/cm³
    std::optional<ResponseRise> rise; // with the high cutoff, where the response rises first
};

// The sections between the windings' interfaces, the parts a tap splits off
// not counted.
std::size_t InterfaceSections(const std::vector<WoundSection>& sections, std::optional<Winding> of = std::nullopt);

// bw = Lк − 2 × (δк + 2): the bobbin's length less its cheeks and clearance.
Formula WindingLengthFormula(const TransformerDesign& design);

WoundFigures WoundFiguresOf(const TransformerDesign& d, const CoreParameters& p, const WoundParameters& w);
