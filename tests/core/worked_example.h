#pragma once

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
