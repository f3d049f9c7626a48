#include <emscripten/bind.h>

#include <string>
#include <vector>

#include "core_adviser.h"
#include "core_commands_json.h"
#include "core_fill.h"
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

std::string FillFromCatalogue(int lamination, int usual, const std::string& typedStack)
{
    return JsonText(FillFromCatalogueJson(Session(), lamination, usual, typedStack));
}

std::string AdviseCoreNow()
{
    return JsonText(AdviceJson(Session(), Advised()));
}

std::string FillFromAdvice(int row)
{
    return JsonText(FillFromAdviceJson(Session(), Advised(), row));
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
