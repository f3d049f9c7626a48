/*
 * Turns what the calculator's window shows into Russian phrases for a screen reader. RowWords
 * joins one caption and its value, RowsWords strings such rows into sentences, and the texts for
 * pages, turned verdicts and finished calculations are built on these two; the texts for entry
 * fields and the results list stand apart. The only state is the caller's lastSaid, which
 * TurnedVerdictWords compares with and updates, so the same vector has to come back on the next
 * call.
 */
#include "spoken_words.h"

#include "calculation_page.h"
#include "number_text.h"
#include "whole_numbers.h"
#include "window_fill.h"
#include "working.h"

namespace {

// A caption may end in a blank, as one on the first page does; it is not
// spoken, and a separator must follow the word at once.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// A sentence ends in exactly one mark; a verdict may bring its own.
void EndSentence(std::string& text)
{
    if (!text.empty() && text.back() != '.' && text.back() != '!')
        text += '.';
}

std::string TurnsWords(double turns, char separator)
{
    // The whole number of turns is spoken when one can be formed, otherwise the worked-out figure
    // as it stands.
    const auto whole = WholeNumbersFor(turns, 0).turnsToWind;
    return NumberToDisplayText(whole ? *whole : turns, separator);
}

} // namespace

std::string RowWords(const ShownRow& row)
{
    std::string words(Trimmed(row.caption));
    if (!row.value.empty())
        words += ": " + row.value;
    return words;
}

std::string RowsWords(const std::vector<ShownRow>& rows)
{
    std::string words;
    for (const ShownRow& row : rows) {
        if (!words.empty())
            words += ' ';
        words += RowWords(row);
        EndSentence(words);
    }
    return words;
}

std::vector<std::string> PageRows(const PageDeclaration& page, const PageView& view)
{
    std::vector<std::string> rows;
    // Declared rows and the view's texts are matched by position, so the view must hold at least
    // as many of them as the page declares.
    for (std::size_t i = 0; i < page.results.size(); ++i)
        rows.push_back(RowWords({std::string(page.results[i].caption), view.results[i].text}));
    for (std::size_t i = 0; i < page.verdicts.size(); ++i)
        rows.push_back(RowWords({std::string(page.verdicts[i].caption), view.verdicts[i].text}));
    return rows;
}

std::string TurnedVerdictWords(std::vector<std::string>& lastSaid, const PageDeclaration& page, const PageView& view)
{
    // New slots are empty, and an empty slot means a verdict not met yet: its first text is stored
    // below without being reported as a turn.
    lastSaid.resize(page.verdicts.size());
    std::vector<ShownRow> turned;
    for (std::size_t i = 0; i < page.verdicts.size(); ++i) {
        const std::string& text = view.verdicts[i].text;
        // Skipped before the store, so the older text survives: a verdict that goes blank and
        // comes back the same says nothing.
        if (text == kNoFigure)
            continue;
        if (!lastSaid[i].empty() && text != lastSaid[i])
            turned.push_back({std::string(page.verdicts[i].caption), text});
        lastSaid[i] = text;
    }
    return RowsWords(turned);
}

std::string EntryFieldName(std::string_view caption, std::string_view unit)
{
    std::string name(Trimmed(caption));
    if (!unit.empty())
        name += ", " + std::string(unit);
    return name;
}

std::string EmptyEntryWords(std::string_view placeholder, EmptyFieldShows shows, std::string_view note)
{
    std::string words = "пусто";
    if (!placeholder.empty())
        words += (shows == EmptyFieldShows::ValueUsed ? ", используется " : ", например ") + std::string(placeholder);
    if (!note.empty()) {
        // The note is a sentence of its own, so the words before it are closed first: "пусто,
        // например 4." and then the note.
        EndSentence(words);
        words += ' ' + std::string(note);
    }
    return words;
}

std::string CalculationSummary(const TransformerDesign& design, const std::vector<ShownRow>& verdicts,
                               char decimalSeparator)
{
    std::string summary = "Рассчитано. Витков 1 об-ки " + TurnsWords(design.Turns1, decimalSeparator) + ", 2 об-ки "
                          + TurnsWords(design.Turns2, decimalSeparator) + ".";
    if (!verdicts.empty())
        summary += ' ' + RowsWords(verdicts);
    return summary;
}

std::string SummaryOfCalculation(const TransformerDesign& design, PerWinding<bool> fits, char decimalSeparator)
{
    std::vector<ShownRow> verdicts;
    verdicts.reserve(kWindings.size() + 1);
    for (Winding winding : kWindings)
        verdicts.push_back({std::string(ResultRowCaption(winding)), FitVerdictText(fits[winding])});
    // The joint verdict is worked out here from the design, while those of the single windings
    // arrive already decided in fits.
    verdicts.push_back({std::string(ResultRowCaption(BothWindings{})), JointVerdictText(FitTogether(design))});
    return CalculationSummary(design, verdicts, decimalSeparator);
}

std::string ResultsListHint()
{
    return "Все результаты списком: F6";
}

std::string WithResultsListHint(const std::string& toolTip)
{
    return toolTip.empty() ? ResultsListHint() : toolTip + "\n" + ResultsListHint();
}

std::string ResultsListName()
{
    return "Результаты";
}
