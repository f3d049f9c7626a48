#include <algorithm>
#include <nlohmann/json.hpp>

#include "design_file.h"

namespace {

constexpr int kVersion = 1;

// The library escapes as JSON requires and no more: '"', '\\' and the control
// characters, those with a short form in it and the rest as \u00xx.
std::string Quoted(std::string_view text)
{
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The keys are plain names and need no escaping.
void WriteMember(std::string& out, std::string_view indent, std::string_view key, std::string_view value, bool last)
{
    out += indent;
    out += '"';
    out += key;
    out += "\": ";
    out += value;
    out += last ? "\n" : ",\n";
}

// The library's writer would sort an object's keys: the layout is written by
// hand, one group of texts after another.
template <typename Rows>
void WriteGroup(std::string& out, std::string_view name, const Rows& rows, const std::string* texts, bool last)
{
    out += "    \"";
    out += name;
    out += "\": {\n";
    for (std::size_t i = 0; i < std::size(rows); ++i)
        WriteMember(out, "        ", rows[i].key, Quoted(texts[i]), i + 1 == std::size(rows));
    out += last ? "    }\n" : "    },\n";
}

std::vector<std::string> TextsOfPage(const DesignFileTexts& texts, const PageDeclaration& page)
{
    std::vector<std::string> own(page.entries.size());
    if (const auto found = texts.pages.find(page.key); found != texts.pages.end())
        std::copy_n(found->second.begin(), std::min(found->second.size(), own.size()), own.begin());
    return own;
}

} // namespace

DesignEntryTexts EmptyDesignPages()
{
    DesignEntryTexts pages;
    for (const PageDeclaration* page : DeclaredPages())
        pages[std::string(page->key)].resize(page->entries.size());
    return pages;
}

std::string WriteDesignFile(const DesignFileTexts& texts)
{
    const auto pages = DeclaredPages();
    std::string out = "{\n";
    WriteMember(out, "    ", "format", "\"otcalc-design\"", false);
    WriteMember(out, "    ", "version", std::to_string(kVersion), false);
    WriteMember(out, "    ", "decimalSymbol", Quoted(texts.decimalSymbol), false);
    WriteGroup(out, kCalculationPageKey, kCalculationEntries, texts.entries.data(), pages.empty());
    for (std::size_t i = 0; i < pages.size(); ++i)
        WriteGroup(out, pages[i]->key, pages[i]->entries, TextsOfPage(texts, *pages[i]).data(), i + 1 == pages.size());
    out += "}\n";
    return out;
}
