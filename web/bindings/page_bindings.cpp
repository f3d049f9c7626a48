/*
 * Exports the declared pages and the winding sheet to JavaScript. Each function passes the shared
 * session to its page_json counterpart; setPageEntries answers with a bool, the others with JSON
 * text. Texts have to be sent through setPageEntries before workPages is called, since that works
 * on whatever the session holds then.
 */
#include <emscripten/bind.h>

#include <string>

#include <nlohmann/json.hpp>

#include "figures_json.h"
#include "page_json.h"
#include "session.h"

namespace {

// What a screen reader last heard of each page's verdicts: a verdict is told
// only as it turns.
VerdictsSaid& Said()
{
    static VerdictsSaid said;
    return said;
}

std::string DescribePages()
{
    return JsonText(DescribedPages(Session().decimalSeparator));
}

bool SetPageEntries(const std::string& pageKey, const std::string& textsJson)
{
    return TakePageTexts(Session(), pageKey, textsJson);
}

std::string PageTexts()
{
    return JsonText(DeclaredPageTexts(Session()));
}

std::string WorkPagesNow()
{
    return JsonText(WorkedPages(Session(), Said()));
}

std::string WindingSheetNow(const std::string& fileName, int year, int month, int day)
{
    // The date comes from the caller, as no clock is read here; the version is a macro set by the
    // build.
    return JsonText(WindingSheetJson(Session(), fileName, {year, month, day}, OTCALC_VERSION));
}

} // namespace

EMSCRIPTEN_BINDINGS(otcalc_pages)
{
    emscripten::function("describePages", &DescribePages);
    emscripten::function("setPageEntries", &SetPageEntries);
    emscripten::function("pageTexts", &PageTexts);
    emscripten::function("workPages", &WorkPagesNow);
    emscripten::function("windingSheet", &WindingSheetNow);
}
