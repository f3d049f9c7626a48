#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "figure.h"
#include "transformer_design.h"

// What the builder tells about the core, the valve and the winding order, in
// the order the page asks for it.
enum class CoreEntry {
    TongueWidth,
    MagneticPathLength,
    Permeability,
    MaxFluxDensity,
    ValveResistance,
    InterWindingInsulation,
    Interfaces,
    GivenGap,
};

// The group of those entries in a saved design.
inline constexpr std::string_view kCorePageKey = "core";

// Why a figure is not formed: that entry of the core's page is missing.
constexpr EntryNeeded CoreNeeds(CoreEntry entry)
{
    return {kCorePageKey, static_cast<std::size_t>(entry)};
}

// Each is empty where the builder has not given it. A value out of its range
// (c below 0, k below 1, any other not above 0) counts as not given.
struct CoreParameters {
    std::optional<double> a;       // mm, width of the centre tongue
    std::optional<double> lm;      // mm, mean magnetic path length
    std::optional<double> muDelta; // incremental permeability of the assembled core, joints included
    std::optional<double> bmax;    // T, the peak flux density the steel allows
    std::optional<double> ri;      // Ohm, the valve's internal resistance
    std::optional<double> c;       // mm, insulation between the windings
    std::optional<int> k;          // interfaces between primary and secondary sections
    // mm, the total non-magnetic gap of a finished core, analysed in place of
    // a sized one; empty to size the gap.
    std::optional<double> givenGap;
    bool givenGapRefused = false; // then nothing that rests on the gap is formed
};

// Every figure in the unit its label shows. Each working value is a double as
// stored, and the figures after it are worked out from that double.
struct SingleEndedFigures {
    Figure stack;             // mm, b = 100 S / a
    Figure meanTurn1;         // mm
    Figure meanTurn2;         // mm
    Figure meanTurn;          // mm, of both windings together
    Figure resistance1;       // Ohm, cold copper at 20 degrees C
    Figure resistance2;       // Ohm
    Figure drop1;             // V, the DC drop of the anode current on winding 1
    Figure reflectedLoad;     // Ohm, (R2 + RL) / n^2
    Figure anodeLoadSeen;     // Ohm
    Figure efficiency;        // per cent
    Figure copperLoss;        // dB, 0 or more
    Figure acFlux;            // T, at the lowest frequency and full power
    Figure headroom;          // T, Bmax - B~: NoHeadroom when not above 0
    Figure neededGap;         // mm, the air length that alone holds B= at the headroom: mu0 w1 Ia / headroom
    Figure gap;               // mm, the needed gap, or the given one
    Figure spacer;            // mm
    Figure ironPath;          // mm, the air length the steel is worth to the audio swing: lm / muDelta
    Figure dcFlux;            // T, with the gap alone: an upper bound
    Figure peakFlux;          // T, B= + B~
    Figure inductance1;       // H
    Figure lowSideResistance; // Ohm, (ri + R1) in parallel with the reflected load
    Figure lowCutoff;         // Hz
    Figure windingLength;     // mm
    Figure leakageInductance; // mH
    Figure highCutoff;        // kHz
};

SingleEndedFigures SingleEndedFiguresOf(const TransformerDesign& design, const CoreParameters& parameters);
