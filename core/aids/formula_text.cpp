/*
 * Writes a formula out twice from one pattern, with symbols and with numbers, so that both lines
 * always agree in form. Fill does the substitution; the other functions join its two texts with a
 * name and a result.
 */
#include "formula_text.h"

#include <utility>

#include "figure_text.h"

namespace {

// The pattern with each "{}" replaced by the next operand, as its symbol or as
// its number.
std::string Fill(const Formula& formula, bool symbols, char separator)
{
    std::string out;
    std::size_t next = 0;
    const std::string_view pattern = formula.pattern;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // With operands a = 2 and b = -5, "{} × {}" becomes "a × b" or "2 × (-5)". A "{}" beyond
        // the last operand is copied as it stands.
        if (pattern.compare(i, 2, "{}") == 0 && next < formula.count) {
            const Operand& operand = formula.operands[next++];
            if (!operand.written.empty() && (!symbols || operand.symbol.empty()))
                out += operand.written;
            else if (symbols && !operand.symbol.empty())
                out += operand.symbol;
            else
                out += OperandText(operand.value, separator);
            // Skips the closing brace; the loop itself steps over the opening one.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

// Name, pattern and operand texts are kept as views, so they must outlive the formula. Operands
// past kMostOperands are left out.
Formula::Formula(std::string_view name_, std::string_view pattern_, std::initializer_list<Operand> operands_) :
    name(name_),
    pattern(pattern_)
{
    for (const Operand& operand : operands_)
        if (count < kMostOperands)
            operands[count++] = operand;
}

Working WorkingOf(const Formula& formula, std::string result, char separator)
{
    return {std::string(formula.name), Fill(formula, true, separator), Fill(formula, false, separator),
            std::move(result)};
}

std::string WorkingLine(const Working& working)
{
    std::string line;
    if (!working.name.empty())
        line = working.name + " = ";
    return line + working.formula + " = " + working.numbers + " = " + working.result;
}

std::string WorkingLine(const Formula& formula, std::string result, char separator)
{
    return WorkingLine(WorkingOf(formula, std::move(result), separator));
}

std::string FormulaLines(const Formula& formula, char separator)
{
    return Fill(formula, true, separator) + " = " + Fill(formula, false, separator);
}
