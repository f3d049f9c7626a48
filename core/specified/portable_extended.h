#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cstdint>

// The x87 extended format in software: 64-bit significand, 15-bit exponent,
// every operation correctly rounded, ties to even. Boost's type does the
// arithmetic; this wraps it to mend the one case where it rounds the wrong
// way, and takes over the steps it makes slow: the conversions from and to
// double, which every field read and every store costs, and the square root;
// its logarithm is worked as the x87 works it.
class PortableExtended {
public:
    using Number = boost::multiprecision::cpp_bin_float_double_extended;

    PortableExtended() = default;
    // Implicit like the built-in types': doubles and small integers mix in freely.
    PortableExtended(double x) : n_(FromDouble(x)) {} // NOLINT(google-explicit-constructor)
    PortableExtended(int x) : n_(x) {}                // NOLINT(google-explicit-constructor)
    PortableExtended(std::uint64_t x) : n_(x) {}      // NOLINT(google-explicit-constructor)
    explicit PortableExtended(long double x) : n_(x) {}
    explicit PortableExtended(const Number& n) : n_(n) {}

    explicit operator double() const { return ToDouble(n_); }
    explicit operator long double() const { return n_.convert_to<long double>(); }

    friend PortableExtended operator+(const PortableExtended& a, const PortableExtended& b)
    {
        return PortableExtended(Sum(a.n_, b.n_));
    }
    friend PortableExtended operator-(const PortableExtended& a, const PortableExtended& b)
    {
        return PortableExtended(Sum(a.n_, -b.n_));
    }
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

    friend PortableExtended sqrt(const PortableExtended& x) { return PortableExtended(SquareRoot(x.n_)); }
    friend PortableExtended log10(const PortableExtended& x) { return PortableExtended(Log10(x.n_)); }
    friend PortableExtended log(const PortableExtended& x) { return PortableExtended(Log(x.n_)); }
    friend PortableExtended ldexp(const PortableExtended& x, int exponent)
    {
        return PortableExtended(boost::multiprecision::ldexp(x.n_, exponent));
    }
    friend PortableExtended abs(const PortableExtended& x)
    {
        return PortableExtended(boost::multiprecision::abs(x.n_));
    }
    friend bool isfinite(const PortableExtended& x) { return boost::multiprecision::isfinite(x.n_); }

private:
    static Number FromDouble(double x);
    static double ToDouble(const Number& n);
    static Number Sum(const Number& a, const Number& b);
    static Number SquareRoot(const Number& x);
    static Number Log10(const Number& x);
    static Number Log(const Number& x);

    Number n_;
};
