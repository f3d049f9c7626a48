#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "core_page.h"
#include "separated.h"
#include "winding_sheet.h"
#include "worked_core_example.h"
#include "worked_example.h"

void PrintTo(const SheetLine& line, std::ostream* out)
{
    *out << line.caption << ": " << line.text << " (" << line.note << ")";
}

namespace {

// The page of the core filled in as for the worked example, with k interfaces.
std::vector<std::string> CoreTexts(char separator, const char* interfaces)
{
    std::vector<std::string> texts = WorkedCoreTexts(separator);
    texts[RowOf(CoreEntry::Interfaces)] = interfaces;
    return texts;
}

WindingSheet SheetOf(const TransformerDesign& d, const std::vector<std::string>& texts, char separator,
                     const std::string& name = {})
{
    return WindingSheetOf({d, texts, name, {2026, 3, 7}, "1.0.0"}, separator);
}

// Every line of the sheet as "caption: text", section by section.
std::vector<std::string> SheetLineTexts(const WindingSheet& sheet)
{
    std::vector<std::string> texts;
    const auto add = [&](const SheetSection& section) {
        for (const SheetLine& line : section.lines)
            texts.push_back(line.caption + ": " + line.text);
    };
    add(sheet.entries);
    for (const SheetSection& section : sheet.winding)
        add(section);
    add(sheet.core);
    add(sheet.expected);
    return texts;
}

const SheetLine* Find(const SheetSection& section, const std::string& caption)
{
    for (const SheetLine& line : section.lines)
        if (line.caption == caption)
            return &line;
    return nullptr;
}

// What the builder winds and what to expect, for the worked example with one
// interface and with two, in both decimal symbols. The winding lines come in
// the order the windings are wound; each table row lists winding 1 then 2.
TEST(WindingSheet, LinesTheBuilderWindsAndExpects)
{
    const struct {
        const char* interfaces;
        std::vector<std::string> lines; // "caption: text", written with a comma
    } cases[] = {
        {"1",
         {"Витков намотать: 2236", "Провод купить: 0,200 мм (R20), AWG 32 (0,202 мм)", "Витков в слое: 175",
          "Слоёв: 13", "Полных слоёв: 12 по 175 вит.", "Последний слой: 136 вит.", "Витков намотать: 98",
          "Провод купить: 0,630 мм (R20), AWG 22 (0,644 мм)", "Витков в слое: 62", "Слоёв: 2",
          "Полных слоёв: 1 по 62 вит.", "Последний слой: 36 вит.", "Прокладка (вырезать): 0,126 мм",
          "Индуктивность 1 об-ки L1: 15,6 Гн", "Нижняя частота −3 дБ fн: 12,6 Гц",
          "Верхняя частота −3 дБ fв: 28,9 кГц"}},
        {"2",
         {"Витков намотать: 2236", "Провод купить: 0,200 мм (R20), AWG 32 (0,202 мм)", "Витков в слое: 175",
          "Слоёв: 13", "Полных слоёв: 12 по 175 вит.", "Последний слой: 136 вит.", "Секций: 3", "Витков намотать: 98",
          "Провод купить: 0,630 мм (R20), AWG 22 (0,644 мм)", "Витков в слое: 62", "Слоёв: 2",
          "Полных слоёв: 1 по 62 вит.", "Последний слой: 36 вит.", "Прокладка (вырезать): 0,126 мм",
          "Индуктивность 1 об-ки L1: 15,6 Гн", "Нижняя частота −3 дБ fн: 12,6 Гц",
          "Верхняя частота −3 дБ fв: 110 кГц"}},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const auto& c : cases)
        for (const char separator : {',', '.'}) {
            SCOPED_TRACE(std::string("k = ") + c.interfaces + ", decimal symbol " + separator);
            const std::vector<std::string> printed =
                SheetLineTexts(SheetOf(d, CoreTexts(separator, c.interfaces), separator));
            auto from = printed.begin();
            for (const std::string& line : c.lines) {
                const auto found = std::find(from, printed.end(), Separated(line, separator));
                EXPECT_NE(found, printed.end()) << Separated(line, separator);
                if (found != printed.end())
                    from = found + 1;
            }
        }
}

// A finished core's gap is shown as given, with no spacer to cut, and the
// core's verdict says whether it saturates.
TEST(WindingSheet, AGivenGapStandsInPlaceOfTheSpacer)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    std::vector<std::string> texts = WorkedCoreTexts(',');
    texts[RowOf(CoreEntry::GivenGap)] = "0,2";
    const WindingSheet sheet = SheetOf(d, texts, ',');
    EXPECT_EQ(*Find(sheet.core, "Заданный зазор"),
              (SheetLine{"Заданный зазор", "0,2 мм", "зазор готового сердечника"}));
    EXPECT_EQ(Find(sheet.core, "Немагнитный зазор"), nullptr);
    EXPECT_EQ(Find(sheet.core, "Прокладка (вырезать)"), nullptr);
    EXPECT_EQ(Find(sheet.core, "Сердечник")->text, "Насыщается: B= + B~ = 1,37 Тл > Bmax");
}

