#pragma once

#include <cfloat>
#include <cstdint>

// The arithmetic of the figures: a 64-bit significand, rounded to nearest with
// ties to even after every operation, and the exponent range of the x87
// extended format. Where long double is that format it is used as it is, at
// the hardware's speed; elsewhere a software type of the same format gives the
// same bits.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381 && !defined(OTCALC_PORTABLE_EXTENDED)
#define OTCALC_NATIVE_EXTENDED 1
#include <cmath>
#include <limits>
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::is_iec559);
#else
#include "portable_extended.h"
using Extended = PortableExtended;
#endif

// significand × 2^exponentOfTwo, exactly: any significand of 64 bits fits.
// Natively a constant expression, so that constants cost nothing at run time.
#ifdef OTCALC_NATIVE_EXTENDED
constexpr Extended ExactExtended(std::uint64_t significand, int exponentOfTwo)
{
    Extended x = significand;
    for (; exponentOfTwo > 0; --exponentOfTwo)
        x *= 2;
    for (; exponentOfTwo < 0; ++exponentOfTwo)
        x /= 2;
    return x;
}
#else
inline Extended ExactExtended(std::uint64_t significand, int exponentOfTwo)
{
    return ldexp(Extended(significand), exponentOfTwo);
}
#endif

inline Extended SquareRoot(Extended x)
{
    using std::sqrt;
    return sqrt(x);
}

inline Extended Log10(Extended x)
{
    using std::log10;
    return log10(x);
}

inline Extended NaturalLog(Extended x)
{
    using std::log;
    return log(x);
}

inline bool IsFinite(Extended x)
{
    using std::isfinite;
    return isfinite(x);
}
