#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "calculation.h"
#include "calculation_entries.h"
#include "failure.h"
#include "report_file.h"
#include "transformer_design.h"
#include "winding.h"

// Page 1's texts as typed, in the order of kCalculationEntries.
using CalculationTexts = std::array<std::string, kCalculationEntries.size()>;

// Told of each entry of page 1 as the command reads it, and then of each
// result and verdict as the calculation decides it.
class CalculateObserver : public DesignObserver {
public:
    // The row's text was a number, which the record now holds.
    virtual void EntryStored(std::size_t row) = 0;
    // The row's text is not a number, so the record keeps keptValue. The row's
    // notice belongs here, before the next row is read.
    virtual void EntryRefused(std::size_t row, double keptValue) = 0;

protected:
    ~CalculateObserver() = default;
};

// How a Calculate command ended.
struct CalculateOutcome {
    // What the error box says, if anything went wrong.
    MaybeFailure failure;
    // False only when the report file could not be created; then nothing else
    // was done: no entry read, the record untouched, the observer never told.
    bool reportCreated = false;
    // The calculation ran all of its steps. It stays true when only the
    // report's writing failed.
    bool designComplete = false;
    // Each winding's verdict as the calculation decided it, once complete.
    PerWinding<bool> fits{};
};

// Creates the report file, reads the texts into the record in row order with
// decimalSeparator, calculates, and writes the report. A text that is not a
// number keeps the record's value and the command goes on; a number beyond
// range ends it. What the caller does after a success: show the report and
// say the summary.
CalculateOutcome RunCalculateCommand(TransformerDesign& design, const CalculationTexts& texts, char decimalSeparator,
                                     CalculateObserver& observer, const std::string& reportPath = kReportFileName);
