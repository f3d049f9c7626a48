#include "portable_extended.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using Number = PortableExtended::Number;
using Backend = Number::backend_type;

constexpr int kBits = 64;

bool IsSpecial(const Backend& b)
{
    return b.exponent() > Backend::max_exponent; // zero, infinite or not a number
}

std::uint64_t Significand(const Backend& b)
{
    const auto* limbs = b.bits().limbs();
    if constexpr (sizeof(*limbs) >= sizeof(std::uint64_t))
        return static_cast<std::uint64_t>(limbs[0]);
    else
        return static_cast<std::uint64_t>(limbs[0]) | static_cast<std::uint64_t>(limbs[1]) << 32;
}

// significand (leading bit set) × 2^(exponent - 63)
Number Make(bool negative, std::uint64_t significand, int exponent)
{
    Number n;
    n.backend().bits() = static_cast<boost::ulong_long_type>(significand);
    n.backend().exponent() = static_cast<Backend::exponent_type>(exponent);
    n.backend().sign() = negative;
    return n;
}

} // namespace

Number PortableExtended::FromDouble(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = bits >> 63 != 0;
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF || (biased == 0 && fraction == 0))
        return Number(x);
    if (biased == 0) {
        const int lead = 63 - std::countl_zero(fraction);
        return Make(negative, fraction << (63 - lead), lead - 1074);
    }
    return Make(negative, (fraction | std::uint64_t{1} << 52) << 11, biased - 1023);
}

double PortableExtended::ToDouble(const Number& n)
{
    const Backend& b = n.backend();
    if (IsSpecial(b))
        return n.convert_to<double>();
    const int exponent = b.exponent();
    if (exponent > 1023)
        return b.sign() ? -HUGE_VAL : HUGE_VAL;
    // Bits below a double's last place, more of them for a subnormal result.
    const int dropped = exponent >= -1022 ? kBits - 53 : kBits - 53 + (-1022 - exponent);
    if (dropped > kBits)
        return b.sign() ? -0.0 : 0.0;
    const std::uint64_t significand = Significand(b);
    std::uint64_t kept = dropped == kBits ? 0 : significand >> dropped;
    const std::uint64_t rest = dropped == kBits ? significand : significand & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0))
        ++kept;
    // Exact: at most 54 bits, scaled into the double range or to infinity.
    const double magnitude = std::ldexp(static_cast<double>(kept), exponent - (kBits - 1) + dropped);
    return b.sign() ? -magnitude : magnitude;
}

// Boost 1.74 gets a difference wrong when the smaller operand's leading bit
// lies 65 places below the larger one's: the result must be the larger
// operand, or for a power of two its lower neighbour, rounded to nearest.
Number PortableExtended::Sum(const Number& a, const Number& b)
{
    if (IsSpecial(a.backend()) || IsSpecial(b.backend()) || a.backend().sign() == b.backend().sign())
        return a + b;
    const bool aLarger = a.backend().exponent() > b.backend().exponent();
    const Number& large = aLarger ? a : b;
    const Number& small = aLarger ? b : a;
    const int exponent = large.backend().exponent();
    const int gap = exponent - small.backend().exponent();
    if (gap < 65)
        return a + b;
    const bool powerOfTwo = Significand(large.backend()) == std::uint64_t{1} << 63;
    const bool half = Significand(small.backend()) == std::uint64_t{1} << 63 && gap == 65;
    if (!powerOfTwo || gap > 65 || half)
        return large;
    // Nearer to the value below the power of two than to the power itself.
    return Make(large.backend().sign(), ~std::uint64_t{0}, exponent - 1);
}

using Wide =
    boost::multiprecision::number<boost::multiprecision::cpp_bin_float<128, boost::multiprecision::digit_base_2>,
                                  boost::multiprecision::et_off>;

// ln((1 + s) / (1 - s)) = 2 × (s + s³/3 + s⁵/5 + …), for |s| up to 1/3, to
// the type's precision.
Wide LnOfRatio(const Wide& s)
{
    const Wide square = s * s;
    const Wide enough = ldexp(Wide(1), -130);
    Wide power = s;
    Wide sum = 0;
    for (int n = 1; abs(power) > enough * abs(sum); n += 2) {
        sum += power / n;
        power *= square;
    }
    return 2 * sum;
}

// The x87 takes log10(x) as log10(2) × log2(x), and ln(x) as ln(2) × log2(x):
// the constant rounded to 64 bits as the processor holds it, the product
// rounded once. Worked out wider here and rounded at the end, it differs from
// the hardware's last bit only where the hardware's own working is not exact;
// Boost's own log10 differed for most arguments.
namespace {

Number LogTimes(const Number& x, std::uint64_t constantSignificand, int constantExponent)
{
    const Backend& b = x.backend();
    if (b.exponent() == Backend::exponent_zero)
        return -std::numeric_limits<Number>::infinity();
    if (b.exponent() == Backend::exponent_nan || b.sign())
        return std::numeric_limits<Number>::quiet_NaN();
    if (b.exponent() == Backend::exponent_infinity)
        return x;
    // x = m × 2^e with m within a factor √2 of 1: ln m = ln((1 + s) / (1 - s)).
    Wide m(Make(false, Significand(b), 0));
    int e = b.exponent();
    if (Significand(b) > 0xB504F333F9DE6484) {
        m /= 2;
        ++e;
    }
    static const Wide kLnOf2 = LnOfRatio(Wide(1) / 3);
    const Wide log2 = e + LnOfRatio((m - 1) / (m + 1)) / kLnOf2;
    return Number(Wide(Make(false, constantSignificand, constantExponent)) * log2);
}

} // namespace

Number PortableExtended::Log10(const Number& x)
{
    return LogTimes(x, 0x9A209A84FBCFF799, -2);
}

Number PortableExtended::Log(const Number& x)
{
    return LogTimes(x, 0xB17217F7D1CF79AC, -1);
}

Number PortableExtended::SquareRoot(const Number& x)
{
#ifdef __SIZEOF_INT128__
    const Backend& b = x.backend();
    if (IsSpecial(b) || b.sign())
        return boost::multiprecision::sqrt(x);
    // x = m × 2^(e - 63) = w × 2^(2k) with w = m × 2^64 or m × 2^63, whose
    // root has exactly 64 bits.
    const int exponent = b.exponent();
    const int shift = (exponent - 63) % 2 == 0 ? 64 : 63;
    const unsigned __int128 wide = static_cast<unsigned __int128>(Significand(b)) << shift;
    const int k = (exponent - 63 - shift) / 2;
    // A double's root is off by up to about a thousand units; one Newton step
    // brings it within one, from above, and the exact integer root follows.
    const auto estimate = static_cast<unsigned __int128>(std::sqrt(static_cast<double>(wide)));
    const unsigned __int128 newton = (estimate + wide / estimate) / 2;
    std::uint64_t root = newton > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(newton);
    const auto square = [](std::uint64_t r) { return static_cast<unsigned __int128>(r) * r; };
    while (square(root) > wide)
        --root;
    while (wide - square(root) >= 2 * static_cast<unsigned __int128>(root) + 1)
        ++root;
    // Rounded to nearest: above root + 1/2 exactly when the remainder exceeds
    // the root; an exact half is impossible.
    if (wide - square(root) > root)
        ++root;
    return Make(false, root, k + 63);
#else
    return boost::multiprecision::sqrt(x);
#endif
}
