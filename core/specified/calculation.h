#pragma once

#include "failure.h"
#include "transformer_design.h"
#include "winding.h"

// The results the window shows, in the order they are announced.
enum class ShownResult {
    TurnsRatio,
    AmplitudeVoltage,
    Turns1,
    Turns2,
    Current2,
    WireDiameter1,
    WireDiameter2,
    TurnsPerLayer1,
    Layers1,
    TurnsPerLayer2,
    Layers2,
};

// Told of each shown result right after it is stored, and of each fit verdict
// right after it is decided, before the next step begins.
class DesignObserver {
public:
    virtual void ResultReady(ShownResult which, double storedValue) = 0;
    virtual void VerdictDecided(Winding winding, bool fits) = 0;

protected:
    ~DesignObserver() = default;
};

// Runs the seventeen steps on the record. On an arithmetic fault the run stops at
// once: the faulting result is not stored, fields before it are new, fields after it
// keep their values, and the fault's message is returned.
MaybeFailure CalculateDesign(TransformerDesign& design, DesignObserver& observer);

// The wire of a winding for a current, by the rule the calculation sizes both
// windings with: 0,8 × √I for winding 1, 0,7 × √I for winding 2, worked and
// stored as its steps work them. The current must not be negative.
double WireDiameterFor(Winding winding, double current);

// The current of winding 2 into a load, √(P ÷ Rн), as the calculation works
// it. The load must be above 0 and the power not negative.
double LoadCurrent(double outputPower, double loadResistance);
