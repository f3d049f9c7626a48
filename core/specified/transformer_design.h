#pragma once

// The ten entries and every figure derived from them. Plain doubles, all zero at
// start; nothing ever resets the record while the program runs.
struct TransformerDesign {
    // Entries, in the order the window reads them.
    double OutputPower = 0;         // W
    double LoadResistance = 0;      // Ohm
    double AnodeLoadResistance = 0; // Ohm
    double CoreArea = 0;            // cm^2
    double LowestFrequency = 0;     // Hz
    double AnodeCurrent = 0;        // A
    double BobbinLength = 0;        // mm
    double BobbinWall = 0;          // mm
    double LayerInsulation = 0;     // mm
    double WindowHeight = 0;        // mm

    // Results shown on the window.
    double TurnsRatio = 0;
    double AmplitudeVoltage = 0; // V
    double Turns1 = 0;
    double Turns2 = 0;
    double Current2 = 0;      // A
    double WireDiameter1 = 0; // mm
    double WireDiameter2 = 0; // mm
    double TurnsPerLayer1 = 0;
    double Layers1 = 0;
    double TurnsPerLayer2 = 0;
    double Layers2 = 0;

    // Working values, neither shown nor reported.
    double PitchFactor1 = 0;
    double PitchFactor2 = 0;
    double BuildHeight1 = 0;      // mm
    double InsulationHeight1 = 0; // mm
    double BuildHeight2 = 0;      // mm
    double InsulationHeight2 = 0; // mm

    bool operator==(const TransformerDesign&) const = default;
};
