#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cstdint>

// The x87 extended format in software: 64-bit significand, 15-bit exponent,
// every operation correctly rounded, ties to even. Boost's type does the work;
// this wraps it to mend the one case where it rounds the wrong way.
class PortableExtended {
public:
    using Number = boost::multiprecision::cpp_bin_float_double_extended;

    PortableExtended() = default;
    // Implicit like the built-in types': doubles and small integers mix in freely.
    PortableExtended(double x) : n_(x) {}             // NOLINT(google-explicit-constructor)
    PortableExtended(int x) : n_(x) {}                // NOLINT(google-explicit-constructor)
    PortableExtended(std::uint64_t x) : n_(x) {}      // NOLINT(google-explicit-constructor)
    explicit PortableExtended(long double x) : n_(x) {}
    explicit PortableExtended(const Number& n) : n_(n) {}

    explicit operator double() const { return n_.convert_to<double>(); }
    explicit operator long double() const { return n_.convert_to<long double>(); }

    friend PortableExtended operator+(const PortableExtended& a, const PortableExtended& b) { return Sum(a.n_, b.n_); }
    friend PortableExtended operator-(const PortableExtended& a, const PortableExtended& b) { return Sum(a.n_, -b.n_); }
    friend PortableExtended operator*(const PortableExtended& a, const PortableExtended& b)
    {
        return PortableExtended(a.n_ * b.n_);
    }
    friend PortableExtended operator/(const PortableExtended& a, const PortableExtended& b)
    {
        return PortableExtended(a.n_ / b.n_);
    }
    PortableExtended operator-() const { return PortableExtended(-n_); }

    friend bool operator==(const PortableExtended& a, const PortableExtended& b) { return a.n_ == b.n_; }
    friend bool operator<(const PortableExtended& a, const PortableExtended& b) { return a.n_ < b.n_; }
    friend bool operator>(const PortableExtended& a, const PortableExtended& b) { return a.n_ > b.n_; }
    friend bool operator<=(const PortableExtended& a, const PortableExtended& b) { return a.n_ <= b.n_; }
    friend bool operator>=(const PortableExtended& a, const PortableExtended& b) { return a.n_ >= b.n_; }

    friend PortableExtended sqrt(const PortableExtended& x) { return PortableExtended(boost::multiprecision::sqrt(x.n_)); }
    friend PortableExtended log10(const PortableExtended& x)
    {
        return PortableExtended(boost::multiprecision::log10(x.n_));
    }
    friend PortableExtended ldexp(const PortableExtended& x, int exponent)
    {
        return PortableExtended(boost::multiprecision::ldexp(x.n_, exponent));
    }
    friend PortableExtended abs(const PortableExtended& x) { return PortableExtended(boost::multiprecision::abs(x.n_)); }
    friend bool isfinite(const PortableExtended& x) { return boost::multiprecision::isfinite(x.n_); }

private:
    static PortableExtended Sum(const Number& a, const Number& b);

    Number n_;
};

// Boost 1.74 gets a difference wrong when the smaller operand's leading bit
// lies 65 places below the larger one's: the result must be the larger
// operand, or for a power of two its lower neighbour, rounded to nearest.
inline PortableExtended PortableExtended::Sum(const Number& a, const Number& b)
{
    if (a.is_zero() || b.is_zero() || !boost::multiprecision::isfinite(a) || !boost::multiprecision::isfinite(b)
        || a.sign() == b.sign())
        return PortableExtended(a + b);
    const bool aLarger = a.backend().exponent() > b.backend().exponent();
    const Number& large = aLarger ? a : b;
    const Number& small = aLarger ? b : a;
    const int gap = large.backend().exponent() - small.backend().exponent();
    if (gap < 65)
        return PortableExtended(a + b);
    const Number half = boost::multiprecision::ldexp(Number(1), large.backend().exponent() - 65);
    const bool powerOfTwo = boost::multiprecision::ldexp(Number(1), large.backend().exponent()) == abs(large);
    if (!powerOfTwo || gap > 65 || abs(small) == half)
        return PortableExtended(large);
    // Nearer to the value below the power of two than to the power itself.
    return PortableExtended(large - boost::multiprecision::ldexp(large < 0 ? Number(-1) : Number(1),
                                                               large.backend().exponent() - 64));
}
