#include <emscripten/bind.h>

#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "base64.h"
#include "calculation_entries.h"
#include "calculation_page.h"
#include "decimal_symbol_texts.h"
#include "design_file.h"
#include "design_words.h"
#include "figures_json.h"
#include "session.h"

// The design in the page as a document: saved as a download, opened from a
// file the user picks, and not set aside without asking while it has
// changed since it was last saved or opened, or since the start or New.

using nlohmann::json;

namespace {

struct Document {
    // The name of the file last opened or saved; empty while there is none.
    std::string fileName;
    // The texts as they were last opened or saved, or at the start or New.
    DesignFileTexts kept;
};

Document& TheDocument()
{
    static Document document;
    return document;
}

// Every page's texts as the session holds them now.
DesignFileTexts CurrentTexts()
{
    const WebSession& session = Session();
    DesignFileTexts texts;
    texts.decimalSymbol = std::string(1, session.decimalSeparator);
    for (const auto& [key, pageTexts] : session.texts) {
        if (key == kCalculationPageKey) {
            for (std::size_t i = 0; i < texts.entries.size() && i < pageTexts.size(); ++i)
                texts.entries[i] = pageTexts[i];
        } else if (const auto page = texts.pages.find(key); page != texts.pages.end()) {
            for (std::size_t i = 0; i < page->second.size() && i < pageTexts.size(); ++i)
                page->second[i] = pageTexts[i];
        }
    }
    return texts;
}

bool DesignChanged()
{
    const DesignFileTexts now = CurrentTexts();
    const DesignFileTexts& kept = TheDocument().kept;
    return now.entries != kept.entries || now.pages != kept.pages;
}

// The design's bytes, and the name they are offered under.
std::string DesignFile()
{
    const std::string& name = TheDocument().fileName;
    return JsonText({{"name", name.empty() ? std::string(kProposedDesignName) : name},
                     {"bytes", Base64(WriteDesignFile(CurrentTexts()))}});
}

// The design now stands for the file of that name, unchanged.
void TookFile(const std::string& name)
{
    TheDocument() = {name, CurrentTexts()};
}

// The design goes on without a file, as after New calculation.
void ForgetFile()
{
    TheDocument() = {{}, CurrentTexts()};
}

std::string DesignName()
{
    return TheDocument().fileName;
}

// The page's title: the window's caption, after the file's name while the
// design has one, marked while it has changed since.
std::string DesignTitle()
{
    const std::string& name = TheDocument().fileName;
    if (name.empty())
        return std::string(kWindowTitle);
    return name + (DesignChanged() ? "*" : "") + " — " + std::string(kWindowTitle);
}

// Asked before the design is set aside, while it has changed; empty when
// there is nothing to ask.
std::string SetAsideQuestion()
{
    if (!DesignChanged())
        return {};
    return SaveChangesQuestion(TheDocument().fileName);
}

// Before New calculation: a design without a file goes without a question,
// since New takes nothing away that the report lacks of page 1, and the
// other pages' entries stay.
std::string StartAnewQuestion()
{
    return TheDocument().fileName.empty() ? std::string() : SetAsideQuestion();
}

std::string SaveQuestionButtons()
{
    return JsonText({{"save", kSaveButtonText}, {"discard", kDiscardButtonText}, {"cancel", kCancelButtonText}});
}

// Reads a design's bytes into the session's texts, in the page's decimal
// symbol; the page then calculates them, as opening does on the desktop.
std::string OpenDesign(const std::string& bytes, const std::string& name)
{
    auto read = ReadDesignFile(bytes);
    if (const DesignFileProblem* problem = std::get_if<DesignFileProblem>(&read))
        return JsonText({{"problem", OpenProblemText(name, problem->reason)}});
    WebSession& session = Session();
    const DesignFileTexts texts =
        InDecimalSymbol(std::get<DesignFileTexts>(std::move(read)), std::string(1, session.decimalSeparator));
    session.texts[std::string(kCalculationPageKey)].assign(texts.entries.begin(), texts.entries.end());
    for (const auto& [key, pageTexts] : texts.pages)
        session.texts[key] = pageTexts;
    return JsonText({{"entries", texts.entries}});
}

} // namespace

EMSCRIPTEN_BINDINGS(document)
{
    emscripten::function("designFile", &DesignFile);
    emscripten::function("tookFile", &TookFile);
    emscripten::function("forgetFile", &ForgetFile);
    emscripten::function("designName", &DesignName);
    emscripten::function("designTitle", &DesignTitle);
    emscripten::function("designChanged", &DesignChanged);
    emscripten::function("setAsideQuestion", &SetAsideQuestion);
    emscripten::function("startAnewQuestion", &StartAnewQuestion);
    emscripten::function("saveQuestionButtons", &SaveQuestionButtons);
    emscripten::function("openDesign", &OpenDesign);
}
