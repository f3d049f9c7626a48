#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "calculation.h"
#include "core_page.h"
#include "separated.h"
#include "worked_example.h"

namespace {

constexpr char kSeparators[] = {',', '.'};

TransformerDesign Calculated(TransformerDesign d)
{
    QuietObserver quiet;
    EXPECT_FALSE(CalculateDesign(d, quiet));
    return d;
}

std::array<std::string, 7> WorkedTexts(char separator)
{
    std::array<std::string, 7> texts{"25", "150", "1000", "1,2", "1500", "0,1", "1"};
    for (std::string& text : texts)
        text = Separated(text, separator);
    return texts;
}

const ShownFigure& ResultOf(const CorePageView& view, CoreResult which)
{
    return view.results[static_cast<std::size_t>(which)];
}

const ShownFigure& VerdictOf(const CorePageView& view, CoreVerdict which)
{
    return view.verdicts[static_cast<std::size_t>(which)];
}

TEST(CorePage, WorkedExampleTexts)
{
    const struct {
        CoreResult which;
        const char* text;
    } results[] = {
        {CoreResult::Resistance1, "194 Ом"},
        {CoreResult::Resistance2, "0,923 Ом"},
        {CoreResult::Drop1, "11,6 В"},
        {CoreResult::AnodeLoadSeen, "4800 Ом"},
        {CoreResult::Efficiency, "86,0 %"},
        {CoreResult::CopperLoss, "0,654 дБ"},
        {CoreResult::AcFlux, "0,531 Тл"},
        {CoreResult::DcFlux, "0,669 Тл"},
        {CoreResult::Gap, "0,102 мм"},
        {CoreResult::Spacer, "0,0509 мм"},
        {CoreResult::Inductance1, "25,0 Гн"},
        {CoreResult::LowCutoff, "7,90 Гц"},
        {CoreResult::LeakageInductance, "34,7 мГн"},
        {CoreResult::HighCutoff, "28,9 кГц"},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const char separator : kSeparators) {
        const CorePageView view = WorkCorePage(&d, WorkedTexts(separator), separator);
        EXPECT_EQ(view.notice, "");
        for (const auto& r : results) {
            EXPECT_EQ(ResultOf(view, r.which).text, Separated(r.text, separator));
            EXPECT_FALSE(ResultOf(view, r.which).alarm);
        }
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).text, "Не насыщается");
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Inductance).text, "Достаточна");
        EXPECT_EQ(VerdictOf(view, CoreVerdict::Inductance).toolTip,
                  Separated("fн = 7,90 Гц не выше f = 30 Гц", separator));
        EXPECT_EQ(view.responseDescription,
                  Separated("Нижняя частота −3 дБ: 7,90 Гц, верхняя частота −3 дБ: 28,9 кГц", separator));
        ASSERT_TRUE(view.response);
        EXPECT_NEAR(view.response->highCutoff, 28923.3, 0.1);
        EXPECT_EQ(view.response->lowestFrequency, 30);
    }
}

