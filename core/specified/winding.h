#pragma once

#include <array>
#include <cstddef>

#include "transformer_design.h"

// The transformer's two windings: the anode winding first, then the load winding.
enum class Winding { First, Second };

inline constexpr std::array<Winding, 2> kWindings{Winding::First, Winding::Second};

// 1 or 2, as the builder's texts number the windings.
constexpr int WindingNumber(Winding winding)
{
    return winding == Winding::First ? 1 : 2;
}

// Both windings together, as the joint verdict judges them.
struct BothWindings {
    bool operator==(const BothWindings&) const = default;
};

// One value for each winding, reached by the winding itself.
template <typename T> struct PerWinding {
    std::array<T, 2> values{};

    constexpr T& operator[](Winding winding) { return values[Slot(winding)]; }
    constexpr const T& operator[](Winding winding) const { return values[Slot(winding)]; }
    bool operator==(const PerWinding&) const = default;

private:
    static constexpr std::size_t Slot(Winding winding) { return winding == Winding::First ? 0 : 1; }
};

// The figures of one winding, as the record holds them.
struct WindingFigures {
    double turns, wireDiameter, pitchFactor, turnsPerLayer, layers, buildHeight, insulationHeight;
};

constexpr WindingFigures FiguresOf(const TransformerDesign& d, Winding winding)
{
    if (winding == Winding::First)
        return {d.Turns1,  d.WireDiameter1, d.PitchFactor1,     d.TurnsPerLayer1,
                d.Layers1, d.BuildHeight1,  d.InsulationHeight1};
    return {d.Turns2,  d.WireDiameter2, d.PitchFactor2,     d.TurnsPerLayer2,
            d.Layers2, d.BuildHeight2,  d.InsulationHeight2};
}
