#pragma once

#include "core_parameters.h"
#include "figure.h"
#include "transformer_design.h"

struct WoundParameters;
struct WoundFigures;

// Every figure in the unit its label shows. Each working value is a double as
// stored, and the figures after it are worked out from that double.
struct SingleEndedFigures {
    Figure resistance1;   // Ohm, winding 1 as wound, at the working temperature
    Figure resistance2;   // Ohm
    Figure reflectedLoad; // Ohm, (R2 + RL) / n^2
    Figure acFlux;        // T, at the lowest frequency and full power
    Figure headroom;      // T, Bmax - B~: NoHeadroom when not above 0
    Figure ampereTurns;   // A, the quiescent current's ampere-turns that magnetise the core
    // mm, the gap that alone holds B= at the headroom, its field bulging round
    // it: F mu0 Iw / gap = headroom, stored no shorter than that
    Figure neededGap;
    Figure neededFringing;    // F at the needed gap
    Figure gap;               // mm, the needed gap, or the given one
    Figure fringing;          // F at the gap: the gap acts as gap / F
    Figure spacer;            // mm
    Figure ironPath;          // mm, the air length the steel is worth to the audio swing: lm / muDelta
    Figure dcFlux;            // T, F mu0 Iw / gap, the steel's own drop left out
    Figure peakFlux;          // T, B= + B~
    Figure inductance1;       // H
    Figure lowSideResistance; // Ohm, (ri + R1) in parallel with the reflected load
    Figure lowCutoff;         // Hz
    Figure steelMass;         // kg
};

// The copper is the windings' as wound (see WoundFiguresOf).
SingleEndedFigures SingleEndedFiguresOf(const TransformerDesign& design, const CoreParameters& parameters,
                                        const WoundParameters& wound);

// The same, from the windings as wound already worked out for these entries.
SingleEndedFigures SingleEndedFiguresWith(const TransformerDesign& design, const CoreParameters& parameters,
                                          const WoundFigures& wound);
