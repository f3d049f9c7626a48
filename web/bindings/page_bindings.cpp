#include <emscripten/bind.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "figures_json.h"
#include "page_declaration.h"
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

// A page's entry texts as its fields hold them, in the order of its entry
// rows: a JSON array of strings. Anything else leaves the texts as they were.
bool SetPageEntries(const std::string& pageKey, const std::string& textsJson)
{
    const nlohmann::json texts = nlohmann::json::parse(textsJson, nullptr, false);
    if (!texts.is_array())
        return false;
    std::vector<std::string> own;
    for (const nlohmann::json& text : texts) {
        if (!text.is_string())
            return false;
        own.push_back(text.get<std::string>());
    }
    Session().texts[pageKey] = std::move(own);
    return true;
}

// The declared pages' texts as the session holds them, by page key, for the
// fields to show after a design is opened or a new one begun.
std::string PageTexts()
{
    nlohmann::json texts = nlohmann::json::object();
    for (const PageDeclaration* page : DeclaredPages()) {
        std::vector<std::string> own(page->entries.size());
        if (const auto found = Session().texts.find(page->key); found != Session().texts.end())
            std::copy_n(found->second.begin(), std::min(found->second.size(), own.size()), own.begin());
        texts[std::string(page->key)] = std::move(own);
    }
    return JsonText(texts);
}

std::string WorkPagesNow()
{
    return JsonText(WorkedPages(Session(), Said()));
}

std::string WindingSheetNow(const std::string& fileName, int year, int month, int day)
{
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
