#include <gtest/gtest.h>

#include <string_view>

#include "calculation_page.h"

namespace {

// A front end without keyboard letters in its menus shows the labels bare.
TEST(MenuLabels, ShowWithoutTheirKeyboardLetters)
{
    const struct {
        std::string_view label, shown;
    } cases[] = {
        {kFileMenuTitle, "Файл"},
        {kSheetPrintCommand.label, "Печать листа намотки…"},
        {"Тест && проба", "Тест & проба"},
        {"Конец&", "Конец&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithoutMnemonic(c.label), c.shown) << c.label;
}

} // namespace
