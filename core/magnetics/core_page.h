#pragma once

#include <span>
#include <string>

#include "page_declaration.h"
#include "single_ended.h"

// The page "Магнитопровод": its entries, its results and verdicts, each worded
// here so that the window only shows the strings.
extern const PageDeclaration kCorePage;

// The page's result rows and verdict rows, in order; each row's key is its name here.
enum class CoreResult {
    AcFlux,
    DcFlux,
    Gap,
    Spacer,
    Inductance1,
    LowCutoff,
    SteelMass,
};

enum class CoreVerdict { Core, Inductance };

// The page's entries as the figures take them: each one given and within its
// range, or none, as the page itself reads them.
CoreParameters ReadCoreParameters(std::span<const std::string> entryTexts, char decimalSeparator);
