#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calculation.h"
#include "calculation_entries.h"
#include "core_page.h"
#include "entry_reading.h"
#include "number_text.h"
#include "page_declaration.h"
#include "transformer_design.h"

// The entries of the design that the tests work through by hand: 5 W into
// 8 Ω from a 5 kΩ anode load on a 10 cm² core.
inline TransformerDesign WorkedExampleEntries()
{
    TransformerDesign d;
    d.OutputPower = 5;
    d.LoadResistance = 8;
    d.AnodeLoadResistance = 5000;
    d.CoreArea = 10;
    d.LowestFrequency = 30;
    d.AnodeCurrent = 0.06;
    d.BobbinLength = 50;
    d.BobbinWall = 1.5;
    d.LayerInsulation = 0.05;
    d.WindowHeight = 15;
    return d;
}

// The same entries as a user types them, in row order.
inline std::array<std::string, kCalculationEntries.size()> WorkedExampleTexts(char decimalSeparator)
{
    const TransformerDesign d = WorkedExampleEntries();
    std::array<std::string, kCalculationEntries.size()> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = NumberToDisplayText(d.*kCalculationEntries[i].member, decimalSeparator);
    return texts;
}

// A page's row by its enum: the page declares its rows in the enum's order.
template <typename Row> constexpr std::size_t RowOf(Row row)
{
    return static_cast<std::size_t>(row);
}

// The page of the core filled in for the worked example, as a user types it,
// one text for each of the page's entry rows: a 25 mm tongue, a 150 mm path,
// μΔ 1000, 1.2 T, a 1500 Ω valve and 0.1 mm between the windings at one
// interface. The gap is left empty, to be sized.
inline std::vector<std::string> WorkedCoreTexts(char decimalSeparator)
{
    const struct {
        CoreEntry entry;
        double value;
    } given[] = {
        {CoreEntry::TongueWidth, 25},       {CoreEntry::MagneticPathLength, 150},
        {CoreEntry::Permeability, 1000},    {CoreEntry::MaxFluxDensity, 1.2},
        {CoreEntry::ValveResistance, 1500}, {CoreEntry::InterWindingInsulation, 0.1},
        {CoreEntry::Interfaces, 1},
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

// Hears every announcement and keeps none.
struct QuietObserver : DesignObserver {
    void ResultReady(ShownResult, double) override {}
    void VerdictDecided(Winding, bool) override {}
};

// The entries worked through as "Рассчитать" does. Every design the tests
// calculate this way runs to its end; one that stops is a fault of the test.
inline TransformerDesign Calculated(TransformerDesign d)
{
    QuietObserver quiet;
    if (const MaybeFailure failure = CalculateDesign(d, quiet))
        throw std::logic_error("the calculation stopped: " + failure->message);
    return d;
}
