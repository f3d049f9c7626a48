#pragma once

#include <cstdint>
#include <random>

#include "transformer_design.h"

// Numbers drawn from a seeded engine alike on every platform: the engines are
// specified to the bit, the standard's distributions are not, so these use
// only the engine's words and exactly rounded arithmetic.
class RandomDraws {
public:
    explicit RandomDraws(std::uint64_t seed) : engine_(seed) {}

    // Uniform in [low, high).
    double Between(double low, double high)
    {
        return low + (high - low) * (static_cast<double>(engine_() >> 11) * 0x1p-53);
    }

    // Uniform in [0, count); the bias of a remainder is of no account here.
    std::uint64_t Below(std::uint64_t count) { return engine_() % count; }

    // True about once in `times` draws.
    bool OneIn(std::uint64_t times) { return Below(times) == 0; }

private:
    std::mt19937_64 engine_;
};

// Page 1's entries of a design a builder might make: a few watts into 4, 8 or
// 16 Ω from a valve of a few kΩ, on a core of a few cm².
inline TransformerDesign RandomEntries(RandomDraws& draw, int index)
{
    const double loads[] = {4, 8, 16};
    TransformerDesign e;
    e.OutputPower = draw.Between(1, 30);
    e.LoadResistance = loads[index % 3];
    e.AnodeLoadResistance = draw.Between(1500, 10000);
    e.CoreArea = draw.Between(4, 25);
    e.LowestFrequency = draw.Between(20, 60);
    e.AnodeCurrent = draw.Between(0.02, 0.15);
    e.BobbinLength = draw.Between(30, 90);
    e.BobbinWall = draw.Between(0.5, 2.5);
    e.LayerInsulation = draw.Between(0, 0.1);
    e.WindowHeight = draw.Between(8, 30);
    return e;
}
