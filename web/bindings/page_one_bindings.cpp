#include <emscripten/bind.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "base64.h"
#include "calculate_command.h"
#include "calculation_entries.h"
#include "calculation_page.h"
#include "failure.h"
#include "figures_json.h"
#include "number_text.h"
#include "report_file.h"
#include "session.h"
#include "sketch_figures.h"
#include "spoken_words.h"
#include "window_fill.h"
#include "working.h"

// The page "Расчет" for the browser: its words, its entries as typed, and the
// Calculate and New commands, worked as the window works them.

using nlohmann::json;

namespace {

// Author and contact of the About box, as the build names them.
#ifndef OTCALC_AUTHOR
#error "OTCALC_AUTHOR comes from the build settings"
#endif
#ifndef OTCALC_CONTACT
#error "OTCALC_CONTACT comes from the build settings"
#endif

// What a verdict that does not fit is coloured, as on the window.
constexpr std::string_view kNoFitColour = "#ff0000";

// The desktop writes the report into its file at each Calculate; a browser
// offers it as a download when the user asks, as the report view shows it.
constexpr MenuCommandText kDownloadReportCommand{
    "DownloadReport", "Сохранить отчет «&Результат.txt»", "",
    "Отчет, как его показывает страница «На печать», в файл «Результат.txt» в кодировке Windows-1251"};

// What page 1 keeps beside the session: the sketch as the calculations have
// filled it since the start or New.
SketchedWindow& Sketched()
{
    static SketchedWindow sketched;
    return sketched;
}

std::vector<std::string>& PageOneTexts()
{
    std::vector<std::string>& texts = Session().texts[std::string(kCalculationPageKey)];
    texts.resize(kCalculationEntries.size());
    return texts;
}

std::size_t RowOf(ResultRowShows shows)
{
    std::size_t i = 0;
    while (i < kCalculationResultRows.size() && kCalculationResultRows[i].shows != shows)
        ++i;
    return i;
}

json MenuCommand(const MenuCommandText& command)
{
    return {{"key", command.key},
            {"label", command.label},
            {"text", WithoutMnemonic(command.label)},
            {"shortcut", command.shortcut},
            {"toolTip", command.toolTip}};
}

json MenuCommands(std::span<const MenuCommandText> commands)
{
    json list = json::array();
    for (const MenuCommandText& command : commands)
        list.push_back(MenuCommand(command));
    return list;
}

// A field's tooltip, with what its refusal kept when the last Calculate
// refused it; a refusal speaks in that command's decimal symbol.
std::string EntryToolTip(std::size_t row, std::optional<double> kept)
{
    const WebSession& session = Session();
    return CalculationEntryToolTip(kCalculationEntries[row], kept,
                                   kept ? session.commandSeparator : session.decimalSeparator);
}

// Every step of one Calculate, in the order the window shows them.
class CalculateEvents final : public CalculateObserver {
public:
    explicit CalculateEvents(TransformerDesign& design, char separator) : design_(design), separator_(separator) {}

    json events = json::array();

    void EntryStored(std::size_t row) override
    {
        events.push_back({{"kind", "entry"}, {"row", row}, {"toolTip", EntryToolTip(row, std::nullopt)}});
    }

    void EntryRefused(std::size_t row, double keptValue) override
    {
        events.push_back({{"kind", "notice"},
                          {"row", row},
                          {"text", kCalculationEntries[row].notice},
                          {"toolTip", EntryToolTip(row, keptValue)}});
    }

    void ResultReady(ShownResult which, double storedValue) override
    {
        const std::string text = NumberToDisplayText(storedValue, separator_);
        Row(RowOf(which), text, ResultToolTip(which, design_, separator_), {});
    }

    void VerdictDecided(Winding winding, bool fits) override
    {
        Row(RowOf(winding), FitVerdictText(fits), VerdictToolTip(winding, design_, separator_), fits);
        // With both windings known, so is whether they fit together.
        if (winding == Winding::Second) {
            const bool together = FitTogether(design_);
            Row(RowOf(BothWindings{}), JointVerdictText(together), JointVerdictToolTip(design_, separator_), together);
        }
        AddWinding(Sketched(), design_, winding, fits);
        events.push_back({{"kind", "sketch"}, {"sketch", SketchJson(SketchFiguresOf(Sketched(), separator_))}});
    }

private:
    void Row(std::size_t row, const std::string& text, const std::string& toolTip, std::optional<bool> fits)
    {
        json event{{"kind", fits ? "verdict" : "result"},
                   {"row", row},
                   {"text", text},
                   {"toolTip", WithResultsListHint(toolTip)},
                   {"words", RowWords({std::string(kCalculationResultRows[row].caption), text})}};
        if (fits) {
            event["fits"] = *fits;
            event["colour"] = *fits ? json(nullptr) : json(kNoFitColour);
        }
        events.push_back(std::move(event));
    }

