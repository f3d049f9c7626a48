#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "calculation_entries.h"
#include "page_declaration.h"

// A design takes well under a kilobyte; anything larger is refused unread.
inline constexpr std::size_t kDesignFileLimit = std::size_t{1024} * 1024;
// The most characters an entry field holds, counted as the field counts them:
// in UTF-16 code units, so a character beyond the Basic Multilingual Plane
// takes two. A design with a longer text is refused, naming the entry.
inline constexpr std::size_t kLongestEntryText = 32767;

// Each declared page by its key, with an empty text for each of its entry rows.
DesignEntryTexts EmptyDesignPages();

// A design as its entry fields hold it: every text exactly as typed, in
// UTF-8, and the decimal symbol the texts were read with.
struct DesignFileTexts {
    std::string decimalSymbol;
    std::array<std::string, kCalculationEntries.size()> entries; // page "Расчет", in row order
    // Every declared page by its key; the writer passes over any other.
    DesignEntryTexts pages = EmptyDesignPages();
    bool operator==(const DesignFileTexts&) const = default;
};

// Why bytes could not be read as a design, in words for the user.
struct DesignFileProblem {
    std::string reason;
    bool operator==(const DesignFileProblem&) const = default;
};

// UTF-8 JSON, its keys always in the same order, so that saved designs
// compare line by line: format, version, decimalSymbol, then the entries of
// page 1 under "entries" and of each declared page under its key. A byte
// sequence that is not UTF-8 is written as U+FFFD, so the file always opens.
std::string WriteDesignFile(const DesignFileTexts& texts);

// The texts of a design in that format. A key left out reads as an empty text
// and a key not known is passed over; anything else that does not fit the
// format refuses the whole, and so does a text longer than an entry field holds.
std::variant<DesignFileTexts, DesignFileProblem> ReadDesignFile(std::string_view bytes);
