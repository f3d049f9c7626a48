#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "core_page.h"
#include "separated.h"
#include "winding_page.h"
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
    const DesignEntryTexts pages{{std::string(kCorePageKey), texts}};
    return WindingSheetOf({d, pages, separator, name, {2026, 3, 7}, "1.0.0"}, separator);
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
    add(sheet.verdicts);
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
         {"Витков намотать: 2236",
          "Начало: анодный конец у каркаса",
          "Провод купить: 0,200 мм (R20), AWG 32 (0,202 мм)",
          "Диаметр в изоляции: 0,239 мм",
          "Витков в слое: 171",
          "Слоёв: 14",
          "Полных слоёв: 13 по 171 вит.",
          "Последний слой: 13 вит.",
          "Высота намотки: 4,17 мм",
          "Изоляция между обмотками: 0,1 мм",
          "Витков намотать: 98",
          "Провод купить: 0,630 мм (R20), AWG 22 (0,644 мм)",
          "Диаметр в изоляции: 0,704 мм",
          "Витков в слое: 58",
          "Слоёв: 2",
          "Полных слоёв: 1 по 58 вит.",
          "Последний слой: 40 вит.",
          "Высота намотки: 1,53 мм",
          "Прокладка (вырезать): 0,141 мм",
          "Сопр. 1 об-ки R1 при 20 °C: 190 Ом",
          "Сопр. 1 об-ки R1 в работе: 228 Ом",
          "Индуктивность 1 об-ки L1: 15,6 Гн",
          "Нижняя частота −3 дБ fн: 12,9 Гц",
          "Индуктивность рассеяния Ls: 48,0 мГн",
          "Емкость 1 об-ки C1: 171 пФ",
          "Верхняя частота −3 дБ fв: 21,5 кГц",
          "«Намотка»: Обе обмотки: Поместятся: 7,30 мм из 15 мм: 49 %"}},
        // Three sections, each from a new layer: 1118 turns of winding 1 on
        // either side of winding 2.
        {"2",
         {"Витков намотать: 1118", "Слоёв: 7", "Полных слоёв: 6 по 171 вит.", "Последний слой: 92 вит.",
          "Высота намотки: 2,06 мм", "Секций: 3", "Витков намотать: 98", "Слоёв: 2", "Витков намотать: 1118",
          "Слоёв: 7", "Индуктивность рассеяния Ls: 12,2 мГн", "Верхняя частота −3 дБ fв: 85,1 кГц",
          "«Намотка»: Обе обмотки: Поместятся: 7,35 мм из 15 мм: 49 %"}},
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
    const SheetLine* core = Find(sheet.verdicts, "«Магнитопровод»: Сердечник");
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->text, "Насыщается: B= + B~ = 1,45 Тл > Bmax");
    EXPECT_TRUE(core->note.starts_with("в окне красным: так трансформатор работать не будет; ")) << core->note;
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
    EXPECT_EQ(named.plotCaption, "Нижняя частота −3 дБ: 12,9 Гц, верхняя частота −3 дБ: 21,5 кГц");
}

// An entry whose text page 1 refused keeps the number of the design before:
// the sheet says so rather than give it as this design's. Page 1's texts are
// judged in the decimal symbol the calculation read them with.
TEST(WindingSheet, AnEntryPageOneRefusedIsMarked)
{
    const struct {
        const char* name;
        std::string text; // of the anode load, whose 5000 stands from before
        char calculationSeparator;
        bool refused;
    } cases[] = {
        {"accepted", "5000", '.', false},
        {"accepted in the calculation's decimal symbol", "5000,0", ',', false},
        {"not a number", "пять тысяч", '.', true},
        {"empty", "", '.', true},
        {"in the other decimal symbol", "5000,0", '.', true},
        {"beyond the extended range", "1e4933", '.', true},
    };
    const SheetLine kept{"Сопротивление анодной нагрузки", "не принято: в расчете 5000 Ом",
                         "на странице «Расчет» не число; взято прежнее значение"};
    const SheetLine given{"Сопротивление анодной нагрузки", "5000 Ом", ""};
    const auto anodeLoad = std::find_if(kCalculationEntries.begin(), kCalculationEntries.end(),
                                        [](const CalculationEntry& e) { return e.key == "AnodeLoadResistance"; });
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<std::string, kCalculationEntries.size()> worked = WorkedExampleTexts(c.calculationSeparator);
        std::vector<std::string> pageOne(worked.begin(), worked.end());
        pageOne[static_cast<std::size_t>(anodeLoad - kCalculationEntries.begin())] = c.text;
        const DesignEntryTexts pages{{std::string(kCalculationPageKey), pageOne},
                                     {std::string(kCorePageKey), WorkedCoreTexts(',')}};
        const WindingSheet sheet = WindingSheetOf({d, pages, c.calculationSeparator, "", {2026, 3, 7}, "1.0.0"}, ',');
        EXPECT_EQ(*Find(sheet.entries, given.caption), c.refused ? kept : given);
        // The others stand as they were read.
        EXPECT_EQ(*Find(sheet.entries, "Анодный ток"), (SheetLine{"Анодный ток", "0,06 А", ""}));
    }
}

