#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// A value in a formula: its symbol, and its number. A constant has no symbol
// and is written as its number; a few constants are written as their own text
// ("4π·10⁻⁷") in both lines.
struct Operand {
    std::string_view symbol;
    double value = 0;
    std::string_view written; // when not empty, stands for the value in both lines

    constexpr Operand() = default;
    constexpr Operand(std::string_view symbol_, double value_) : symbol(symbol_), value(value_) {}
    constexpr Operand(std::string_view symbol_, std::string_view written_) : symbol(symbol_), written(written_) {}
};

constexpr Operand Constant(double value)
{
    return {{}, value};
}

// How a figure is worked out: its name, the pattern in which each "{}" stands
// for the next operand, and the operands. Kept with the arithmetic it
// describes, and written out in the user's decimal symbol only when shown.
struct Formula {
    static constexpr std::size_t kMostOperands = 10;

    std::string_view name; // "w1"; empty where the working names no result
    std::string_view pattern;
    std::array<Operand, kMostOperands> operands{};
    std::size_t count = 0;

    Formula() = default;
    Formula(std::string_view name_, std::string_view pattern_, std::initializer_list<Operand> operands_);
};

// How a figure was worked out, so that the builder need not take it on trust:
// the formula in symbols, the same formula with this calculation's numbers, and
// the result, each number as the result labels write it.
struct Working {
    std::string name;    // "w1"; empty where the working names no result
    std::string formula; // "Uа ÷ (f × S) × 3000"
    std::string numbers; // "223,606797749979 ÷ (30 × 10) × 3000"
    std::string result;  // "2236,06797749979"
};

Working WorkingOf(const Formula& formula, std::string result, char decimalSeparator);

// "w1 = Uа ÷ (f × S) × 3000 = 223,6… ÷ (30 × 10) × 3000 = 2236,06797749979"
std::string WorkingLine(const Working& working);

// WorkingLine of the formula with the result as given.
std::string WorkingLine(const Formula& formula, std::string result, char decimalSeparator);

// "Uа ÷ (f × S) × 3000 = 223,6… ÷ (30 × 10) × 3000", without name or result.
std::string FormulaLines(const Formula& formula, char decimalSeparator);
