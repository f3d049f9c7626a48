#include "layer_layout.h"

#include <cmath>

#include "extended.h"

namespace {

bool Positive(double value)
{
    return std::isfinite(value) && value > 0;
}

// A count of turns or layers, exact up to 2^53, far beyond any winding.
Extended Count(long long n)
{
    return static_cast<double>(n);
}

} // namespace

std::optional<LayerLayout> LayOutLayers(long long turns, double overallDiameter, double windingLength, double layFactor,
                                        double interlayerInsulation)
{
    if (turns <= 0 || !Positive(overallDiameter) || !Positive(windingLength) || !Positive(layFactor)
        || !std::isfinite(interlayerInsulation) || interlayerInsulation < 0)
        return std::nullopt;
    const Extended pitch = static_cast<Extended>(layFactor) * overallDiameter;
    const Extended length = windingLength;
    // The whole turns that lie within the length, counted against the
    // extended product itself, so that rounding never adds a turn.
    const double estimate = static_cast<double>(length / pitch);
    long long perLayer = estimate >= static_cast<double>(turns) ? turns : static_cast<long long>(estimate);
    while (perLayer > 0 && Count(perLayer) * pitch > length)
        --perLayer;
    while (perLayer < turns && Count(perLayer + 1) * pitch <= length)
        ++perLayer;
    if (perLayer < 1)
        return std::nullopt;
    const long long layers = (turns + perLayer - 1) / perLayer;
    const long long last = turns - (layers - 1) * perLayer;
    const Extended build = Count(layers) * pitch + Count(layers - 1) * interlayerInsulation;
    return LayerLayout{perLayer, layers, last, static_cast<double>(build)};
}

std::vector<WindingSection> SectionsOf(long long turns1, long long turns2, int interfaces)
{
    if (interfaces < 1 || turns1 <= 0 || turns2 <= 0)
        return {};
    const int count = interfaces + 1;
    // Winding 1 opens and, with an odd count, closes the order.
    const PerWinding<long long> sections{{(count + 1) / 2, count / 2}};
    const PerWinding<long long> turns{{turns1, turns2}};
    PerWinding<long long> taken{};
    std::vector<WindingSection> order;
    for (int i = 0; i < count; ++i) {
        const Winding winding = i % 2 == 0 ? Winding::First : Winding::Second;
        const long long share = turns[winding] / sections[winding];
        const long long remainder = turns[winding] % sections[winding];
        order.push_back({winding, share + (taken[winding] < remainder ? 1 : 0)});
        ++taken[winding];
    }
    return order;
}