TEST(CorePage, ToolTipsWorkEachFigureThroughWithTheNumbers)
{
    const struct {
        CoreResult which;
        const char* toolTip;
    } cases[] = {
        {CoreResult::Resistance1,
         "R1 = ρ × w1 × lср1 ÷ 1000 ÷ (π × d1² ÷ 4) = (1 ÷ 58) × 2236,06797749979 × 151,842492214724 ÷ 1000 ÷ "
         "(π × 0,195959179422654² ÷ 4) = 194 Ом\n"
         "Средний виток: lср1 = 2 × (a + b) + 8 × δк + π × h1 = 2 × (25 + 40) + 8 × 1,5 + π × 3,13296257663368 = "
         "151,842492214724 мм\n"
         "Толщина набора: b = 100 × S ÷ a = 100 × 10 ÷ 25 = 40 мм\n"
         "ρ = 1/58 Ом·мм²/м: отожжённая медь при 20 °C"},
        {CoreResult::Gap, "lз = μ0 × w1 × Iа ÷ (Bmax − B~) × 1000 − lm ÷ μ = 4π·10⁻⁷ × 2236,06797749979 × 0,06 ÷ "
                          "(1,2 − 0,530516476972984) × 1000 − 150 ÷ 1000 = 0,102 мм\n"
                          "Выпучивание поля у зазора не учтено: настоящий зазор может быть на несколько процентов "
                          "больше"},
        {CoreResult::LowCutoff,
         "fн = Rэ ÷ (2 × π × L1) = 1238,78842376369 ÷ (2 × π × 24,9501777884075) = 7,90 Гц\n"
         "Rэ = (ri + R1) × Rн′ ÷ (ri + R1 + Rн′) = (1500 + 194,101649528655) × 4609,20832815524 ÷ "
         "(1500 + 194,101649528655 + 4609,20832815524) = 1238,78842376369 Ом\n"
         "Rн′ = (R2 + Rн) ÷ Kтр² = (0,923427323308538 + 8) ÷ 0,044² = 4609,20832815524 Ом\n"
         "Rэ: лампа с R1 параллельно нагрузке Rн′, приведённой к 1 об-ке"},
        {CoreResult::LeakageInductance,
         "Ls = μ0 × w1² × lср × (k × c + (h1 + h2) ÷ 3) ÷ (k² × bw) = 4π·10⁻⁷ × 2236,06797749979² × "
         "158,73243316114 × (1 × 0,1 + (3,13296257663368 + 1,05331006029951) ÷ 3) ÷ (1² × 43) = 34,7 мГн\n"
         "lср = (lср1 + lср2) ÷ 2 = (151,842492214724 + 165,622374107555) ÷ 2 = 158,73243316114 мм\n"
         "bw = Lк − 2 × (δк + 2) = 50 − 2 × (1,5 + 2) = 43 мм"},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const char separator : kSeparators) {
        const CorePageView view = WorkCorePage(&d, WorkedTexts(separator), separator);
        for (const auto& c : cases)
            EXPECT_EQ(ResultOf(view, c.which).toolTip, Separated(c.toolTip, separator));
    }
}

TEST(CorePage, EntriesAreReadInTheUsersDecimalSymbolWithinTheirRanges)
{
    const struct {
        CoreEntry entry;
        const char* text;    // written with a comma
        double value;        // when accepted
        const char* refusal; // empty when accepted, null when the entry is empty
    } cases[] = {
        {CoreEntry::TongueWidth, "25", 25, ""},
        {CoreEntry::TongueWidth, "0", 0, "Должно быть больше 0"},
        {CoreEntry::TongueWidth, "-1", 0, "Должно быть больше 0"},
        {CoreEntry::TongueWidth, "abc", 0, "Не число"},
        {CoreEntry::TongueWidth, "  ", 0, "Не число"},
        {CoreEntry::TongueWidth, "", 0, nullptr},
        {CoreEntry::TongueWidth, "1e400", 0, "Слишком большое число"},
        {CoreEntry::MagneticPathLength, "0", 0, "Должно быть больше 0"},
        {CoreEntry::Permeability, "1", 1, ""},
        {CoreEntry::Permeability, "0,999", 0, "Должно быть не меньше 1"},
        {CoreEntry::MaxFluxDensity, "1,2", 1.2, ""},
        {CoreEntry::MaxFluxDensity, "0", 0, "Должно быть больше 0"},
        {CoreEntry::ValveResistance, "0", 0, "Должно быть больше 0"},
        {CoreEntry::InterWindingInsulation, "0", 0, ""},
        {CoreEntry::InterWindingInsulation, "-0,1", 0, "Должно быть не меньше 0"},
        {CoreEntry::Interfaces, "0", 0, "Должно быть целым числом от 1 до 8"},
        {CoreEntry::Interfaces, "1", 1, ""},
        {CoreEntry::Interfaces, "8", 8, ""},
        {CoreEntry::Interfaces, "9", 0, "Должно быть целым числом от 1 до 8"},
        {CoreEntry::Interfaces, "1,5", 0, "Должно быть целым числом от 1 до 8"},
    };
    for (const char separator : kSeparators)
        for (const auto& c : cases) {
            const CoreEntryReading reading = ReadCoreEntry(c.entry, Separated(c.text, separator), separator);
            const std::string refusal = c.refusal ? c.refusal : "";
            EXPECT_EQ(reading.mark.refused, !refusal.empty()) << c.text;
            EXPECT_EQ(reading.mark.reason, refusal) << c.text;
            EXPECT_EQ(reading.value.has_value(), c.refusal && refusal.empty()) << c.text;
            EXPECT_EQ(reading.value.value_or(0), c.value) << c.text;
        }
    // The other decimal symbol is not a number.
    EXPECT_EQ(ReadCoreEntry(CoreEntry::MaxFluxDensity, "1.2", ',').mark.reason, "Не число");
}

