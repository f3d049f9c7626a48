// How declared pages are put in order and worked, what a page is handed of
// the others, and what every page of the list must be to be worked at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation_entries.h"
#include "core_page.h"
#include "entry_reading.h"
#include "example_page.h"
#include "page_declaration.h"
#include "separated.h"
#include "worked_core_example.h"
#include "worked_example.h"

namespace {

// The probes all declare this single row, so Probe has to fill exactly one result and one figure,
// and it looks the other pages' figures up under the same key R.
constexpr auto kProbeResults = std::to_array<ResultRow>({{"R", "Прочитано", ""}});

// Says which pages it is handed, as "b=2" for each with its figure's text,
// and shows one more than the figures it is handed add up to.
PageView Probe(const PageInput& input)
{
    PageView view;
    // The page's own share. With "ab bc" c shows 1, b shows 1 + 1 = 2 and a shows 1 + 2 = 3; were
    // a handed c as well, it would show 1 + 2 + 1 = 4.
    double figure = 1;
    // The walk covers the pages of the input, and ResultOf answers null for one whose view is not
    // handed over. The notice therefore lists just the pages this one may see, which is what the
    // test compares.
    for (const PageDeclaration* page : input.pages)
        if (const ShownFigure* shown = input.ResultOf(page->key, "R")) {
            view.notice += std::string(page->key) + "=" + shown->text;
            figure += input.FigureOf(page->key, "R").value_or(0);
        }
    // The cast keeps the text short: std::to_string of a double would give "2.000000" where the
    // expectations say "2".
    view.results = {{std::to_string(static_cast<int>(figure)), {}, Concern::None}};
    view.figures = {figure};
    return view;
}

// Pages named a, b, c and z, each reading the pages that reads names after
// it: "ab bc" is a reading b and b reading c.
class Probes {
public:
    // Builds the pages in three steps: plain declarations, then the lists of what they read, then
    // the link from page to list. The pages are named by pointers into pages_, so these hold only
    // while this object stays alive and in place.
    explicit Probes(std::string_view reads)
    {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            pages_[i] = {kNames[i], kNames[i], {}, kProbeResults, {}, false, {}, &Probe};
        // A pair and its blank take three characters, so "ab bc" is read at 0 and 3. Testing at +
        // 1 against the size keeps the second letter in range and lets an empty string pass
        // without a turn, where size() - 1 would wrap round.
        for (std::size_t at = 0; at + 1 < reads.size(); at += 3)
            reads_[At(reads[at])].push_back(&pages_[At(reads[at + 1])]);
        // Linked only after the last push_back: a list taken earlier could miss pages added later,
        // or refer to storage the vector has since given up.
        for (std::size_t i = 0; i < kNames.size(); ++i)
            pages_[i].reads = reads_[i];
    }

