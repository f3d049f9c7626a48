#pragma once

#include <optional>
#include <string>

#include "calculation.h"
#include "calculation_entries.h"
#include "formula_text.h"
#include "transformer_design.h"
#include "winding.h"

// The working of a shown result from the record as it stands right after the
// result was stored.
Working WorkingOf(ShownResult which, const TransformerDesign& design, char decimalSeparator);

// A result label's tooltip: the working line, and for the diameters the standard
// wire, for the turns the turns to wind, for the turns per layer and the layers
// the whole figures the builder winds.
std::string ResultToolTip(ShownResult which, const TransformerDesign& design, char decimalSeparator);

// A verdict label's text.
const char* FitVerdictText(bool fits);

// The joint verdict's text, for both windings together.
const char* JointVerdictText(bool fits);

// The joint verdict's tooltip: both windings' heights added to the wall, and
// that total against the window height, in mm and per cent.
std::string JointVerdictToolTip(const TransformerDesign& design, char decimalSeparator);

// The tooltip of an entry whose text was refused: the command went on with
// the value the record kept, written as the result column writes figures.
std::string RefusedEntryToolTip(double keptValue, char decimalSeparator);

// A field's tooltip on the page "Расчет": what the entry means, under what its
// refusal kept in the calculation when the last one refused it.
std::string CalculationEntryToolTip(const CalculationEntry& entry, std::optional<double> keptValue,
                                    char decimalSeparator);

// A verdict label's tooltip: the fit test's working and the height that the
// winding takes with the wall against the window height, in mm and per cent.
std::string VerdictToolTip(Winding winding, const TransformerDesign& design, char decimalSeparator);
