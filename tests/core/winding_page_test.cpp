#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "winding_page.h"
#include "worked_core_example.h"
#include "worked_example.h"

namespace {

[[maybe_unused]] const ShownFigure& ResultOf(const PageView& view, WindingResult which)
{
    return view.results[RowOf(which)];
}

[[maybe_unused]] const ShownFigure& VerdictOf(const PageView& view, WindingVerdict which)
{
    return view.verdicts[RowOf(which)];
}

// The page worked for a design with the core's page and its own texts, every
// other page empty.
PageView Worked(const TransformerDesign& d, const std::vector<std::string>& core,
                const std::vector<std::string>& own = {}, char separator = ',')
{
    const std::array<const PageDeclaration*, 2> pages{&kCorePage, &kWindingPage};
    const DesignEntryTexts texts{{std::string(kCorePageKey), core}, {std::string(kWindingPageKey), own}};
    return WorkPages(pages, &d, texts, separator, false)[1];
}

TEST(WindingPage, Dump)
{
    const PageView view = Worked(Calculated(WorkedExampleEntries()), WorkedCoreTexts(','));
    for (std::size_t i = 0; i < view.results.size(); ++i)
        std::cout << kWindingPage.results[i].caption << ": " << view.results[i].text << "\n" << view.results[i].toolTip << "\n\n";
    for (std::size_t i = 0; i < view.verdicts.size(); ++i)
        std::cout << kWindingPage.verdicts[i].caption << ": " << view.verdicts[i].text << "\n" << view.verdicts[i].toolTip << "\n\n";
    std::cout << view.responseDescription << "\n";
}

} // namespace