    // The pages in the order of their names.
    std::vector<const PageDeclaration*> List(std::string_view names) const
    {
        // The pointers lead into this object, so the Probes must outlive the list. The order of
        // the letters becomes the order of the list, which need not be the order of working.
        std::vector<const PageDeclaration*> list;
        for (const char name : names)
            list.push_back(&pages_[At(name)]);
        return list;
    }

private:
    static constexpr std::array<std::string_view, 4> kNames{"a", "b", "c", "z"};
    // The name must be one of kNames. Any other gives kNames.size(), one past the end of both
    // arrays.
    static std::size_t At(char name)
    {
        return static_cast<std::size_t>(std::find(kNames.begin(), kNames.end(), std::string_view(&name, 1))
                                        - kNames.begin());
    }
    std::array<PageDeclaration, kNames.size()> pages_{};
    // Goes by the same index as pages_: reads_[i] holds what pages_[i] reads.
    std::array<std::vector<const PageDeclaration*>, kNames.size()> reads_;
};

TEST(DeclaredPages, EachPageIsWorkedAfterThePagesItReads)
{
    // The list names the pages in the order given, reads says who reads whom, and ordered says
    // whether a work order exists. Reading a page outside the list leaves no order at all, just as
    // a circle does; it is not passed over.
    const struct {
        const char* list;
        const char* reads;
        bool ordered;
    } cases[] = {
        {"abc", "ab bc", true}, // each reads a later one
        {"cba", "ab bc", true},     {"abc", "ac", true}, {"ab", "", true}, {"ab", "az", false}, // z is not in the list
        {"a", "aa", false},                                                                     // reads itself
        {"ab", "ab ba", false},                                                                 // read each other
        {"abc", "ab bc ca", false},                                                             // round in a circle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " where " + c.reads);
        const Probes probes(c.reads);
        const std::vector<const PageDeclaration*> list = probes.List(c.list);
        const std::optional<std::vector<std::size_t>> order = WorkOrder(list);
        // Stops here on a mismatch, because what follows takes the order's value. The cases
        // without an order have nothing more to check.
        ASSERT_EQ(order.has_value(), c.ordered);
        if (!order)
            continue;
        // A sorted copy must run 0, 1, 2 and so on, which shows that no page is left out or worked
        // twice. The order itself stays as it is for the walk below.
        std::vector<std::size_t> each = *order;
        std::sort(each.begin(), each.end());
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(each[i], i) << "each page once";
        // Replays the order: a page joins this list only after its reads have been looked up in
        // it, so a page placed before one it reads fails. For "abc" with "ab bc" only the indices
        // 2, 1, 0 pass.
        std::vector<const PageDeclaration*> worked;
        for (const std::size_t i : *order) {
            for (const PageDeclaration* read : list[i]->reads)
                EXPECT_NE(std::find(worked.begin(), worked.end(), read), worked.end())
                    << list[i]->key << " before " << read->key;
            worked.push_back(list[i]);
        }
    }
}

// a reads b, which reads c: a is handed b's figure, which already holds c's,
// and not c's own.
TEST(DeclaredPages, APageIsHandedTheViewsOfThePagesItReadsAlone)
{
    const Probes probes("ab bc");
    // By page: the pages it is handed, and what it shows.
    const std::map<std::string_view, std::pair<std::string, std::string>> expected{
        {"a", {"b=2", "3"}}, {"b", {"c=1", "2"}}, {"c", {"", "1"}}};
    // The same three pages in three orders of listing. Their readings alone settle the figures, so
    // a page must show the same wherever it stands.
    for (const char* list : {"abc", "cba", "bac"}) {
        SCOPED_TRACE(list);
        const std::vector<const PageDeclaration*> pages = probes.List(list);
        // The probes look at neither the calculation nor the entry texts, so none is given. The
        // views come back in the order of the list, not of the working, which is why views[i] is
        // matched with pages[i].
        const std::vector<PageView> views = WorkPages(pages, nullptr, {}, ',', false);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto& [handed, shown] = expected.at(pages[i]->key);
            EXPECT_EQ(views[i].notice, handed) << pages[i]->key;
            EXPECT_EQ(views[i].results.front().text, shown) << pages[i]->key;
        }
    }
}

TEST(DeclaredPages, NoDataNamesThePageAndWhatIsAmissWithItsEntry)
{
    // Covers the ways an entry can fail to give a number: left empty, above its range (20 against
    // at most 10), not a number, and below its range (0,5 against at least 0,6). The wording also
    // agrees with the gender of the entry's name.
    const struct {
        CoreEntry entry;
        const char* text;
        const char* words;
    } cases[] = {
        {CoreEntry::InterWindingInsulation, "",
         "Нет данных: на странице «Магнитопровод» не задана изоляция между обмотками"},
        {CoreEntry::InterWindingInsulation, "20",
         "Нет данных: на странице «Магнитопровод» изоляция между обмотками не принята: должно быть от 0 до 10 мм"},
        {CoreEntry::Interfaces, "x",
         "Нет данных: на странице «Магнитопровод» число переходов между обмотками не принято: не число"},
        {CoreEntry::MaxFluxDensity, "0,5",
         "Нет данных: на странице «Магнитопровод» допустимая индукция не принята: должно быть от 0,6 до 2 Тл"},
    };
    // With no view and no calculation to draw on, the words have to come from the declarations and
    // the entry texts alone.
    const std::map<std::string_view, PageView, std::less<>> noneWorked;
    for (const auto& c : cases) {
        std::vector<std::string> core = WorkedCoreTexts(',');
        // Replaces one text in an otherwise filled page, so the entry asked about is the only one
        // altered.
        core[RowOf(c.entry)] = c.text;
        const DesignEntryTexts texts{{std::string(kCorePageKey), core}};
        const PageInput input{nullptr, texts, ',', false, DeclaredPages(), noneWorked};
        EXPECT_EQ(input.NoData(kCorePageKey, kCorePage.entries[RowOf(c.entry)].key), c.words);
    }
}

