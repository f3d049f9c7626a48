/*
 * Builds the JSON from which the browser lays out, fills and refreshes the declared pages, and
 * that of the winding sheet. DescribedPages gives the rows as declared, TakePageTexts stores typed
 * texts in the session, and WorkedPages works the pages from those texts and the last complete
 * design. WindingSheetJson differs in taking page 1 from the texts kept at the last calculation.
 * Entries, results and verdicts are matched to their rows by position, so the order of the
 * declared rows has to be the same on both sides.
 */
#include "page_json.h"

#include <algorithm>
#include <string_view>

#include "calculation_entries.h"
#include "calculation_page.h"
#include "catalogue_words.h"
#include "core_fill.h"
#include "core_parameters.h"
#include "figures_json.h"
#include "page_declaration.h"
#include "spoken_words.h"

namespace {

struct PageCommand {
    std::string_view page;
    std::string_view key;
    std::string_view label;
};

// The commands the window adds under a page's entries, by their names there.
constexpr PageCommand kPageCommands[] = {
    {kCorePageKey, "CoreFromCatalogue", kCatalogueCommandLabel},
    {kCorePageKey, "CoreAdviser", kAdviserCommandLabel},
};

// Concern::None leaves the switch and shares the final return, so a value outside the enumeration
// also reads "none".
const char* ConcernName(Concern concern)
{
    switch (concern) {
    case Concern::Caution: return "caution";
    case Concern::Alarm: return "alarm";
    case Concern::None: break;
    }
    return "none";
}

nlohmann::json FigureJson(std::string_view caption, const ShownFigure& figure)
{
    // The words take the caption together with the figure, since the figure alone would not tell
    // which row it belongs to.
    return {{"text", figure.text},
            {"toolTip", figure.toolTip},
            {"concern", ConcernName(figure.concern)},
            {"words", RowWords({std::string(caption), figure.text})}};
}

nlohmann::json EntryMarkJson(const EntryRow& row, const EntryMark& mark, char separator)
{
    // An entry that is not refused keeps its hint, as the window's does.
    const std::string toolTip = mark.refused ? mark.reason : EntryHint(row, separator);
    const std::string placeholder = EntryPlaceholder(row, separator);
    // A greyed text is either the value the calculation uses for an empty field or a mere example;
    // the words for an empty entry depend on which it is.
    const EmptyFieldShows shows = row.placeholderUsedWhenEmpty ? EmptyFieldShows::ValueUsed : EmptyFieldShows::Example;
    return {{"refused", mark.refused},
            {"reason", mark.reason},
            {"toolTip", toolTip},
            {"placeholder", placeholder},
            {"emptyWords", EmptyEntryWords(placeholder, shows, toolTip)}};
}

nlohmann::json ViewJson(const PageDeclaration& page, const PageView& view, char separator, std::string turned)
{
    nlohmann::json entries = nlohmann::json::array();
    // Every declared entry gets a mark, a default one where the view has none, while results and
    // verdicts stop at the shorter list. With five rows and three items in the view, that makes
    // five entry marks but three results.
    for (std::size_t i = 0; i < page.entries.size(); ++i)
        entries.push_back(
            EntryMarkJson(page.entries[i], i < view.entries.size() ? view.entries[i] : EntryMark{}, separator));
    nlohmann::json results = nlohmann::json::array();
    for (std::size_t i = 0; i < page.results.size() && i < view.results.size(); ++i)
        results.push_back(FigureJson(page.results[i].caption, view.results[i]));
    nlohmann::json verdicts = nlohmann::json::array();
    for (std::size_t i = 0; i < page.verdicts.size() && i < view.verdicts.size(); ++i)
        verdicts.push_back(FigureJson(page.verdicts[i].caption, view.verdicts[i]));
    return {{"key", page.key},
            {"notice", view.notice},
            {"entries", std::move(entries)},
            {"results", std::move(results)},
            {"verdicts", std::move(verdicts)},
            {"plot", view.response ? PlotJson(ResponsePlotOf(*view.response, separator)) : nlohmann::json(nullptr)},
            {"plotDescription", view.responseDescription},
            {"turnedVerdicts", std::move(turned)}};
}

nlohmann::json SectionJson(const SheetSection& section)
{
    nlohmann::json lines = nlohmann::json::array();
    for (const SheetLine& line : section.lines)
        lines.push_back({{"caption", line.caption}, {"text", line.text}, {"note", line.note}});
    return {{"title", section.title}, {"lines", std::move(lines)}};
}

// Compares page 1 with the texts the last calculation read, taking a missing page or row as empty.
// Texts are compared, not numbers, so "220" retyped as "220,0" counts as a change, and typing the
// old text back undoes it.
bool PageOneChanged(const WebSession& session)
{
    const auto found = session.texts.find(kCalculationPageKey);
    for (std::size_t i = 0; i < session.calculatedTexts.size(); ++i) {
        const bool given = found != session.texts.end() && i < found->second.size();
        if ((given ? found->second[i] : std::string()) != session.calculatedTexts[i])
            return true;
    }
    return false;
}

// The design's name as the sheet's title gives it: its file's name without
// the extension.
std::string SheetDesignName(const std::string& fileName)
{
    // Only the last dot counts: "coil.v2.dat" gives "coil.v2", and a name without a dot stays
    // whole.
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

} // namespace

// Hints and greyed texts are worded with the symbol passed in, so a description made before the
// symbol changes keeps the old one.
nlohmann::json DescribedPages(char decimalSeparator)
{
    nlohmann::json pages = nlohmann::json::array();
    for (const PageDeclaration* page : DeclaredPages()) {
        nlohmann::json entries = nlohmann::json::array();
        // A mostValues of zero marks an entry that takes a single value; above zero, it is the
        // length limit of a list.
        for (const EntryRow& row : page->entries)
            entries.push_back({{"key", row.key},
                               {"caption", row.caption},
                               {"unit", row.unit},
                               {"name", EntryFieldName(row.caption, row.unit)},
                               {"hint", EntryHint(row, decimalSeparator)},
                               {"placeholder", EntryPlaceholder(row, decimalSeparator)},
                               {"placeholderUsedWhenEmpty", row.placeholderUsedWhenEmpty},
                               {"takesList", row.mostValues > 0},
                               {"mostValues", row.mostValues}});
        nlohmann::json results = nlohmann::json::array();
        for (const ResultRow& row : page->results)
            results.push_back({{"key", row.key}, {"caption", row.caption}, {"unit", row.unit}});
        nlohmann::json verdicts = nlohmann::json::array();
        for (const VerdictRow& row : page->verdicts)
            verdicts.push_back({{"key", row.key}, {"caption", row.caption}});
        nlohmann::json commands = nlohmann::json::array();
        // A page with no command in the table still gets the key, with an empty array.
        for (const PageCommand& command : kPageCommands)
            if (command.page == page->key)
                commands.push_back({{"key", command.key}, {"label", WithoutMnemonic(command.label)}});
        pages.push_back({{"key", page->key},
                         {"title", page->title},
                         {"entries", std::move(entries)},
                         {"results", std::move(results)},
                         {"verdicts", std::move(verdicts)},
                         {"plotsResponse", page->plotsResponse},
                         {"commands", std::move(commands)}});
    }
    return {{"pages", std::move(pages)}, {"plotName", kResponsePlotName}, {"resultsListName", ResultsListName()}};
}

bool TakePageTexts(WebSession& session, const std::string& pageKey, const std::string& textsJson)
{
    // The false turns off exceptions: malformed text gives a discarded value, which is not an
    // array and so is turned down by the check below.
    const nlohmann::json texts = nlohmann::json::parse(textsJson, nullptr, false);
    // Everything is checked before the session is touched, so one element that is not a string
    // leaves the page's old texts whole. An empty array passes, and leaves the page with no texts.
    if (!texts.is_array()
        || !std::all_of(texts.begin(), texts.end(), [](const nlohmann::json& text) { return text.is_string(); }))
        return false;
    std::vector<std::string> own;
    own.reserve(texts.size());
    for (const nlohmann::json& text : texts)
        own.push_back(text.get<std::string>());
    // Replaces the page's whole list. Its length is not fitted to the page's rows here, so whoever
    // reads the texts has to allow for a shorter or longer list.
    session.texts[pageKey] = std::move(own);
    return true;
}

nlohmann::json DeclaredPageTexts(const WebSession& session)
{
    nlohmann::json texts = nlohmann::json::object();
    for (const PageDeclaration* page : DeclaredPages()) {
        // Sized by the declared rows, whatever the session holds: with four rows, two stored texts
        // are followed by two empty ones, and of six stored texts the last two are left out.
        std::vector<std::string> own(page->entries.size());
        if (const auto found = session.texts.find(page->key); found != session.texts.end())
            std::copy_n(found->second.begin(), std::min(found->second.size(), own.size()), own.begin());
        texts[std::string(page->key)] = std::move(own);
    }
    return texts;
}

nlohmann::json WorkedPages(const WebSession& session, VerdictsSaid& said)
{
    const std::span<const PageDeclaration* const> pages = DeclaredPages();
    // Until a calculation is complete the pages are worked with a null design. The last argument
    // of WorkPages then stays false too, as there is no result that page 1's texts could have
    // drifted from.
    const TransformerDesign* design = session.designComplete ? &session.design : nullptr;
    const std::vector<PageView> views = WorkPages(pages, design, session.texts, session.decimalSeparator,
                                                  session.designComplete && PageOneChanged(session));
    // On the first call this adds an empty list for each page, so that said[i] exists below; later
    // calls keep what was said before.
    said.resize(pages.size());
    nlohmann::json worked = nlohmann::json::array();
    // Views are taken by the page's index, which relies on WorkPages giving one view for each page
    // in the same order.
    for (std::size_t i = 0; i < pages.size(); ++i)
        worked.push_back(
            ViewJson(*pages[i], views[i], session.decimalSeparator, TurnedVerdictWords(said[i], *pages[i], views[i])));
    return worked;
}

nlohmann::json WindingSheetJson(const WebSession& session, const std::string& fileName, SheetDate date,
                                const std::string& version)
{
    // The answer then holds the notice alone, so the caller has to look for that key before
    // reading any section.
    if (!session.designComplete)
        return {{"notice", kSheetNeedsCalculation}};
    // Page 1's texts as the calculation read them, so that an entry it
    // refused is marked on the sheet; the other pages' as they stand.
    DesignEntryTexts texts = session.texts;
    // Only the local copy is changed; the session keeps what the user has typed since.
    texts[std::string(kCalculationPageKey)] = {session.calculatedTexts.begin(), session.calculatedTexts.end()};
    // Two symbols are passed on purpose. Page 1's texts were read with commandSeparator, so "38,1"
    // keeps its meaning even if the user's symbol has since become a point, while decimalSeparator
    // is the current one. FilledCoreName checks the session's present texts, not the copy, so the
    // core goes unnamed once a filled entry has been edited, even if the calculation came before
    // the edit.
    const WindingSheet sheet = WindingSheetOf({session.design, texts, session.commandSeparator,
                                               SheetDesignName(fileName), date, version, FilledCoreName(session)},
                                              session.decimalSeparator);
    nlohmann::json winding = nlohmann::json::array();
    for (const SheetSection& section : sheet.winding)
        winding.push_back(SectionJson(section));
    // The plot is null when the sheet has none, while its heading and caption are sent either way.
    return {{"title", sheet.title},
            {"date", sheet.date},
            {"entries", SectionJson(sheet.entries)},
            {"winding", std::move(winding)},
            {"core", SectionJson(sheet.core)},
            {"expected", SectionJson(sheet.expected)},
            {"verdicts", SectionJson(sheet.verdicts)},
            {"sketchHeading", kSheetSketchHeading},
            {"sketch", SketchJson(sheet.sketch)},
            {"plotHeading", kResponsePlotName},
            {"plot", sheet.plot ? PlotJson(*sheet.plot) : nlohmann::json(nullptr)},
            {"plotCaption", sheet.plotCaption},
            {"footer", sheet.footer}};
}
