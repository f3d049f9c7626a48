#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "extended.h"
#include "figure.h"

// How a figure is formed: from the figures it needs, each checked in turn, and
// its arithmetic in the extended format, stored as a double once.

Figure Missing(const Shortfall& why, const Formula& formula = {});

// Beyond the double range or not above 0: out of range.
Figure Stored(const Extended& x, const Formula& formula = {});

// Below the smallest double: 0.
Figure StoredOrZero(const Extended& x, const Formula& formula);

// An entry that must be given, finite and above 0 (or 0 where zeroAllowed).
Figure Given(const std::optional<double>& entry, const EntryNeeded& which, bool zeroAllowed = false);

Figure Positive(double value, RecordValue which);
Figure NotNegative(double value, RecordValue which);

const Figure* FirstMissing(std::initializer_list<const Figure*> needs);

template <typename Arithmetic>
Figure Form(std::initializer_list<const Figure*> needs, const Formula& formula, Arithmetic arithmetic)
{
    if (const Figure* missing = FirstMissing(needs))
        return Missing(missing->shortfall, formula);
    return Stored(arithmetic(), formula);
}

inline Extended X(const Figure& figure)
{
    return *figure.value;
}

// A figure in a formula: its symbol and its value, 0 while it is not formed
// (the formula is then not shown).
inline Operand Of(std::string_view symbol, const Figure& figure)
{
    return {symbol, figure.value.value_or(0)};
}