// Every page of the list can be worked, saved and read by another, and says
// what it needs in words that read on after the page's name.
TEST(DeclaredPages, EveryPageOfTheListIsWhole)
{
    const std::span<const PageDeclaration* const> pages = DeclaredPages();
    // Fatal, since the pages are worked further down and that needs an order.
    ASSERT_TRUE(WorkOrder(pages));
    // Starts with the calculation page's key, which is not in the list of declared pages but must
    // not be taken by one of them either.
    std::set<std::string_view> pageKeys{kCalculationPageKey};
    for (const PageDeclaration* page : pages) {
        SCOPED_TRACE(std::string(page->key));
        EXPECT_TRUE(pageKeys.insert(page->key).second) << "two pages are saved under one key";
        EXPECT_FALSE(page->title.empty());
        std::set<std::string_view> rowKeys;
        // Entries, results and verdicts of a page share one set of keys, so a result named like an
        // entry of the same page fails too. The set is made anew for the next page, where a key
        // may come again.
        const auto key = [&](std::string_view row) {
            EXPECT_FALSE(row.empty());
            EXPECT_TRUE(rowKeys.insert(row).second) << row << " names two rows";
        };
        for (const EntryRow& row : page->entries) {
            key(row.key);
            EXPECT_FALSE(row.caption.empty()) << row.key;
            // An entry left empty as a rule, or read as its default while
            // empty, has no figures to ask for it.
            EXPECT_EQ(row.request.empty(), !row.placeholder || row.placeholderUsedWhenEmpty) << row.key;
            EXPECT_FALSE(row.refused.empty()) << row.key;
            EXPECT_FALSE(row.hint.empty()) << row.key << " does not say what it means";
            // These words follow the page's name in a message, as in "на странице «Магнитопровод»
            // не задана ширина среднего стержня", so they must begin with the negation.
            EXPECT_TRUE(row.absent.starts_with("не ")) << row.key << ": " << row.absent;
            if (row.placeholder) {
                // The placeholder is formed and read with the same separator, once for each
                // decimal symbol, because a fractional placeholder is written differently in the
                // two.
                for (const char separator : {',', '.'})
                    EXPECT_FALSE(ReadEntry(row, EntryPlaceholder(row, separator), separator).mark.refused)
                        << row.key << " refuses its own placeholder";
            }
        }
        for (const ResultRow& row : page->results)
            key(row.key);
        for (const VerdictRow& row : page->verdicts)
            key(row.key);
    }

    const TransformerDesign d = Calculated(WorkedExampleEntries());
    // The cast gives both elements one type; a bare nullptr beside &d would leave the loop's list
    // without a deducible one. With the two sets of texts this makes four runs, from nothing known
    // to everything filled.
    for (const TransformerDesign* design : {static_cast<const TransformerDesign*>(nullptr), &d})
        for (const DesignEntryTexts& texts : {DesignEntryTexts{}, WithPlaceholders({}, pages, ',')}) {
            SCOPED_TRACE(std::string(design ? "calculated" : "no calculation") + (texts.empty() ? ", empty" : ""));
            const std::vector<PageView> views = WorkPages(pages, design, texts, ',', false);
            // Fatal, because the loop below indexes the views by the pages' positions.
            ASSERT_EQ(views.size(), pages.size());
            for (std::size_t i = 0; i < pages.size(); ++i) {
                EXPECT_EQ(views[i].entries.size(), pages[i]->entries.size()) << pages[i]->key;
                EXPECT_EQ(views[i].results.size(), pages[i]->results.size()) << pages[i]->key;
                // Figures go by the result rows, one for one, even where no figure could be
                // formed; otherwise a lookup by row would land on the wrong one.
                EXPECT_EQ(views[i].figures.size(), pages[i]->results.size()) << pages[i]->key;
                EXPECT_EQ(views[i].verdicts.size(), pages[i]->verdicts.size()) << pages[i]->key;
            }
        }
}

// Fits only views worked from DeclaredPages() in its own order, since the page's position there
// serves as the index. An undeclared key gives the list's size, at which at() throws. The
// reference leads into views and lasts no longer than they do.
const PageView& ViewOf(const std::vector<PageView>& views, std::string_view key)
{
    const std::span<const PageDeclaration* const> pages = DeclaredPages();
    return views.at(static_cast<std::size_t>(
        std::find_if(pages.begin(), pages.end(), [&](const PageDeclaration* p) { return p->key == key; })
        - pages.begin()));
}

