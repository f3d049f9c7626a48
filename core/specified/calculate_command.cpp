/*
 * Takes a calculation from typed texts to a written report, stopping at the first failure. The
 * report file is created first, then the entries go into the record row by row, CalculateDesign
 * works on that record, and the report is written from it. VerdictKeeper sits between the
 * calculation and the observer, copying verdicts into the outcome as they pass.
 */
#include "calculate_command.h"

#include <variant>

#include "number_text.h"

namespace {

// Passes every result and verdict on, and keeps the verdicts for the outcome.
class VerdictKeeper final : public DesignObserver {
public:
    VerdictKeeper(DesignObserver& observer, PerWinding<bool>& fits) : observer_(observer), fits_(fits) {}

    void ResultReady(ShownResult which, double storedValue) override { observer_.ResultReady(which, storedValue); }
    void VerdictDecided(Winding winding, bool fits) override
    {
        fits_[winding] = fits;
        observer_.VerdictDecided(winding, fits);
    }

private:
    DesignObserver& observer_;
    PerWinding<bool>& fits_;
};

} // namespace

CalculateOutcome RunCalculateCommand(TransformerDesign& design, const CalculationTexts& texts, char decimalSeparator,
                                     CalculateObserver& observer, const std::string& reportPath)
{
    CalculateOutcome outcome;
    // A local, so the file is closed however the command ends.
    ReportFile report(reportPath);
    // The assignment is also the test: an empty failure lets the command go on.
    if ((outcome.failure = report.CreateReport()))
        return outcome;
    outcome.reportCreated = true;

    for (std::size_t row = 0; row < kCalculationEntries.size(); ++row) {
        double& field = design.*(kCalculationEntries[row].member);
        EntryReading reading = EntryToNumber(texts[row], decimalSeparator);
        if (const double* value = std::get_if<double>(&reading)) {
            field = *value;
            observer.EntryStored(row);
        } else if (std::holds_alternative<EntryNotANumber>(reading)) {
            observer.EntryRefused(row, field);
        } else {
            // Rows before this one are already in the record and stay there; later rows are not
            // read.
            outcome.failure = std::move(std::get<Failure>(reading));
            return outcome;
        }
    }

    VerdictKeeper keeper(observer, outcome.fits);
    // A fault in winding 2 can leave winding 1's verdict in fits, so fits counts only once
    // designComplete is true.
    if ((outcome.failure = CalculateDesign(design, keeper)))
        return outcome;
    outcome.designComplete = true;
    outcome.failure = report.WriteReport(design);
    return outcome;
}
