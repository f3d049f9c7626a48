/*
 * Turns a lamination and a stack into the numbers and texts that the pages' entries take. FillOf
 * does the rounding of the filled values, so a calculation made from a CoreFill uses the same
 * numbers as the entries filled from it. FilledEntries and UsualStackText write out its values,
 * and the remaining functions name a core for the user.
 */
#include "core_choice.h"

#include <cmath>

#include "calculation_entries.h"
#include "core_parameters.h"
#include "number_text.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// To so many decimals, as the nearest double to the decimal written: a whole
// number over a power of ten is rounded once, and so reads back from its text
// exactly.
double RoundedTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

// EI-100 at a stack of 38.1 mm with a factor of 1 gives 25.4 × 38.1 ÷ 100 = 9.677 cm², a bobbin of
// 37.1 mm and a path of 141.5 mm.
CoreFill FillOf(const Lamination& l, double stack, double stackingFactor)
{
    // Rounded before the area is worked out, so the area follows the stack as shown: 1.25 × 28.57
    // = 35.7125 mm counts as 35.71.
    const double b = RoundedTo(stack, 2);
    // The effective path of this shape by IEC 60205; the centre line would give 6a.
    return {RoundedTo(l.a * b * stackingFactor / 100, 3),
            l.c,
            RoundedTo(l.h - 1, 2),
            kTypicalBobbinWall,
            l.a,
            RoundedTo((4 + kPi / 2) * l.a, 1),
            b};
}

std::vector<FilledEntry> FilledEntries(const CoreFill& fill, char separator)
{
    const auto text = [&](double value) { return NumberToDisplayText(value, separator); };
    return {
        {kCalculationPageKey, "CoreArea", text(fill.coreArea)},
        {kCalculationPageKey, "BobbinLength", text(fill.bobbinLength)},
        {kCalculationPageKey, "BobbinWall", text(fill.bobbinWall)},
        {kCalculationPageKey, "WindowHeight", text(fill.windowHeight)},
        {kCorePageKey, "TongueWidth", text(fill.tongue)},
        {kCorePageKey, "Stack", text(fill.stack)},
        {kCorePageKey, "MagneticPathLength", text(fill.path)},
    };
}

// One decimal is for the name only: 31.75 mm reads as 31,8 here but stays 31,75 in the entry.
std::string CoreStackName(const Lamination& lamination, double stack, char separator)
{
    return std::string(lamination.name) + ", набор " + NumberToDisplayText(RoundedTo(stack, 1), separator) + " мм";
}

std::string FilledFromNotice(const Lamination& lamination, double stack, char separator)
{
    return "Заполнено по сердечнику " + CoreStackName(lamination, stack, separator);
}

std::string WindowText(const Lamination& l, char separator)
{
    return NumberToDisplayText(l.c, separator) + " × " + NumberToDisplayText(l.h, separator);
}

std::string LaminationWords(const Lamination& l, char separator)
{
    return std::string(l.name) + ": a " + NumberToDisplayText(l.a, separator) + " мм, окно " + WindowText(l, separator)
           + " мм";
}

std::string UsualStackText(const Lamination& l, double times, char separator)
{
    // The multiples are exact in binary, so comparing with 1 is reliable.
    const std::string multiple = times == 1 ? std::string("a") : NumberToDisplayText(times, separator) + "a";
    // Only the stack is read from the fill, and the stacking factor does not affect it, so 1 will
    // do.
    return multiple + " = " + NumberToDisplayText(FillOf(l, times * l.a, 1).stack, separator) + " мм";
}
