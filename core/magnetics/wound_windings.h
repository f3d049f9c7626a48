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
enum class WindingEntry { EnamelGrade, LayFactor, WorkingTemperature };

// The group of those entries in a saved design.
inline constexpr std::string_view kWindingPageKey = "winding";

// The value each entry takes while it is left empty: the thicker enamel, tidy
// machine layers, and a transformer warm in work.
inline constexpr double kDefaultEnamelGrade = 2;
inline constexpr double kDefaultLayFactor = 1.05;
inline constexpr double kDefaultWorkingTemperature = 70; // degrees C

constexpr EntryNeeded WindingNeeds(WindingEntry entry)
{
    return {kWindingPageKey, static_cast<std::size_t>(entry)};
}

// Each entry as given, its default while empty, none when it is refused.
struct WoundParameters {
    std::optional<double> enamelGrade = kDefaultEnamelGrade;
    std::optional<double> layFactor = kDefaultLayFactor;
    std::optional<double> temperature = kDefaultWorkingTemperature;
};

// A section of a winding as laid out; no layout where the wire is wider than
// the bobbin.
struct WoundSection {
    Winding winding;
    long long turns;
    std::optional<LayerLayout> layout;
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
    Figure jointHeight; // mm, the wall, every section's build and the insulation between the windings
    Figure meanTurn;    // mm, of both windings together
    Figure drop1;       // V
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

// bw = Lк − 2 × (δк + 2): the bobbin's length less its cheeks and clearance.
Formula WindingLengthFormula(const TransformerDesign& design);

WoundFigures WoundFiguresOf(const TransformerDesign& d, const CoreParameters& p, const WoundParameters& w);
