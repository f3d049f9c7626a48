#pragma once

#include <QString>
#include <array>
#include <string_view>

#include "core_page.h"

// A design as its entry fields hold it: every text exactly as typed, and the
// decimal symbol the window read them with.
struct DesignTexts {
    QString decimalSymbol;
    std::array<QString, 10> entries;           // page "Расчет", in row order
    std::array<QString, kCoreEntryCount> core; // page "Магнитопровод", in the order of kCoreEntryRows
    bool operator==(const DesignTexts&) const = default;
};

// The names of the entries of page "Расчет" in a saved design, in row order:
// those of the record's members they fill.
inline constexpr std::array<std::string_view, 10> kEntryKeys{
    "OutputPower",  "LoadResistance", "AnodeLoadResistance", "CoreArea",        "LowestFrequency",
    "AnodeCurrent", "BobbinLength",   "BobbinWall",          "LayerInsulation", "WindowHeight",
};

// Why bytes or a file could not be read as a design, or a design not saved,
// in words for the user.
struct FileProblem {
    QString reason;
    bool operator==(const FileProblem&) const = default;
};
