#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "calculation.h"
#include "calculation_entries.h"
#include "number_text.h"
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