TEST(CorePage, EntryTableHintsAndSavedNames)
{
    std::string keys;
    for (const CoreEntryRow& row : kCoreEntryRows)
        keys += std::string(row.key) + " ";
    EXPECT_EQ(keys, "TongueWidth MagneticPathLength Permeability MaxFluxDensity ValveResistance "
                    "InterWindingInsulation Interfaces ");
    for (const char separator : kSeparators) {
        std::string placeholders;
        for (const CoreEntryRow& row : kCoreEntryRows) {
            placeholders += CoreEntryPlaceholder(row.entry, separator) + " ";
            EXPECT_EQ(CoreEntryToolTip(row.entry, separator).empty(), row.entry != CoreEntry::MagneticPathLength);
        }
        EXPECT_EQ(placeholders, Separated("25 150 1000 1,2 1500 0,1 1 ", separator));
        EXPECT_EQ(CoreEntryToolTip(CoreEntry::MagneticPathLength, separator),
                  Separated("Для Ш-образных пластин без отходов (окно a/2 × 1,5a) lm ≈ 6·a", separator));
    }
}

TEST(CorePage, WithoutACalculationOnlyTheEntriesAreMarked)
{
    std::array<std::string, 7> texts = WorkedTexts(',');
    texts[2] = "0,5";
    const CorePageView view = WorkCorePage(nullptr, texts, ',');
    EXPECT_EQ(view.notice, "Сначала выполните расчет на странице «Расчет».");
    EXPECT_TRUE(view.entries[2].refused);
    EXPECT_FALSE(view.entries[0].refused);
    for (const ShownFigure& shown : view.results)
        EXPECT_EQ(shown.text, "");
    for (const ShownFigure& shown : view.verdicts)
        EXPECT_EQ(shown.text, "");
    EXPECT_FALSE(view.response);
}

TEST(CorePage, MissingFiguresSayWhatTheyWaitFor)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    std::array<std::string, 7> texts = WorkedTexts(',');
    texts[0] = "";
    texts[4] = "0";
    const CorePageView view = WorkCorePage(&d, texts, ',');
    EXPECT_EQ(ResultOf(view, CoreResult::Resistance1).text, "—");
    EXPECT_EQ(ResultOf(view, CoreResult::Resistance1).toolTip, "Введите ширину среднего стержня");
    EXPECT_TRUE(view.entries[4].refused);
    EXPECT_EQ(view.entries[4].reason, "Должно быть больше 0");
    EXPECT_EQ(ResultOf(view, CoreResult::Drop1).toolTip, "Введите ширину среднего стержня");
    EXPECT_EQ(ResultOf(view, CoreResult::AcFlux).text, "0,531 Тл");
    EXPECT_EQ(ResultOf(view, CoreResult::Inductance1).text, "25,0 Гн");

    texts[0] = "25";
    const CorePageView refused = WorkCorePage(&d, texts, ',');
    EXPECT_EQ(ResultOf(refused, CoreResult::HighCutoff).toolTip,
              "Внутреннее сопротивление лампы не принято: должно быть больше 0");
    EXPECT_EQ(ResultOf(refused, CoreResult::LeakageInductance).text, "34,7 мГн");
    EXPECT_FALSE(refused.response);
    EXPECT_EQ(refused.responseDescription,
              "Частотная характеристика не строится. Внутреннее сопротивление лампы не принято: должно быть "
              "больше 0");
}