// The example page works the tongue of the page of the core by its own entry,
// and holds the core's gap against a tenth of that.
TEST(ExamplePage, ReadsTheTongueAndTheGapOfThePageOfTheCore)
{
    // Worked through: 25 × 2 = 50, a tenth is 5, and the gap of 0,281 is within it; 25 × 0,5 =
    // 12,5, a tenth is 1,25, and the given gap of 2 exceeds it, which is cautioned. Where the
    // tongue or the factor fails, the result and the verdict give the same reason. Where only the
    // gap fails, the result still stands.
    const struct {
        const char *tongue, *factor, *givenGap, *maxFlux;
        const char *result, *toolTip, *verdict, *verdictToolTip;
        Concern concern;
    } cases[] = {
        {"25", "2", "", "1,2", "50,0 мм", "ak = a × k = 25 × 2 = 50,0 мм", "В пределах",
         "lз = 0,281 мм, ak ÷ 10 = 5 мм", Concern::None},
        {"25", "0,5", "2", "1,2", "12,5 мм", "ak = a × k = 25 × 0,5 = 12,5 мм", "Велик",
         "lз = 2,00 мм, ak ÷ 10 = 1,25 мм", Concern::Caution},
        {"", "2", "", "1,2", "—", "Нет данных: на странице «Магнитопровод» не задана ширина среднего стержня", "—",
         "Нет данных: на странице «Магнитопровод» не задана ширина среднего стержня", Concern::None},
        {"2", "2", "", "1,2", "—",
         "Нет данных: на странице «Магнитопровод» ширина среднего стержня не принята: должно быть от 3 до 200 мм", "—",
         "Нет данных: на странице «Магнитопровод» ширина среднего стержня не принята: должно быть от 3 до 200 мм",
         Concern::None},
        {"25", "", "", "1,2", "—", "Введите множитель", "—", "Введите множитель", Concern::None},
        // The core's gap is not formed: its reason, as that page gives it.
        {"25", "2", "", "", "50,0 мм", "ak = a × k = 25 × 2 = 50,0 мм", "—", "Введите допустимую индукцию",
         Concern::None},
    };
    const TransformerDesign d = Calculated(WorkedExampleEntries());
    for (const char separator : {',', '.'})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("a = ") + c.tongue + ", k = " + c.factor + ", lз = " + c.givenGap
                         + ", Bmax = " + c.maxFlux + ", decimal symbol " + separator);
            std::vector<std::string> core = WorkedCoreTexts(separator);
            core[RowOf(CoreEntry::TongueWidth)] = c.tongue;
            // The cases are written with a comma; Separated puts them in the separator of this
            // run, so that one table serves both.
            core[RowOf(CoreEntry::GivenGap)] = Separated(c.givenGap, separator);
            core[RowOf(CoreEntry::MaxFluxDensity)] = Separated(c.maxFlux, separator);
            const DesignEntryTexts texts{{std::string(kCorePageKey), core},
                                         {std::string(kExamplePageKey), {Separated(c.factor, separator)}}};
            // Works the whole list and not the example page alone, so the tongue and the gap reach
            // it through the core's view.
            const std::vector<PageView> views = WorkPages(DeclaredPages(), &d, texts, separator, false);
            const PageView& view = ViewOf(views, kExamplePageKey);
            const ShownFigure& result = view.results[RowOf(ExampleResult::ScaledTongue)];
            EXPECT_EQ(result.text, Separated(c.result, separator));
            EXPECT_EQ(result.toolTip, Separated(c.toolTip, separator));
            const ShownFigure& verdict = view.verdicts[RowOf(ExampleVerdict::Gap)];
            EXPECT_EQ(verdict.text, c.verdict);
            EXPECT_EQ(verdict.toolTip, Separated(c.verdictToolTip, separator));
            EXPECT_EQ(verdict.concern, c.concern);
        }

    // With no text typed, the placeholders alone must yield the first case again: 50 for the
    // scaled tongue and a gap of 0,281 mm.
    const std::vector<PageView> worked =
        WorkPages(DeclaredPages(), &d, WithPlaceholders({}, DeclaredPages(), ','), ',', false);
    EXPECT_EQ(ViewOf(worked, kExamplePageKey).figures[RowOf(ExampleResult::ScaledTongue)], 50);
    EXPECT_EQ(ViewOf(worked, kCorePageKey).results[RowOf(CoreResult::Gap)].text, "0,281 мм");
    // Held by value on purpose: the views are a temporary that ends with this statement, and a
    // reference from ViewOf would be left dangling.
    const PageView uncalculated = ViewOf(
        WorkPages(DeclaredPages(), nullptr, WithPlaceholders({}, DeclaredPages(), ','), ',', false), kExamplePageKey);
    EXPECT_EQ(uncalculated.notice, "Сначала выполните расчет на странице «Расчет».");
    // Without a calculation the notice speaks for the whole page, and the result stays blank
    // instead of showing a dash with a reason.
    EXPECT_EQ(uncalculated.results[RowOf(ExampleResult::ScaledTongue)].text, "");
}

} // namespace
