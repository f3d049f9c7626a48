#pragma once

#include <array>
#include <string>

#include "calculation_entries.h"
#include "page_declaration.h"
#include "transformer_design.h"

// What the browser page keeps between commands, as the window keeps it: the
// record the last Calculate worked, the texts it read, and every page's texts
// as they stand now. One page holds one design, so there is one session.
struct WebSession {
    TransformerDesign design{};
    // The last calculation ran to its end; the declared pages show its figures.
    bool designComplete = false;
    // Page 1's texts as the last Calculate read them.
    std::array<std::string, kCalculationEntries.size()> calculatedTexts{};
    // Every page's texts now, page 1's under kCalculationPageKey.
    DesignEntryTexts texts;
    // The decimal symbol the page reads and writes with, and the one the last
    // Calculate used.
    char decimalSeparator = ',';
    char commandSeparator = ',';
};

WebSession& Session();