// Figures the builder acts on say which side they err on.
TEST(WindingSheet, FiguresToActOnSayWhichSideTheyErrOn)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const WindingSheet sheet = SheetOf(d, WorkedCoreTexts(','), ',');
    EXPECT_EQ(Find(sheet.winding[0], "Провод купить")->note, "не тоньше расчетного 0,196 мм");
    EXPECT_EQ(Find(sheet.winding[0], "Диаметр в изоляции")->note, "наибольший по IEC 60317-0-1, класс 2");
    EXPECT_EQ(Find(sheet.winding[0], "Витков в слое")->note, "провод в изоляции, коэффициент укладки 1,05");
    EXPECT_EQ(Find(sheet.winding[0], "Высота намотки")->note, "провод в изоляции и изоляция между слоями; не меньше");
    EXPECT_EQ(Find(sheet.core, "Прокладка (вырезать)")->note, "не тоньше; Ш- и I-пластины встык через прокладку");
    EXPECT_EQ(Find(sheet.verdicts, "«Намотка»: 1 об-ка")->note, "С каркасом 5,67 мм из 15 мм высоты окна");
}

// Every verdict of every page reaches the bench in words, a red or amber one
// saying what its colour means.
TEST(WindingSheet, EveryVerdictOfEveryPageIsOnTheSheet)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    std::vector<std::string> texts = WorkedCoreTexts(',');
    texts[RowOf(CoreEntry::Permeability)] = "100";
    const WindingSheet sheet = SheetOf(d, texts, ',');
    for (const PageDeclaration* page : {&kCorePage, &kWindingPage})
        for (const VerdictRow& row : page->verdicts)
            EXPECT_NE(Find(sheet.verdicts, "«" + std::string(page->title) + "»: " + std::string(row.caption)), nullptr)
                << row.key;
    EXPECT_EQ(*Find(sheet.verdicts, "«Расчет»: Для 1 об-ки"),
              (SheetLine{"«Расчет»: Для 1 об-ки", "Поместится", "С каркасом 5,27 мм из 15,00 мм высоты окна: 35 %"}));
    const SheetLine* inductance = Find(sheet.verdicts, "«Магнитопровод»: Индуктивность");
    ASSERT_NE(inductance, nullptr);
    EXPECT_TRUE(inductance->text.starts_with("Мала для ")) << inductance->text;
    EXPECT_TRUE(inductance->note.starts_with("в окне красным: так трансформатор работать не будет; fн = "))
        << inductance->note;

    // A winding that does not fit by the calculation's own rule is red there too.
    TransformerDesign shortWindow = WorkedExampleEntries();
    shortWindow.WindowHeight = 5;
    const WindingSheet crowded = SheetOf(Calculated(shortWindow), texts, ',');
    const SheetLine* first = Find(crowded.verdicts, "«Расчет»: Для 1 об-ки");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "Нет. Поменяйте сердечник");
    EXPECT_TRUE(first->note.starts_with("в окне красным")) << first->note;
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
    EXPECT_EQ(*Find(sheet.winding[0], "Слоёв"), (SheetLine{"Слоёв", "—", "Не определяется: провод шире каркаса"}));
    EXPECT_EQ(Find(sheet.verdicts, "«Намотка»: Обе обмотки")->text, "—");
}

} // namespace

namespace {

// A design filled from the catalogue, its core entries untouched since, names
// its core; any other names none.
TEST(WindingSheet, NamesTheCatalogueCoreItWasFilledFrom)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    const DesignEntryTexts pages{{std::string(kCorePageKey), WorkedCoreTexts(',')}};
    const WindingSheet filled =
        WindingSheetOf({d, pages, ',', "", {2026, 3, 7}, "1.0.0", "EI-100, набор 38,1 мм"}, ',');
    EXPECT_EQ(filled.core.lines.front(),
              (SheetLine{"Сердечник из каталога", "EI-100, набор 38,1 мм", "Ш-образные пластины встык"}));
    EXPECT_EQ(SheetOf(d, WorkedCoreTexts(','), ',').core.lines.front().caption, "Ширина среднего стержня a");
}

} // namespace