TEST(WindingSheet, TitleDateEntriesAndFooter)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const WindingSheet named = SheetOf(d, WorkedCoreTexts(','), ',', "Усилитель 6П14П");
    EXPECT_EQ(named.title, "Лист намотки: Усилитель 6П14П");
    EXPECT_EQ(named.date, "Дата: 07.03.2026");
    EXPECT_EQ(named.footer, "Составлено программой otcalc 1.0.0");
    ASSERT_EQ(named.entries.lines.size(), kCalculationEntries.size());
    EXPECT_EQ(*Find(named.entries, "Площадь сечения сердечника"),
              (SheetLine{"Площадь сечения сердечника", "10 см²", ""}));
    EXPECT_EQ(*Find(named.entries, "Анодный ток"), (SheetLine{"Анодный ток", "0,06 А", ""}));
    EXPECT_EQ(SheetOf(d, WorkedCoreTexts(','), ',').title, "Лист намотки: Без имени");
    EXPECT_TRUE(named.sketch.Drawn());
    ASSERT_TRUE(named.plot);
    EXPECT_EQ(named.plotCaption, "Нижняя частота −3 дБ: 12,6 Гц, верхняя частота −3 дБ: 28,9 кГц");
}

// Figures the builder acts on say which side they err on.
TEST(WindingSheet, FiguresToActOnSayWhichSideTheyErrOn)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const WindingSheet sheet = SheetOf(d, WorkedCoreTexts(','), ',');
    EXPECT_EQ(Find(sheet.winding[0], "Провод купить")->note, "не тоньше расчетного");
    EXPECT_EQ(Find(sheet.winding[0], "Витков в слое")->note, "целых, округлено вниз из 175,546764899461");
    EXPECT_EQ(Find(sheet.core, "Прокладка (вырезать)")->note, "не тоньше; Ш- и I-пластины встык через прокладку");
    EXPECT_EQ(Find(sheet.winding[0], "Для 1 об-ки")->note, "С каркасом 5,27 мм из 15,00 мм высоты окна: 35 %");
}

// Without the page of the core filled in, the winding is all there and the
// core's figures are dashes that say what they wait for; so is a winding whose
// whole numbers cannot be formed.
TEST(WindingSheet, FiguresNotFormedAreDashesWithTheirReason)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const WindingSheet empty = SheetOf(d, {}, ',');
    EXPECT_EQ(*Find(empty.core, "Ширина среднего стержня a"),
              (SheetLine{"Ширина среднего стержня a", "—", "Не задано на странице «Магнитопровод»"}));
    EXPECT_EQ(*Find(empty.core, "Толщина набора b"),
              (SheetLine{"Толщина набора b", "—", "Не определяется без ширины среднего стержня"}));
    EXPECT_EQ(*Find(empty.core, "Немагнитный зазор"),
              (SheetLine{"Немагнитный зазор", "—", "Введите допустимую индукцию"}));
    EXPECT_EQ(*Find(empty.expected, "Нижняя частота −3 дБ fн"),
              (SheetLine{"Нижняя частота −3 дБ fн", "—", "Введите допустимую индукцию"}));
    EXPECT_EQ(Find(empty.winding[0], "Витков намотать")->text, "2236");
    EXPECT_FALSE(empty.plot);
    EXPECT_EQ(empty.plotCaption, "Частотная характеристика не строится. Введите допустимую индукцию");

    std::vector<std::string> refused = WorkedCoreTexts(',');
    refused[RowOf(CoreEntry::TongueWidth)] = "abc";
    EXPECT_EQ(Find(SheetOf(d, refused, ',').core, "Ширина среднего стержня a")->note,
              "Не принято на странице «Магнитопровод»: Не число");
    // A path the page refuses against the tongue is refused on the sheet too.
    std::vector<std::string> shortPath = WorkedCoreTexts(',');
    shortPath[RowOf(CoreEntry::MagneticPathLength)] = "40";
    EXPECT_EQ(*Find(SheetOf(d, shortPath, ',').core, "Средняя длина магнитной линии lm"),
              (SheetLine{"Средняя длина магнитной линии lm", "—",
                         "Не принято на странице «Магнитопровод»: Должно быть не меньше 2·a = 50 мм"}));

    // A bobbin too short for one whole turn in a layer.
    TransformerDesign shortBobbin = WorkedExampleEntries();
    shortBobbin.BobbinLength = 7.2;
    const WindingSheet sheet = SheetOf(Calculated(shortBobbin), WorkedCoreTexts(','), ',');
    EXPECT_EQ(Find(sheet.winding[0], "Витков в слое")->text, "0");
    EXPECT_EQ(*Find(sheet.winding[0], "Последний слой"),
              (SheetLine{"Последний слой", "—", "Не определяется: нужны целые витки и витки в слое"}));
}

} // namespace