TEST(CorePage, VerdictsRaiseTheAlarm)
{
    const TransformerDesign d = Calculated(WorkedExampleEntries());

    std::array<std::string, 7> texts = WorkedTexts(',');
    texts[3] = "0,5";
    const CorePageView saturated = WorkCorePage(&d, texts, ',');
    EXPECT_EQ(VerdictOf(saturated, CoreVerdict::Core).text, "Нет запаса: B~ ≥ Bmax");
    EXPECT_TRUE(VerdictOf(saturated, CoreVerdict::Core).alarm);
    EXPECT_EQ(VerdictOf(saturated, CoreVerdict::Inductance).text, "—");
    for (const CoreResult gone :
         {CoreResult::Gap, CoreResult::Spacer, CoreResult::DcFlux, CoreResult::Inductance1, CoreResult::LowCutoff}) {
        EXPECT_EQ(ResultOf(saturated, gone).text, "—");
        EXPECT_EQ(ResultOf(saturated, gone).toolTip, "Нет запаса по индукции: B~ ≥ Bmax");
    }
    for (const CoreResult kept : {CoreResult::Resistance1, CoreResult::AnodeLoadSeen, CoreResult::CopperLoss,
                                  CoreResult::AcFlux, CoreResult::LeakageInductance, CoreResult::HighCutoff})
        EXPECT_NE(ResultOf(saturated, kept).text, "—");
    EXPECT_FALSE(saturated.response);

    // Plain iron without a gap: far too little inductance, and no gap wanted.
    texts = WorkedTexts(',');
    texts[2] = "1";
    const CorePageView plainIron = WorkCorePage(&d, texts, ',');
    EXPECT_EQ(VerdictOf(plainIron, CoreVerdict::Inductance).text, "Мала для 30 Гц");
    EXPECT_TRUE(VerdictOf(plainIron, CoreVerdict::Inductance).alarm);
    EXPECT_EQ(ResultOf(plainIron, CoreResult::Gap).text, "не нужен");
    EXPECT_EQ(ResultOf(plainIron, CoreResult::Spacer).text, "не нужна");
    EXPECT_FALSE(VerdictOf(plainIron, CoreVerdict::Core).alarm);
}

TEST(CorePage, BrokenRecordShowsNoImpossibleFigure)
{
    TransformerDesign entries = WorkedExampleEntries();
    entries.BobbinLength = 5;
    const TransformerDesign d = Calculated(entries);
    const CorePageView view = WorkCorePage(&d, WorkedTexts(','), ',');
    for (const ShownFigure& shown : view.results) {
        EXPECT_TRUE(shown.text == "—" || std::isdigit(static_cast<unsigned char>(shown.text[0]))) << shown.text;
        for (const char* bad : {"NAN", "INF", "nan", "inf"})
            EXPECT_EQ(shown.toolTip.find(bad), std::string::npos) << shown.toolTip;
    }
    EXPECT_EQ(ResultOf(view, CoreResult::Resistance1).toolTip,
              "Не определяется: высота намотки 1 об-ки h1 = -67,3586953976241 мм не больше 0");
    EXPECT_EQ(VerdictOf(view, CoreVerdict::Core).text, "Не насыщается");
}

TEST(CorePage, ResponseFallsThreeDecibelsAtEachCutoffBelowTheCopperLoss)
{
    const FrequencyResponse response{10, 20000, 30, 0.5};
    const double halfPower = -10 * std::log10(2.0);
    const struct {
        double frequency;
        double db;
    } cases[] = {
        {10, halfPower - 0.5 - 10 * std::log10(1 + 1 / 4e6)},
        {20000, halfPower - 0.5 - 10 * std::log10(1 + 1 / 4e6)},
        {447.2, -0.5 - 20 * std::log10(1 + 0.0005)},
        {1, -10 * std::log10(101.0) - 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ResponseDb(response, c.frequency), c.db, 1e-3) << c.frequency;
    EXPECT_EQ(ResponseDb(response, 0), -std::numeric_limits<double>::infinity());
}

} // namespace
