#include <emscripten/bind.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "calculation_entries.h"
#include "core_adviser.h"
#include "core_choice.h"
#include "core_commands_json.h"
#include "core_fill.h"
#include "core_page.h"
#include "ei_laminations.h"
#include "figures_json.h"
#include "session.h"

namespace {

// The last advice, whose rows the user chooses from by their place.
std::vector<CoreCandidate>& Advised()
{
    static std::vector<CoreCandidate> fitting;
    return fitting;
}

std::string CatalogueDialog()
{
    return JsonText(CatalogueDialogJson(Session().decimalSeparator));
}

// The entries a catalogue core fills, or why its stack is refused: the core
// by its place in the catalogue, the stack as one of the usual ones by its
// place, or typed when usual is out of their range.
std::string FillFromCatalogue(int lamination, int usual, const std::string& typedStack)
{
    const auto all = EiLaminations();
    if (lamination < 0 || static_cast<std::size_t>(lamination) >= all.size())
        return JsonText({{"refused", ""}});
    const Lamination& chosen = all[static_cast<std::size_t>(lamination)];
    const std::variant<double, std::string> stack = StackOf(chosen, usual, typedStack, Session().decimalSeparator);
    if (const std::string* why = std::get_if<std::string>(&stack))
        return JsonText({{"refused", *why}});
    return JsonText(FilledJson(Session(), chosen, std::get<double>(stack)));
}

std::string AdviseCoreNow()
{
    const WebSession& session = Session();
    const auto input = AdviserInputOf(session.texts, session.decimalSeparator);
    if (const std::string* why = std::get_if<std::string>(&input))
        return JsonText({{"notice", *why}});
    const AdviserInput& given = std::get<AdviserInput>(input);
    const CoreAdvice advice = AdviseCore(given.electrical, given.core, given.wound, session.decimalSeparator);
    Advised() = advice.fitting;
    return JsonText(AdviserDialogJson(advice, session.decimalSeparator));
}

std::string FillFromAdvice(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= Advised().size())
        return JsonText({{"refused", ""}});
    const CoreCandidate& chosen = Advised()[static_cast<std::size_t>(row)];
    return JsonText(FilledJson(Session(), *chosen.lamination, chosen.stack));
}

// The line above the core's page while its entries stay as a core filled them.
std::string CoreRemark()
{
    return FilledFromRemark(Session());
}

} // namespace

EMSCRIPTEN_BINDINGS(otcalc_core_commands)
{
    emscripten::function("catalogueDialog", &CatalogueDialog);
    emscripten::function("fillFromCatalogue", &FillFromCatalogue);
    emscripten::function("adviseCore", &AdviseCoreNow);
    emscripten::function("fillFromAdvice", &FillFromAdvice);
    emscripten::function("coreRemark", &CoreRemark);
}
