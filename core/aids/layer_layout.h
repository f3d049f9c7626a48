#pragma once

#include <optional>
#include <vector>

#include "winding.h"

// Whole turns of wire as bought laid in layers across the bobbin: each layer
// as many whole turns as fit side by side at the wire's overall diameter and
// the lay factor, every layer full but the last, the interlayer insulation
// once between layers.
struct LayerLayout {
    long long turnsPerLayer;
    long long layers;
    long long lastLayer; // turns in the last layer, a full layer's where they come out even
    double build;        // mm: layers × kу × dиз + (layers − 1) × δиз
};

// None where a turn does not fit across the winding length ("провод шире
// каркаса"), where there are no turns, or a figure is not finite and above 0
// (the insulation: not below 0). Turns per layer are rounded down: a layer is
// never said to hold a turn it cannot.
std::optional<LayerLayout> LayOutLayers(long long turns, double overallDiameter, double windingLength, double layFactor,
                                        double interlayerInsulation);

// A section of a winding, as wound from the bobbin outwards.
struct WindingSection {
    Winding winding;
    long long turns;
    bool operator==(const WindingSection&) const = default;
};

// The k + 1 sections of k interfaces between the windings, alternating from
// winding 1, each winding's whole turns shared among its sections as evenly
// as they go, the first sections taking the remainder. None for k below 1 or
// a winding without turns.
std::vector<WindingSection> SectionsOf(long long turns1, long long turns2, int interfaces);
