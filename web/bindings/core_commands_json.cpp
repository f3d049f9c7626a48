#include "core_commands_json.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core_choice.h"
#include "core_page.h"
#include "ei_laminations.h"
#include "number_text.h"
#include "page_declaration.h"
#include "spoken_words.h"

namespace {

// The buttons both dialogs end in.
nlohmann::json DialogButtons()
{
    return {{"fill", "Заполнить"}, {"cancel", "Отмена"}, {"close", "Закрыть"}};
}

} // namespace

nlohmann::json CatalogueDialogJson(char decimalSeparator)
{
    const auto all = EiLaminations();
    // The laminations in the order a builder looks for one: by the tongue,
    // and the name between two of one tongue.
    std::vector<std::size_t> order(all.size());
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
        laminations.push_back(
            {{"index", i},
             {"cells",
              {l.name, NumberToDisplayText(l.a, decimalSeparator), WindowText(l, decimalSeparator), l.alsoKnownAs}},
             {"words", LaminationWords(l, decimalSeparator)},
             {"stacks", std::move(stacks)}});
    }
    const EntryRow& stack = kCorePage.entries[RowIndex(kCorePage.entries, "Stack")];
    return {{"title", "Сердечник из каталога"},
            {"listName", "Пластины каталога"},
            {"columns", {"Пластины", "a, мм", "Окно c × h, мм", "Известны также как"}},
            {"laminations", std::move(laminations)},
            {"stackCaption", stack.caption},
            {"stackName", EntryFieldName(stack.caption, stack.unit)},
            {"stackUnit", stack.unit},
            {"otherStack", "другая:"},
            {"buttons", DialogButtons()}};
}

nlohmann::json AdviserDialogJson(const CoreAdvice& advice, char decimalSeparator)
{
    nlohmann::json rows = nlohmann::json::array();
    for (const CoreCandidate& candidate : advice.fitting)
        rows.push_back({{"cells", CandidateCells(candidate, decimalSeparator)},
                        {"words", CandidateWords(candidate, decimalSeparator)}});
    return {{"title", "Подбор сердечника"},  {"listName", "Подходящие сердечники, сначала самые легкие"},
            {"columns", CandidateColumns()}, {"rows", std::move(rows)},
            {"whyNone", advice.whyNone},     {"buttons", DialogButtons()}};
}