namespace {

// The stack is said as the page takes it: worked from the area, or given.
TEST(WindingSheet, StackAsThePageTakesIt)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    EXPECT_EQ(*Find(SheetOf(d, WorkedCoreTexts(','), ',').core, "Толщина набора b"),
              (SheetLine{"Толщина набора b", "40,0 мм", "b = 100 × S ÷ (a × kс)"}));
    std::vector<std::string> given = WorkedCoreTexts(',');
    given[RowOf(CoreEntry::Stack)] = "38,1";
    EXPECT_EQ(*Find(SheetOf(d, given, ',').core, "Толщина набора b"),
              (SheetLine{"Толщина набора b", "38,1 мм", "задана"}));
}

} // namespace

namespace {

// The taps as the builder winds them: each segment with its turns and wire,
// from a new layer, and where each tap comes out.
TEST(WindingSheet, ListsEachTapAndTheSegmentsWire)
{
    std::vector<std::string> own(kWindingPage.entries.size());
    own[RowOf(WindingEntry::SecondaryTaps)] = "4; 16";
    own[RowOf(WindingEntry::ScreenTap)] = "43";
    const DesignEntryTexts pages{{std::string(kCorePageKey), WorkedCoreTexts(',')},
                                 {std::string(kWindingPageKey), own}};
    const WindingSheet sheet =
        WindingSheetOf({Calculated(WorkedExampleEntries()), pages, ',', "", {2026, 3, 7}, "1.0.0"}, ',');
    std::vector<std::string> titles;
    for (const SheetSection& section : sheet.winding)
        titles.push_back(section.title);
    const std::vector<std::string> expected{"1 об-ка (анодная), витки 1–1275, наматывается первой",
                                            "1 об-ка (анодная), витки 1276–2236, с нового слоя",
                                            "Между обмотками",
                                            "2 об-ка (нагрузки), витки 1–70",
                                            "2 об-ка (нагрузки), витки 71–98, с нового слоя",
                                            "2 об-ка (нагрузки), витки 99–139, с нового слоя"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(*Find(sheet.winding[0], "Отвод экранной сетки"),
              (SheetLine{"Отвод экранной сетки", "виток 1275 от начала = 961 от B+, слой 8, виток 78",
                         "далее к B+ — с нового слоя своим проводом"}));
    EXPECT_EQ(Find(sheet.winding[1], "Провод купить")->text, "0,224 мм (R20), AWG 31 (0,227 мм)");
    const struct {
        std::size_t section;
        const char *wire, *tap, *where;
    } segments[] = {
        {3, "0,800 мм (R20), AWG 20 (0,812 мм)", "Отвод 4 Ом", "виток 70 от общего конца"},
        {4, "0,630 мм (R20), AWG 22 (0,644 мм)", "Отвод 8 Ом", "виток 98 от общего конца"},
        {5, "0,560 мм (R20), AWG 23 (0,573 мм)", "Отвод 16 Ом", "виток 139 от общего конца"},
    };
    for (const auto& s : segments) {
        SCOPED_TRACE(s.tap);
        EXPECT_EQ(Find(sheet.winding[s.section], "Провод купить")->text, s.wire);
        ASSERT_NE(Find(sheet.winding[s.section], s.tap), nullptr);
        EXPECT_EQ(Find(sheet.winding[s.section], s.tap)->text, s.where);
    }
    EXPECT_EQ(Find(sheet.verdicts, "«Намотка»: Обе обмотки")->text, "Поместятся: 9,67 мм из 15 мм: 64 %");

    // The sketch marks where each segment past a tap starts, in order up the winding.
    ASSERT_TRUE(sheet.sketch.windings[Winding::First] && sheet.sketch.windings[Winding::Second]);
    const SketchWinding& two = *sheet.sketch.windings[Winding::Second];
    ASSERT_EQ(two.segmentBreaks.size(), 2u);
    // 1,5 + 4,6627 + 0,1, then 2 layers of 0,800 mm wire: 2 × 1,05 × 0,884 + 0,05.
    EXPECT_NEAR(two.segmentBreaks[0], 6.2627 + 1.9064, 1e-3);
    EXPECT_LT(two.segmentBreaks[1], two.band.to);
    EXPECT_EQ(sheet.sketch.windings[Winding::First]->segmentBreaks.size(), 1u);
    EXPECT_NE(std::find_if(sheet.sketch.legend.begin(), sheet.sketch.legend.end(),
                           [](const LegendLine& line) { return line.text == "Обм. 2: 23 %, 3 уч. до отводов"; }),
              sheet.sketch.legend.end());
}

} // namespace