    TransformerDesign& design_;
    char separator_;
};

// Every word of the page "Расчет" and of the window round it.
std::string Describe()
{
    const WebSession& session = Session();
    json entries = json::array();
    for (std::size_t i = 0; i < kCalculationEntries.size(); ++i) {
        const CalculationEntry& entry = kCalculationEntries[i];
        entries.push_back({{"key", entry.key},
                           {"caption", entry.caption},
                           {"unit", entry.unit},
                           {"name", EntryFieldName(entry.caption, entry.unit)},
                           {"fullCaption", entry.fullCaption},
                           {"fullUnit", entry.fullUnit},
                           {"hint", WithDecimalSymbol(entry.hint, session.decimalSeparator)},
                           {"toolTip", EntryToolTip(i, std::nullopt)}});
    }
    json rows = json::array();
    for (const CalculationResultRow& row : kCalculationResultRows)
        rows.push_back({{"caption", row.caption},
                        {"result", std::holds_alternative<ShownResult>(row.shows)},
                        {"words", RowWords({std::string(row.caption), {}})},
                        {"toolTip", WithResultsListHint({})}});
    return JsonText({
        {"windowTitle", kWindowTitle},
        {"applicationTitle", kApplicationTitle},
        {"informationTitle", kInformationBoxTitle},
        {"calculationTab", kCalculationTabTitle},
        {"reportTab", kReportTabTitle},
        {"reportViewName", kReportViewName},
        {"reportFileName", kReportFileName},
        {"sketchName", kWindowSketchName},
        {"button", {{"text", kCalculateButtonText}, {"toolTip", ResultsListHint()}}},
        {"resultsListName", ResultsListName()},
        {"entries", std::move(entries)},
        {"rows", std::move(rows)},
        {"noFitColour", kNoFitColour},
        {"menu",
         {{"file", kFileMenuTitle},
          {"fileCommands", MenuCommands(kFileMenuCommands)},
          {"sheetCommands", MenuCommands(std::array{kSheetPdfCommand, kSheetPrintCommand})},
          {"downloadReport", MenuCommand(kDownloadReportCommand)},
          {"about", MenuCommand(kAboutCommand)}}},
        {"about", AboutText(OTCALC_AUTHOR, OTCALC_CONTACT)},
        {"decimalSeparator", std::string(1, session.decimalSeparator)},
    });
}

// The decimal symbol of the user's language, as the window takes the
// system's.
void UseDecimalSymbol(const std::string& symbol)
{
    Session().decimalSeparator = DecimalSeparatorOf(symbol);
}

// A field of page 1 as the user has typed it now.
void SetEntryText(std::size_t row, const std::string& text)
{
    if (row < kCalculationEntries.size())
        PageOneTexts()[row] = text;
}

std::string Calculate()
{
    WebSession& session = Session();
    const char separator = session.decimalSeparator;
    CalculationTexts texts;
    std::copy_n(PageOneTexts().begin(), texts.size(), texts.begin());

    CalculateEvents events(session.design, separator);
    const CalculateOutcome outcome = RunCalculateCommand(session.design, texts, separator, events);
    if (outcome.reportCreated) {
        session.commandSeparator = separator;
        session.calculatedTexts = texts;
        session.designComplete = outcome.designComplete;
    }
    json answer{{"events", std::move(events.events)}, {"designComplete", session.designComplete}};
    if (outcome.failure) {
        answer["events"].push_back({{"kind", "error"}, {"text", ErrorBoxText(outcome.failure->message)}});
        return JsonText(answer);
    }
    auto report = ReadReportText();
    if (const Failure* failure = std::get_if<Failure>(&report)) {
        answer["events"].push_back({{"kind", "error"}, {"text", ErrorBoxText(failure->message)}});
        return JsonText(answer);
    }
    // The view shows the file's lines one under the other.
    const std::vector<std::string>& lines = std::get<ReportText>(report).lines;
    std::string view;
    for (std::size_t i = 0; i < lines.size(); ++i)
        view += (i == 0 ? "" : "\n") + lines[i];
    answer["report"] = {{"text", view}, {"bytes", Base64(ReportBytes(session.design))}};
    answer["summary"] = SummaryOfCalculation(session.design, outcome.fits, separator);
    return JsonText(answer);
}

// Empties page 1's entries and results; the record, the verdicts' colours,
// the report and the other pages' entries stay.
void NewCalculation()
{
    std::fill(PageOneTexts().begin(), PageOneTexts().end(), std::string());
    Sketched() = SketchedWindow{};
    Session().designComplete = false;
}

} // namespace

EMSCRIPTEN_BINDINGS(page_one)
{
    emscripten::function("describe", &Describe);
    emscripten::function("useDecimalSymbol", &UseDecimalSymbol);
    emscripten::function("setEntryText", &SetEntryText);
    emscripten::function("calculate", &Calculate);
    emscripten::function("newCalculation", &NewCalculation);
}
