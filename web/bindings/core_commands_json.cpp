/*
 * Builds the JSON for the two dialogs that fill in a core, one listing the catalogue and one
 * listing advised cores, and answers the choice made in either. A choice comes back as a number,
 * which is checked against its list before it is used. Both kinds of choice end in FilledJson with
 * a lamination and a stack. The advised list belongs to the caller, who must pass the same one to
 * AdviceJson and then to FillFromAdviceJson.
 */
#include "core_commands_json.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "catalogue_words.h"
#include "core_choice.h"
#include "core_fill.h"
#include "core_page.h"
#include "design_words.h"
#include "ei_laminations.h"
#include "number_text.h"
#include "page_declaration.h"
#include "spoken_words.h"

namespace {

// The buttons both dialogs end in.
nlohmann::json DialogButtons()
{
    return {{"fill", kFillButtonText}, {"cancel", kCancelButtonText}, {"close", kCloseButtonText}};
}

} // namespace

nlohmann::json CatalogueDialogJson(char decimalSeparator)
{
    const auto all = EiLaminations();
    // The laminations in the order a builder looks for one: by the tongue,
    // and the name between two of one tongue.
    std::vector<std::size_t> order(all.size());
    // Places are sorted rather than the laminations, so each keeps its number in the catalogue.
    // The stable sort leaves laminations of equal size in catalogue order.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return all[x].a < all[y].a; });
    nlohmann::json laminations = nlohmann::json::array();
    for (const std::size_t i : order) {
        const Lamination& l = all[i];
        std::vector<std::string> stacks;
        stacks.reserve(kUsualStacks.size());
        for (const double times : kUsualStacks)
            stacks.push_back(UsualStackText(l, times, decimalSeparator));
        // The index is the place in EiLaminations, not in the sorted list, because
        // FillFromCatalogueJson looks it up there. Sizes 20, 12 and 16 are sent with the indexes
        // 1, 2, 0.
        laminations.push_back(
            {{"index", i},
             {"cells",
              {l.name, NumberToDisplayText(l.a, decimalSeparator), WindowText(l, decimalSeparator), l.alsoKnownAs}},
             {"words", LaminationWords(l, decimalSeparator)},
             {"stacks", std::move(stacks)}});
    }
    // Taken from the core page's own entry, so the dialog names the stack and its unit just as
    // that page does.
    const EntryRow& stack = kCorePage.entries[RowIndex(kCorePage.entries, "Stack")];
    return {{"title", kCatalogueDialogTitle}, {"listName", kCatalogueListName},
            {"columns", kCatalogueColumns},   {"laminations", std::move(laminations)},
            {"stackCaption", stack.caption},  {"stackName", EntryFieldName(stack.caption, stack.unit)},
            {"stackUnit", stack.unit},        {"otherStack", kOtherStackLabel},
            {"buttons", DialogButtons()}};
}

nlohmann::json AdviserDialogJson(const CoreAdvice& advice, char decimalSeparator)
{
    nlohmann::json rows = nlohmann::json::array();
    for (const CoreCandidate& candidate : advice.fitting)
        rows.push_back({{"cells", CandidateCells(candidate, decimalSeparator)},
                        {"words", CandidateWords(candidate, decimalSeparator)}});
    return {{"title", kAdviserDialogTitle}, {"listName", kAdviserListName}, {"columns", CandidateColumns()},
            {"rows", std::move(rows)},      {"whyNone", advice.whyNone},    {"buttons", DialogButtons()}};
}

nlohmann::json FillFromCatalogueJson(const WebSession& session, int lamination, int usual,
                                     const std::string& typedStack)
{
    const auto all = EiLaminations();
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one.
    if (lamination < 0 || static_cast<std::size_t>(lamination) >= all.size())
        return {{"refused", ""}};
    const Lamination& chosen = all[static_cast<std::size_t>(lamination)];
    // Holds either the stack as a number or the reason it was refused, which is passed on as it
    // stands.
    const std::variant<double, std::string> stack = StackOf(chosen, usual, typedStack, session.decimalSeparator);
    if (const std::string* why = std::get_if<std::string>(&stack))
        return {{"refused", *why}};
    return FilledJson(session, chosen, std::get<double>(stack));
}

nlohmann::json AdviceJson(const WebSession& session, std::vector<CoreCandidate>& fitting)
{
    // Entries that cannot be used end here with a notice, and the list of the previous advice
    // stays unchanged.
    const auto input = AdviserInputOf(session.texts, session.decimalSeparator);
    if (const std::string* why = std::get_if<std::string>(&input))
        return {{"notice", *why}};
    const AdviserInput& given = std::get<AdviserInput>(input);
    const CoreAdvice advice = AdviseCore(given.electrical, given.core, given.wound, session.decimalSeparator);
    // Kept in the order the rows are sent, so a row number from the dialog picks the same
    // candidate here. Advice without a fitting core empties the list.
    fitting = advice.fitting;
    return AdviserDialogJson(advice, session.decimalSeparator);
}

nlohmann::json FillFromAdviceJson(const WebSession& session, const std::vector<CoreCandidate>& fitting, int row)
{
    // An empty list refuses every row, so a choice made before there is advice fills nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= fitting.size())
        return {{"refused", ""}};
    const CoreCandidate& chosen = fitting[static_cast<std::size_t>(row)];
    return FilledJson(session, *chosen.lamination, chosen.stack);
}
