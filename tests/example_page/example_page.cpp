/*
 * Works out the example page: a product of the core page's tongue width and the entered factor,
 * then a verdict on the core's gap. The enumerators of the header index the tables here, so rows
 * and enumerators must keep the same order. WorkExamplePage fills its view step by step and
 * returns as soon as a value it needs is missing, leaving a notice or a reason in place of the
 * numbers.
 */
#include "example_page.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "core_page.h"
#include "figure_text.h"
#include "formula_text.h"
#include "significant_text.h"

namespace {

constexpr auto kEntries = std::to_array<EntryRow>({
    {"Factor",
     "Множитель",
     "",
     "k",
     {0.5, 4, false, "от 0.5 до 4"},
     2,
     "Введите множитель",
     "Множитель не принят",
     "Во сколько раз умножить ширину стержня: например, 2.",
     "не задан множитель"},
});

constexpr auto kResults = std::to_array<ResultRow>({{"ScaledTongue", "Ширина стержня × k", "мм"}});

constexpr auto kVerdicts = std::to_array<VerdictRow>({{"Gap", "Зазор"}});

constexpr std::array<const PageDeclaration*, 1> kReads{&kCorePage};

template <typename Row> constexpr std::size_t Index(Row row)
{
    return static_cast<std::size_t>(row);
}

ShownFigure NotFormed(std::string reason)
{
    return {std::string(kNoFigure), std::move(reason), Concern::None};
}

PageView WorkExamplePage(const PageInput& input)
{
    const char separator = input.decimalSeparator;
    PageView view;
    // Sized to the tables before any return, so that even a view with nothing worked out has a
    // place for each declared row.
    view.results.resize(kResults.size());
    view.figures.resize(kResults.size());
    view.verdicts.resize(kVerdicts.size());
    const EntryRow& factorRow = kEntries[Index(ExampleEntry::Factor)];
    const EntryValue factor = ReadEntry(factorRow, input.TextsOf(kExamplePage)[Index(ExampleEntry::Factor)], separator);
    // Pushed before the design is looked at, so that the entry's mark is in the view even when
    // there is nothing to calculate from.
    view.entries.push_back(factor.mark);
    if (input.design == nullptr) {
        view.notice = "Сначала выполните расчет на странице «Расчет».";
        return view;
    }

    ShownFigure& scaled = view.results[Index(ExampleResult::ScaledTongue)];
    ShownFigure& gapVerdict = view.verdicts[Index(ExampleVerdict::Gap)];
    const EntryValue tongue = input.EntryOf(kCorePageKey, "TongueWidth");
    if (!tongue.value)
        scaled = NotFormed(input.NoData(kCorePageKey, "TongueWidth"));
    else if (!factor.value)
        scaled = NotFormed(NotGivenWords(factorRow, factor));
    // Both places need the product, so the verdict repeats the result's reason; a missing tongue
    // width is named before a missing factor.
    if (!tongue.value || !factor.value) {
        gapVerdict = NotFormed(scaled.toolTip);
        return view;
    }

    const double product = *tongue.value * *factor.value;
    const std::string unit(kResults[Index(ExampleResult::ScaledTongue)].unit);
    const std::string shown = WithUnit(SignificantText(product, 3, separator), unit);
    scaled = {shown,
              WorkingLine(Formula("ak", "{} × {}", {{"a", *tongue.value}, {"k", *factor.value}}), shown, separator),
              Concern::None};
    // The product is kept unrounded here; only the shown text is cut to three significant digits.
    view.figures[Index(ExampleResult::ScaledTongue)] = product;

    // The core's own figure as that page worked it out, or its reason.
    const std::optional<double> gap = input.FigureOf(kCorePageKey, "Gap");
    // A missing gap costs only the verdict: the result above is already in the view.
    if (!gap) {
        const ShownFigure* gapShown = input.ResultOf(kCorePageKey, "Gap");
        gapVerdict = NotFormed(gapShown != nullptr ? gapShown->toolTip : std::string("Нет данных"));
        return view;
    }
    const std::string comparison = "lз = " + WithUnit(SignificantText(*gap, 3, separator), "мм")
                                   + ", ak ÷ 10 = " + WithUnit(OperandText(product / 10, separator), "мм");
    // The limit itself still passes: a tongue of 20 mm and a factor of 2 give 40, so a gap of 4 mm
    // is within it and 4.1 mm is not.
    if (*gap <= product / 10)
        gapVerdict = {"В пределах", comparison, Concern::None};
    else
        gapVerdict = {"Велик", comparison, Concern::Caution};
    return view;
}

} // namespace

const PageDeclaration kExamplePage{kExamplePageKey, "Пример", kEntries, kResults,
                                   kVerdicts,       false,    kReads,   &WorkExamplePage};
