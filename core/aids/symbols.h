/*
 * Holds the text constants that formulas and tooltips use as names for quantities. Code such as
 * working.cpp pairs a symbol with a value from the design, so a changed spelling here shows
 * wherever that symbol is written. Quantities that both windings have sit in tables indexed by
 * Winding, which lets one function serve either winding; the rest are single constants. They are
 * views of string literals, so copies of them stay valid for the whole run.
 */
#pragma once

#include <string_view>

#include "winding.h"

// The symbols the builder's texts write for the record's values, the core's
// entries and the figures worked out from them, each spelled here only.
namespace symbol {

// The record's entries and results.
inline constexpr std::string_view kOutputPower = "P";
// Many of these symbols mix Latin letters with Cyrillic or Greek ones. A search or comparison
// typed with look-alike letters will not match.
inline constexpr std::string_view kLoadResistance = "Rн";
inline constexpr std::string_view kAnodeLoadResistance = "Rа";
inline constexpr std::string_view kCoreArea = "S";
inline constexpr std::string_view kLowestFrequency = "f";
inline constexpr std::string_view kAnodeCurrent = "Iа";
inline constexpr std::string_view kBobbinLength = "Lк";
inline constexpr std::string_view kBobbinWall = "δк";
inline constexpr std::string_view kTurnsRatio = "Kтр";
inline constexpr std::string_view kAmplitudeVoltage = "Uа";
inline constexpr std::string_view kCurrent2 = "I2";

// The symbols of one winding's figures.
struct WindingSymbols {
    // The rows of kWinding fill these fields by position, and they share one type, so reordering
    // them would swap symbols without a compile error.
    std::string_view turns, diameter, pitchFactor, turnsPerLayer, layers, buildHeight, insulationHeight;
};

inline constexpr PerWinding<WindingSymbols> kWinding{{{
    {"w1", "d1", "kу1", "n1", "m1", "h1", "hиз1"},
    {"w2", "d2", "kу2", "n2", "m2", "h2", "hиз2"},
}}};

// The core's entries.
inline constexpr std::string_view kTongueWidth = "a";
inline constexpr std::string_view kMagneticPathLength = "lm";
inline constexpr std::string_view kPermeability = "μΔ";
inline constexpr std::string_view kMaxFluxDensity = "Bmax";
inline constexpr std::string_view kValveResistance = "ri";
inline constexpr std::string_view kInterWindingInsulation = "c";
inline constexpr std::string_view kInterfaces = "k";

// The figures of the single-ended magnetics.
inline constexpr std::string_view kStack = "b";
inline constexpr std::string_view kStackingFactor = "kс";
inline constexpr std::string_view kMeanTurn1 = "lср1";
inline constexpr std::string_view kMeanTurn2 = "lср2";
inline constexpr std::string_view kMeanTurn = "lср";
inline constexpr std::string_view kResistance1 = "R1";
inline constexpr std::string_view kResistance2 = "R2";
inline constexpr std::string_view kDrop1 = "ΔU1";
// The prime is part of the symbol and is what tells this value from the plain Rн of the record.
inline constexpr std::string_view kReflectedLoad = "Rн′";
inline constexpr std::string_view kAnodeLoadSeen = "Rа′";
inline constexpr std::string_view kEfficiency = "η";
inline constexpr std::string_view kCopperLoss = "Пм";
// The ~ and = here belong to the names; the = in B= is not an equals sign of a formula.
inline constexpr std::string_view kAcFlux = "B~";
inline constexpr std::string_view kDcFlux = "B=";
inline constexpr std::string_view kAmpereTurns = "Iw";
inline constexpr std::string_view kFringing = "F";
inline constexpr std::string_view kGap = "lз";
inline constexpr std::string_view kSpacer = "δп";
inline constexpr std::string_view kInductance1 = "L1";
inline constexpr std::string_view kLowSideResistance = "Rэ";
inline constexpr std::string_view kLowCutoff = "fн";
inline constexpr std::string_view kWindingLength = "bw";
inline constexpr std::string_view kLeakageInductance = "Ls";
inline constexpr std::string_view kHighCutoff = "fв";

// The windings as wound from the wire bought.
struct WoundSymbols {
    // Filled by position in kWound, so the field order here and the column order there must change
    // together.
    std::string_view bought, overall, turns, turnsPerLayer, layers, coldResistance;
};

// These stay distinct from the calculated figures in kWinding: N1 stands beside w1, and wсл1
// beside n1, so a text can show both without confusion.
inline constexpr PerWinding<WoundSymbols> kWound{{{
    {"dп1", "dиз1", "N1", "wсл1", "nсл1", "R1(20)"},
    {"dп2", "dиз2", "N2", "wсл2", "nсл2", "R2(20)"},
}}};

inline constexpr std::string_view kLayerInsulation = "δиз";
inline constexpr std::string_view kWindowHeight = "Hок";
// Carries no winding number, unlike the pitch factors kу1 and kу2 in kWinding.
inline constexpr std::string_view kLayFactor = "kу";
inline constexpr std::string_view kWorkingTemperature = "T";
inline constexpr std::string_view kJointHeight = "hΣ";
inline constexpr std::string_view kEffectiveGap = "dэф";
inline constexpr std::string_view kLayerCapacitance = "Cсл";
inline constexpr std::string_view kCapacitance1 = "C1";

// Constants written by name.
inline constexpr std::string_view kMu0 = "μ0";
inline constexpr std::string_view kCopperResistivity = "ρ";
inline constexpr std::string_view kEpsilon0 = "ε0";

} // namespace symbol
