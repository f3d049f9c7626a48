#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core_parameters.h"
#include "ei_laminations.h"

// A catalogue core at a stack, as the entries of the pages take it.

// A typical bobbin's cheek and wall, mm.
inline constexpr double kTypicalBobbinWall = 1;

// The stacks a core is usually built to, as multiples of its tongue.
inline constexpr std::array<double, 4> kUsualStacks{1, 1.25, 1.5, 2};

// What a core fills in, each value as its entry's text holds it.
struct CoreFill {
    double coreArea;     // cm², a × b × kc ÷ 100, to 0,001 cm²
    double windowHeight; // mm, c: the room across the winding build
    double bobbinLength; // mm, h − 1
    double bobbinWall;   // mm
    double tongue;       // mm, a
    double path;         // mm, (4 + π ÷ 2) × a, to 0,1 mm
    double stack;        // mm, b, to 0,01 mm
};

CoreFill FillOf(const Lamination& lamination, double stack, double stackingFactor);

// An entry a core fills in: its page's key, its key, and the text as typed.
struct FilledEntry {
    std::string_view page;
    std::string_view entry;
    std::string text;
    bool operator==(const FilledEntry&) const = default;
};

std::vector<FilledEntry> FilledEntries(const CoreFill& fill, char decimalSeparator);

// "EI-100, набор 38,1 мм"
std::string CoreStackName(const Lamination& lamination, double stack, char decimalSeparator);

// The line above the core's page while its entries are as a catalogue core
// filled them: "Заполнено по сердечнику EI-100, набор 38,1 мм".
std::string FilledFromNotice(const Lamination& lamination, double stack, char decimalSeparator);

// "12,7 × 38,1": the window, c across the build by h along the bobbin, mm.
std::string WindowText(const Lamination& lamination, char decimalSeparator);

// "EI-100: a 25,4 мм, окно 12,7 × 38,1 мм", what a screen reader says of a row.
std::string LaminationWords(const Lamination& lamination, char decimalSeparator);

// "a = 25,4 мм", "1,25a = 31,75 мм": a usual stack and the stack it fills in.
std::string UsualStackText(const Lamination& lamination, double times, char decimalSeparator);
