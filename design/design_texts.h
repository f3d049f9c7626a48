#pragma once

#include <QString>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_entries.h"

// The texts of each declared page's entries, by the page's key, each in the
// order of its entry rows; every page is there, its texts empty at first.
using PageTexts = std::map<std::string, std::vector<QString>, std::less<>>;

PageTexts EmptyPageTexts();

// A design as its entry fields hold it: every text exactly as typed, and the
// decimal symbol the window read them with.
struct DesignTexts {
    QString decimalSymbol;
    std::array<QString, kCalculationEntries.size()> entries; // page "Расчет", in row order
    PageTexts pages = EmptyPageTexts();
    bool operator==(const DesignTexts&) const = default;
};

struct PageDeclaration;

// A page's texts, one for each of its entries, empty where the design has none.
std::vector<QString> TextsOfPage(const DesignTexts& texts, const PageDeclaration& page);

// Why bytes or a file could not be read as a design, or a design not saved,
// in words for the user.
struct FileProblem {
    QString reason;
    bool operator==(const FileProblem&) const = default;
};
