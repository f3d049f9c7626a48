#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "session.h"
#include "winding_sheet.h"

// The declared pages for the browser page, in JSON: each page as declared,
// every page as the session's design and texts work it, and the winding
// sheet, every word from the core.

// Every declared page's rows, in the order of their tabs, with the words the
// desktop's window gives each of them: captions, units, hints, greyed texts,
// the commands a page offers, and the plot's name.
nlohmann::json DescribedPages(char decimalSeparator);

// Takes a page's entry texts as its fields hold them, in the order of its
// entry rows: a JSON array of strings. Anything else leaves the texts as they
// were, and is false.
bool TakePageTexts(WebSession& session, const std::string& pageKey, const std::string& textsJson);

// The declared pages' texts as the session holds them, by page key, each
// page's one for each of its entry rows, for the fields to show after a
// design is opened or a new one begun.
nlohmann::json DeclaredPageTexts(const WebSession& session);

// The verdicts each page last told, by page, as a screen reader heard them.
using VerdictsSaid = std::vector<std::vector<std::string>>;

// Every declared page's view for the session as it stands, in tab order.
nlohmann::json WorkedPages(const WebSession& session, VerdictsSaid& said);

// The winding sheet of the session's last complete calculation, named after
// the design's file (empty when it has none), or the notice why there is
// none: {"notice": ...}.
nlohmann::json WindingSheetJson(const WebSession& session, const std::string& fileName, SheetDate date,
                                const std::string& version);
