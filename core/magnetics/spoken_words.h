#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "page_declaration.h"
#include "transformer_design.h"
#include "winding.h"

// What a screen reader says of the window beyond what it reads off the
// controls, worded here so that the window only hands the strings on.

// A row as the window shows it: its caption and the text beside it.
struct ShownRow {
    std::string caption;
    std::string value;
};

// "Коэфф. тран.: 0,044"; the caption alone while the row shows nothing.
std::string RowWords(const ShownRow& row);

// Rows said one after the other, each a sentence: "Сердечник: Насыщается."
std::string RowsWords(const std::vector<ShownRow>& rows);

// The results and verdicts of a declared page, each as RowWords says it.
std::vector<std::string> PageRows(const PageDeclaration& page, const PageView& view);

// The verdicts of a declared page that turned since they were last said,
// as RowsWords says them, or nothing. A verdict that is not formed for the
// moment, as while an entry is being typed, is not a turn: the one last said
// stands until another is formed. lastSaid is brought up to date.
std::string TurnedVerdictWords(std::vector<std::string>& lastSaid, const PageDeclaration& page, const PageView& view);

// An entry field's name: its caption and its unit, "Длина каркаса, мм".
std::string EntryFieldName(std::string_view caption, std::string_view unit);

// What an empty field's greyed text stands for: an example of what to type,
// or the value the page takes while the field is left empty.
enum class EmptyFieldShows { Example, ValueUsed };

// What is said of an empty field after its name: that it is empty, its greyed
// text when it has one, as an example or as the value used, and then its
// note, if any.
std::string EmptyEntryWords(std::string_view placeholder, EmptyFieldShows shows, std::string_view note);

// Said once after a calculation that ran all of its steps: the turns to wind
// of both windings, then each verdict row as the window shows it.
std::string CalculationSummary(const TransformerDesign& design, const std::vector<ShownRow>& verdicts,
                               char decimalSeparator);

// As CalculationSummary, with the verdict rows worded as page 1 shows them from each
// winding's verdict as the calculation decided it.
std::string SummaryOfCalculation(const TransformerDesign& design, PerWinding<bool> fits, char decimalSeparator);

// The hint, in the tooltips of the results and of the button, of the key that
// opens the results as a list.
std::string ResultsListHint();

// A result's tooltip with that hint after it, or the hint alone.
std::string WithResultsListHint(const std::string& toolTip);

// The name of the list of results.
std::string ResultsListName();
