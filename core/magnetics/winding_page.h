#pragma once

#include "page_declaration.h"
#include "wound_windings.h"

// The page "Намотка": the windings as wound from the wire bought, and the
// copper, leakage and capacitance that follow, each worded here so that the
// window only shows the strings.
extern const PageDeclaration kWindingPage;

// The page's result rows and verdict rows, in order; each row's key is its name here.
enum class WindingResult {
    Wire1,
    TurnsPerLayer1,
    Layers1,
    Build1,
    ScreenTapPlace,
    ScreenWire,
    Wire2,
    TurnsPerLayer2,
    Layers2,
    Build2,
    SecondaryTapTurns,
    SegmentWires2,
    ColdResistance1,
    ColdResistance2,
    Resistance1,
    Resistance2,
    Drop1,
    AnodeLoadSeen,
    Efficiency,
    CopperLoss,
    LeakageInductance,
    Capacitance1,
    HighCutoff,
    CopperMass,
};

enum class WindingVerdict { Fits1, Fits2, FitTogether };

// The page's entries as another page's figures take them: each as given, its
// default while empty or while the page is not in the list, none when refused.
WoundParameters ReadWoundParameters(const PageInput& input);
