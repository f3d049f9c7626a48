#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core_adviser.h"
#include "session.h"

// The catalogue's two dialogs in the words the window gives them.

// "Сердечник из каталога": every lamination, by the tongue, each with the
// usual stacks' texts, and the stack's own entry.
nlohmann::json CatalogueDialogJson(char decimalSeparator);

// "Подбор сердечника": the cores the design works on, the lightest first,
// or why none does.
nlohmann::json AdviserDialogJson(const CoreAdvice& advice, char decimalSeparator);

// The entries the catalogue core at that place fills with the stack chosen
// (a usual one by its place, else the text typed), as FilledJson gives
// them; {"refused": why} when the stack is refused or there is no such core.
nlohmann::json FillFromCatalogueJson(const WebSession& session, int lamination, int usual,
                                     const std::string& typedStack);

// The adviser's dialog for the session's texts, the cores it lists kept in
// fitting; {"notice": why} when page 1 lacks a number the search needs.
nlohmann::json AdviceJson(const WebSession& session, std::vector<CoreCandidate>& fitting);

// The entries the listed core at that row fills; {"refused": ""} when there is none.
nlohmann::json FillFromAdviceJson(const WebSession& session, const std::vector<CoreCandidate>& fitting, int row);
