#include "enamelled_wire.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct EnamelledSize {
    double nominal, grade1, grade2; // mm
};

// IEC 60317-0-1, maximum overall diameters by grade. The Russian ПЭТВ-2 and
// ПЭВ-2 are taken as grade 2. Rows as gathered, each group under its source.
constexpr auto kSizes = std::to_array<EnamelledSize>({
    // OpenMagnetics/MAS data/wires.ndjson (IEC 60317 records); IS 13730-0-1 quality chart
    {0.100, 0.117, 0.125},
    {0.112, 0.130, 0.139},
    {0.125, 0.144, 0.154},
    {0.140, 0.160, 0.171},
    {0.160, 0.182, 0.194},
    {0.180, 0.204, 0.217},
    {0.200, 0.226, 0.239},
    {0.224, 0.252, 0.266},
    {0.250, 0.281, 0.297},
    {0.280, 0.312, 0.329},
    {0.315, 0.349, 0.367},
    {0.355, 0.392, 0.411},
    {0.400, 0.439, 0.459},
    {0.450, 0.491, 0.513},
    {0.500, 0.544, 0.566},
    // IEC 60317-0-1 as tabulated on avanticables.com diameter-swg and enameled-wires.com technical documentation 341
    {0.560, 0.606, 0.630},
    {0.630, 0.679, 0.704},
    {0.710, 0.762, 0.789},
    {0.800, 0.855, 0.884},
    {0.900, 0.959, 0.989},
    {1.000, 1.062, 1.094},
    {1.120, 1.184, 1.217},
    {1.250, 1.316, 1.349},
    {1.400, 1.468, 1.502},
    {1.600, 1.670, 1.706},
    {1.800, 1.872, 1.909},
    {2.000, 2.074, 2.112},
});

} // namespace

std::optional<double> EnamelledDiameter(double nominal, EnamelGrade grade)
{
    // The nominal sizes come from the same decimal literals as the R20
    // series; a small tolerance still finds them after arithmetic.
    const auto found = std::find_if(kSizes.begin(), kSizes.end(), [&](const EnamelledSize& size) {
        return std::fabs(size.nominal - nominal) <= size.nominal * 1e-9;
    });
    if (found == kSizes.end())
        return std::nullopt;
    return grade == EnamelGrade::One ? found->grade1 : found->grade2;
}
