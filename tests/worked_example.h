#pragma once

#include <array>
#include <string>

#include "calculation.h"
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
inline std::array<std::string, 10> WorkedExampleTexts(char decimalSeparator)
{
    const TransformerDesign d = WorkedExampleEntries();
    std::array<std::string, 10> texts;
    const double entries[] = {d.OutputPower,     d.LoadResistance, d.AnodeLoadResistance, d.CoreArea,
                              d.LowestFrequency, d.AnodeCurrent,   d.BobbinLength,        d.BobbinWall,
                              d.LayerInsulation, d.WindowHeight};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = NumberToDisplayText(entries[i], decimalSeparator);
    return texts;
}

// Hears every announcement and keeps none.
struct QuietObserver : DesignObserver {
    void ResultReady(ShownResult, double) override {}
    void VerdictDecided(Winding, bool) override {}
};
