/*
 * Checks the sentences that put the pages into words: table rows, field names, empty fields, the
 * summary after a calculation and the verdicts that change while the user types. Most cases are
 * plain input and output. TurnedVerdictWords is different: it keeps what it last said in a vector
 * owned by the caller, so its steps form one sequence and depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation.h"
#include "core_page.h"
#include "spoken_words.h"
#include "worked_core_example.h"
#include "worked_example.h"

namespace {

// The joins must leave no stray punctuation: a blank at the end of a caption goes before the colon
// or comma, a row without a value loses its colon, and a field without a unit loses its comma.
TEST(SpokenWords, RowsAndFieldNames)
{
    const struct {
        ShownRow row;
        const char* words;
    } rows[] = {
        {{"Коэфф. тран.", "0,044"}, "Коэфф. тран.: 0,044"},
        {{"Для обеих об-ок", "Нет. Поменяйте сердечник"}, "Для обеих об-ок: Нет. Поменяйте сердечник"},
        {{"Длина каркаса ", "50"}, "Длина каркаса: 50"},
        {{"КПД", ""}, "КПД"},
    };
    for (const auto& c : rows)
        EXPECT_EQ(RowWords(c.row), c.words);

    const struct {
        const char *caption, *unit, *name;
    } fields[] = {
        {"Длина каркаса ", "мм", "Длина каркаса, мм"},
        {"Площадь сердечника", "кв. см", "Площадь сердечника, кв. см"},
        {"Проницаемость стали", "", "Проницаемость стали"},
    };
    for (const auto& c : fields)
        EXPECT_EQ(EntryFieldName(c.caption, c.unit), c.name);

    using enum EmptyFieldShows;
    const struct {
        const char* placeholder;
        EmptyFieldShows shows;
        const char *note, *words;
    } empties[] = {
        {"1000", Example, "", "пусто, например 1000"},
        {"1,05", ValueUsed, "", "пусто, используется 1,05"},
        {"", ValueUsed, "", "пусто"},
        {"", Example, "Не принято: в расчете использовано прежнее значение 0",
         "пусто. Не принято: в расчете использовано прежнее значение 0"},
        {"70", ValueUsed, "Медь теплее — сопротивление больше",
         "пусто, используется 70. Медь теплее — сопротивление больше"},
    };
    // The placeholder is either an example or the value really used, and the words must tell the
    // two apart. With no placeholder that part drops out, and a note follows as its own sentence.
    for (const auto& c : empties)
        EXPECT_EQ(EmptyEntryWords(c.placeholder, c.shows, c.note), c.words) << c.placeholder << ' ' << c.note;
}

TEST(SpokenWords, SummaryWindsWholeTurnsAndEndsEachVerdictOnce)
{
    TransformerDesign d = Calculated(WorkedExampleEntries());
    // The turns are said as wound, so 98.387 becomes 98. A verdict may hold a full stop inside, as
    // the second does, yet gets just one at its end.
    EXPECT_EQ(CalculationSummary(d,
                                 {{"Для 1 об-ки", "Поместится"},
                                  {"Для 2 об-ки", "Нет. Поменяйте сердечник"},
                                  {"Для обеих об-ок", "Поместятся"}},
                                 ','),
              "Рассчитано. Витков 1 об-ки 2236, 2 об-ки 98. Для 1 об-ки: Поместится. "
              "Для 2 об-ки: Нет. Поменяйте сердечник. Для обеих об-ок: Поместятся.");

    // Turns that cannot be wound whole are said as the label shows them.
    d.Turns2 = -2.5;
    EXPECT_EQ(CalculationSummary(d, {}, '.'), "Рассчитано. Витков 1 об-ки 2236, 2 об-ки -2.5.");
}

TEST(SpokenWords, AVerdictTurnsOnlyBetweenFormedVerdicts)
{
    const auto view = [](const char* core, const char* inductance) {
        PageView v;
        // The verdicts are indexed by row below, so the vector must first have the page's full
        // length.
        v.verdicts.resize(kCorePage.verdicts.size());
        v.verdicts[RowOf(CoreVerdict::Core)].text = core;
        v.verdicts[RowOf(CoreVerdict::Inductance)].text = inductance;
        return v;
    };
    // Each step as the page shows it while the user types, and what is said.
    const struct {
        const char *core, *inductance, *said;
    } steps[] = {
        {"—", "—", ""}, // no calculation yet: nothing to turn from
        {"Не насыщается", "Достаточна", ""},
        {"Не насыщается", "—", ""}, // an entry half typed
        {"Не насыщается", "Мала для 30 Гц", "Индуктивность: Мала для 30 Гц."},
        {"Не насыщается", "Мала для 30 Гц", ""},
        {"Нет запаса: B~ ≥ Bmax", "Достаточна", "Сердечник: Нет запаса: B~ ≥ Bmax. Индуктивность: Достаточна."},
    };
    std::vector<std::string> lastSaid;
    // lastSaid lives across the steps. The dash in the third step must not replace the remembered
    // "Достаточна", or the fourth step would have nothing to turn from and stay silent. The fifth
    // repeats the fourth and says nothing.
    for (const auto& step : steps)
        EXPECT_EQ(TurnedVerdictWords(lastSaid, kCorePage, view(step.core, step.inductance)), step.said) << step.core;
}

} // namespace
