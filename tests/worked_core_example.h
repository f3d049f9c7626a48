#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core_page.h"
#include "entry_reading.h"
#include "number_text.h"
#include "page_declaration.h"

// The declared pages' side of the worked example, apart from its first page,
// so that only what reads these pages is built again when one of them changes.

// A page's row by its enum: the page declares its rows in the enum's order.
template <typename Row> constexpr std::size_t RowOf(Row row)
{
    return static_cast<std::size_t>(row);
}

// The page of the core filled in for the worked example, as a user types it,
// one text for each of the page's entry rows: a 25 mm tongue, a 150 mm path,
// μΔ 1000, 1.2 T, a 1500 Ω valve and 0.1 mm between the windings at one
// interface, and the steel taken as filling the stack. The gap and the stack
// are left empty, the gap to be sized and the stack to be worked from the area.
inline std::vector<std::string> WorkedCoreTexts(char decimalSeparator)
{
    const struct {
        CoreEntry entry;
        double value;
    } given[] = {
        {CoreEntry::TongueWidth, 25},
        {CoreEntry::MagneticPathLength, 150},
        {CoreEntry::Permeability, 1000},
        {CoreEntry::MaxFluxDensity, 1.2},
        {CoreEntry::ValveResistance, 1500},
        {CoreEntry::InterWindingInsulation, 0.1},
        {CoreEntry::Interfaces, 1},
        // Solid steel, as the worked example was first worked by hand.
        {CoreEntry::StackingFactor, 1},
    };
    std::vector<std::string> texts(kCorePage.entries.size());
    for (const auto& g : given)
        texts[RowOf(g.entry)] = NumberToDisplayText(g.value, decimalSeparator);
    return texts;
}

// The texts of every page: those given, and for any page not given, each
// entry's placeholder (empty where it has none), as a user who fills in only
// what the page asks for.
inline DesignEntryTexts WithPlaceholders(DesignEntryTexts given, std::span<const PageDeclaration* const> pages,
                                         char decimalSeparator)
{
    for (const PageDeclaration* page : pages) {
        std::vector<std::string> placeholders;
        for (const EntryRow& row : page->entries)
            placeholders.push_back(EntryPlaceholder(row, decimalSeparator));
        given.try_emplace(std::string(page->key), std::move(placeholders));
    }
    return given;
}
