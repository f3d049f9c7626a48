/*
 * Holds the texts that explain the calculation to exact wording: working lines, tooltips of
 * results and verdicts, and hints of the entry fields. OnBobbin yields a design that is already
 * calculated, and the text functions write its figures with the decimal symbol they are given. The
 * workings show up to 15 significant digits, so a changed formula fails here as well as a changed
 * word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "calculation.h"
#include "calculation_entries.h"
#include "number_text.h"
#include "worked_example.h"
#include "working.h"

namespace {

// The worked example on a bobbin of that length.
TransformerDesign OnBobbin(double bobbinLength)
{
    TransformerDesign d = WorkedExampleEntries();
    d.BobbinLength = bobbinLength;
    // The workings quote computed figures as operands, so the design has to be calculated before
    // it is handed out.
    return Calculated(d);
}

TEST(Working, EveryStepOfTheWorkedExample)
{
    const TransformerDesign d = OnBobbin(50);
    // Each working takes the earlier figures unrounded: w2 is 2236,06797749979 × 0,044 =
    // 98,3869910099908, not 2236 × 0,044 = 98,384. For n1 the layer keeps 50 − 3,5 × 2 = 43 mm,
    // and 43 ÷ 0,244949 gives 175,5468.
    const struct {
        ShownResult which;
        const char* line;
    } cases[] = {
        {ShownResult::TurnsRatio, "Kтр = √(Rн ÷ Rа) × 1,1 = √(8 ÷ 5000) × 1,1 = 0,044"},
        {ShownResult::AmplitudeVoltage, "Uа = √(2 × P × Rа) = √(2 × 5 × 5000) = 223,606797749979"},
        {ShownResult::Turns1, "w1 = Uа ÷ (f × S) × 3000 = 223,606797749979 ÷ (30 × 10) × 3000 = 2236,06797749979"},
        {ShownResult::Turns2, "w2 = w1 × Kтр = 2236,06797749979 × 0,044 = 98,3869910099908"},
        {ShownResult::Current2, "I2 = √(P ÷ Rн) = √(5 ÷ 8) = 0,790569415042095"},
        {ShownResult::WireDiameter1, "d1 = √Iа × 0,8 = √0,06 × 0,8 = 0,195959179422654"},
        {ShownResult::WireDiameter2, "d2 = √I2 × 0,7 = √0,790569415042095 × 0,7 = 0,622397793513623"},
        {ShownResult::TurnsPerLayer1, "n1 = (Lк − (δк + 2) × 2) ÷ (kу1 × d1) = (50 − (1,5 + 2) × 2) ÷ "
                                      "(1,25 × 0,195959179422654) = 175,546764899461"},
        {ShownResult::Layers1, "m1 = w1 ÷ n1 = 2236,06797749979 ÷ 175,546764899461 = 12,737733895469"},
        {ShownResult::TurnsPerLayer2, "n2 = (Lк − (δк + 2) × 2) ÷ (kу2 × d2) = (50 − (1,5 + 2) × 2) ÷ "
                                      "(1,1 × 0,622397793513623) = 62,8069532030779"},
        {ShownResult::Layers2, "m2 = w2 ÷ n2 = 98,3869910099908 ÷ 62,8069532030779 = 1,56649838898998"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkingLine(WorkingOf(c.which, d, ',')), c.line);

    // The tooltip's first line is the working; the line after it, with the percentage, is checked
    // in the next test.
    const auto fitLine = [&](Winding winding, char separator) {
        const std::string tip = VerdictToolTip(winding, d, separator);
        return tip.substr(0, tip.find('\n'));
    };
    // hиз1 equals 12,737733895469 × 0,05, so the insulation too goes by the fractional layers and
    // not by 13 whole ones, which would give 0,65.
    EXPECT_EQ(fitLine(Winding::First, ','),
              "δк + h1 + hиз1 = 1,5 + 3,13296257663368 + 0,636886694773449 = 5,26984927140713");
    EXPECT_EQ(fitLine(Winding::Second, '.'),
              "δк + h2 + hиз2 = 1.5 + 1.05331006029951 + 0.0783249194494991 = 2.63163497974901");
    const Working parts = WorkingOf(ShownResult::Current2, d, '.');
    EXPECT_EQ(parts.name, "I2");
    EXPECT_EQ(parts.formula, "√(P ÷ Rн)");
    EXPECT_EQ(parts.numbers, "√(5 ÷ 8)");
    EXPECT_EQ(parts.result, "0.790569415042095");
}

TEST(Working, ToolTipsOfTheWorkedExampleInEitherSymbol)
{
    const TransformerDesign d = OnBobbin(50);
    // "#" stands for the decimal symbol.
    const struct {
        std::variant<ShownResult, Winding> row;
        // The second line turns some figures into whole things to wind. Turns per layer go down,
        // 62.807 to 62, since part of a turn finds no room. Layers go up, and from the whole
        // numbers rather than the exact ones: 98 ÷ 62 = 1.58 becomes 2.
        const char* tip;
    } cases[] = {
        {ShownResult::Turns1, "w1 = Uа ÷ (f × S) × 3000 = 223#606797749979 ÷ (30 × 10) × 3000 = 2236#06797749979\n"
                              "Наматывать витков: 2236"},
        {ShownResult::Turns2, "w2 = w1 × Kтр = 2236#06797749979 × 0#044 = 98#3869910099908\nНаматывать витков: 98"},
        {ShownResult::WireDiameter1, "d1 = √Iа × 0#8 = √0#06 × 0#8 = 0#195959179422654\n"
                                     "Стандартный провод: 0#200 мм (R20), AWG 32 (0#202 мм)"},
        {ShownResult::WireDiameter2, "d2 = √I2 × 0#7 = √0#790569415042095 × 0#7 = 0#622397793513623\n"
                                     "Стандартный провод: 0#630 мм (R20), AWG 22 (0#644 мм)"},
        {ShownResult::TurnsPerLayer1, "n1 = (Lк − (δк + 2) × 2) ÷ (kу1 × d1) = (50 − (1#5 + 2) × 2) ÷ "
                                      "(1#25 × 0#195959179422654) = 175#546764899461\nЦелых витков в слое: 175"},
        {ShownResult::Layers1, "m1 = w1 ÷ n1 = 2236#06797749979 ÷ 175#546764899461 = 12#737733895469\n"
                               "Целых слоёв: 13 (2236 витков по 175 в слое)"},
        {ShownResult::TurnsPerLayer2, "n2 = (Lк − (δк + 2) × 2) ÷ (kу2 × d2) = (50 − (1#5 + 2) × 2) ÷ "
                                      "(1#1 × 0#622397793513623) = 62#8069532030779\nЦелых витков в слое: 62"},
        {ShownResult::Layers2, "m2 = w2 ÷ n2 = 98#3869910099908 ÷ 62#8069532030779 = 1#56649838898998\n"
                               "Целых слоёв: 2 (98 витков по 62 в слое)"},
        {Winding::First, "δк + h1 + hиз1 = 1#5 + 3#13296257663368 + 0#636886694773449 = 5#26984927140713\n"
                         "С каркасом 5#27 мм из 15#00 мм высоты окна: 35 %"},
        {Winding::Second, "δк + h2 + hиз2 = 1#5 + 1#05331006029951 + 0#0783249194494991 = 2#63163497974901\n"
                          "С каркасом 2#63 мм из 15#00 мм высоты окна: 18 %"},
    };
    for (const char separator : {',', '.'})
        for (const auto& c : cases) {
            std::string expected = c.tip;
            std::replace(expected.begin(), expected.end(), '#', separator);
            const std::string tip = std::holds_alternative<ShownResult>(c.row)
                                        ? ResultToolTip(std::get<ShownResult>(c.row), d, separator)
                                        : VerdictToolTip(std::get<Winding>(c.row), d, separator);
            EXPECT_EQ(tip, expected);
        }
}

TEST(Working, JointVerdictAndRefusedEntry)
{
    const TransformerDesign d = OnBobbin(50);
    // The wall enters once for both windings. 6,40148 ÷ 15 is 42,68 %, shown as 43 %.
    EXPECT_EQ(JointVerdictToolTip(d, ','),
              "δк + h1 + hиз1 + h2 + hиз2 = 1,5 + 3,13296257663368 + 0,636886694773449 + 1,05331006029951 + "
              "0,0783249194494991 = 6,40148425115614\nС каркасом 6,40 мм из 15,00 мм высоты окна: 43 %");
    // These are C strings, so STREQ compares their characters where EXPECT_EQ would compare
    // addresses.
    EXPECT_STREQ(JointVerdictText(true), "Поместятся");
    EXPECT_STREQ(JointVerdictText(false), "Нет. Поменяйте сердечник");
    EXPECT_EQ(RefusedEntryToolTip(0.08, ','), "Не принято: в расчете использовано прежнее значение 0,08");
    // Zero is written bare, with no decimal symbol.
    EXPECT_EQ(RefusedEntryToolTip(0, '.'), "Не принято: в расчете использовано прежнее значение 0");
}

// Each field of page 1 says what it means; a refused one says first what the
// calculation kept.
TEST(Working, CalculationEntryToolTips)
{
    for (const CalculationEntry& entry : kCalculationEntries)
        EXPECT_FALSE(entry.hint.empty()) << entry.key;
    const auto windowHeight = std::find_if(kCalculationEntries.begin(), kCalculationEntries.end(),
                                           [](const CalculationEntry& e) { return e.key == "WindowHeight"; });
    // The iterator is dereferenced below, which the end iterator does not allow.
    ASSERT_NE(windowHeight, kCalculationEntries.end());
    // No kept value means that nothing was refused, so the hint comes alone. Two fragments of it
    // are checked, the second to see the decimal symbol applied inside the hint.
    const std::string hint = CalculationEntryToolTip(*windowHeight, std::nullopt, '.');
    EXPECT_NE(hint.find("ширина окна"), std::string::npos) << hint;
    EXPECT_NE(hint.find("12.7 мм, а не 38.1 мм"), std::string::npos) << hint;
    // With a kept value the refusal takes the first line and the same hint follows unchanged.
    EXPECT_EQ(CalculationEntryToolTip(*windowHeight, 12.5, ','),
              "Не принято: в расчете использовано прежнее значение 12,5\n"
                  + CalculationEntryToolTip(*windowHeight, std::nullopt, ','));
}

// Only a comma between two digits is a decimal one.
TEST(Working, HintsTakeTheUsersDecimalSymbol)
{
    // The comma in "4, 8" has a space after it and stays; those in 0,05 and EI-76,2 change.
    EXPECT_EQ(WithDecimalSymbol("4, 8 или 16 Ом; 0,05–0,12 мм; EI-76,2", '.'), "4, 8 или 16 Ом; 0.05–0.12 мм; EI-76.2");
    // A comma at either end of the text has a digit on one side only; looking for its other
    // neighbour must not run past the text.
    EXPECT_EQ(WithDecimalSymbol(",5 и 5,", '.'), ",5 и 5,");
}

TEST(Working, NegativeFiguresStandInBracketsAndHaveNoWholeNumbers)
{
    // A bobbin of 5 mm leaves -2 mm for a layer: everything of the windings turns negative.
    const TransformerDesign d = OnBobbin(5);
    // The room is 5 − 3,5 × 2 = -2 mm, and -2 ÷ 0,244949 gives -8,16497 turns per layer. A
    // negative operand gets brackets to keep its sign apart from the operator; the result after
    // the last equals sign does not.
    EXPECT_EQ(ResultToolTip(ShownResult::Layers1, d, ','),
              "m1 = w1 ÷ n1 = 2236,06797749979 ÷ (-8,16496580927726) = -273,861278752583\n"
              "Целых слоёв: не определено");
    EXPECT_EQ(ResultToolTip(ShownResult::TurnsPerLayer2, d, ','),
              "n2 = (Lк − (δк + 2) × 2) ÷ (kу2 × d2) = (5 − (1,5 + 2) × 2) ÷ (1,1 × 0,622397793513623) = "
              "-2,92125363735246\nЦелых витков в слое: не определено");
    // The percentage is not cut off at zero: -79,55176 ÷ 15 = -5,30345, shown as -530 %.
    EXPECT_EQ(VerdictToolTip(Winding::First, d, ','),
              "δк + h1 + hиз1 = 1,5 + (-67,3586953976241) + (-13,6930639376292) = -79,5517593352533\n"
              "С каркасом -79,55 мм из 15,00 мм высоты окна: -530 %");
}

} // namespace
