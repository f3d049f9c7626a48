/*
 * Builds figures that hold either a value or the reason for its absence. Inputs are checked one by
 * one, the first failing one passes its reason on, and only a result within the normal double
 * range is stored. The formula is kept even when the value is missing.
 */
#include "figure_forms.h"

#include <cfloat>
#include <cmath>

Figure Missing(const Shortfall& why, const Formula& formula)
{
    return {std::nullopt, why, formula};
}

Figure Stored(const Extended& x, const Formula& formula)
{
    // Written as a negated range test so that zero, negatives and anything below DBL_MIN fail
    // together.
    if (!(x >= DBL_MIN && x <= DBL_MAX))
        return Missing(OutOfRange{}, formula);
    return {static_cast<double>(x), {}, formula};
}

Figure StoredOrZero(const Extended& x, const Formula& formula)
{
    if (x < DBL_MIN)
        return {0.0, {}, formula};
    return Stored(x, formula);
}

Figure Given(const std::optional<double>& entry, const EntryNeeded& which, bool zeroAllowed)
{
    if (!entry || !std::isfinite(*entry) || *entry < 0 || (*entry == 0 && !zeroAllowed))
        return Missing(which);
    return {*entry, {}, {}};
}

Figure Positive(double value, RecordValue which)
{
    if (!std::isfinite(value) || !(value > 0))
        return Missing(which);
    return {value, {}, {}};
}

Figure NotNegative(double value, RecordValue which)
{
    if (!std::isfinite(value) || value < 0)
        return Missing(which);
    return {value, {}, {}};
}

const Figure* FirstMissing(std::initializer_list<const Figure*> needs)
{
    for (const Figure* need : needs)
        if (!need->value)
            return need;
    return nullptr;
}
