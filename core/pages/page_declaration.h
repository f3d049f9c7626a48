#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "entry_reading.h"
#include "page_rows.h"
#include "page_view.h"

struct TransformerDesign;
struct PageDeclaration;

// The entry texts of every page of a design, each page's in the order of its
// entry rows, by the key its entries are saved under (the page "Расчет" under
// kCalculationPageKey). A page not there has every entry empty.
using DesignEntryTexts = std::map<std::string, std::vector<std::string>, std::less<>>;

// What a page's work is given: the last complete calculation, the texts of
// every page, and the views of the pages it reads, worked before it.
struct PageInput {
    // Null when no calculation has completed since the start, since New
    // calculation, or because the last one stopped on a fault.
    const TransformerDesign* design;
    const DesignEntryTexts& texts;
    char decimalSeparator;
    // An entry of the page "Расчет" differs from what that calculation read.
    bool entriesChanged;
    std::span<const PageDeclaration* const> pages;
    // By page key: the pages this one reads, as worked out.
    const std::map<std::string_view, PageView, std::less<>>& worked;

    // A page's texts, one for each of its entry rows, empty where none is given.
    std::vector<std::string> TextsOf(const PageDeclaration& page) const;
    // Another page's entry as its row reads it.
    EntryValue EntryOf(std::string_view page, std::string_view entry) const;
    // Why a figure resting on another page's entry is not formed:
    // "Нет данных: на странице «Магнитопровод» не задана изоляция между обмотками".
    std::string NoData(std::string_view page, std::string_view entry) const;
    // A figure of a page this one reads, as that page shows it; null when that
    // page is not among those it reads.
    const ShownFigure* ResultOf(std::string_view page, std::string_view result) const;
    // The same figure as worked out, in its row's unit; none where it is not formed.
    std::optional<double> FigureOf(std::string_view page, std::string_view result) const;
};

struct PageDeclaration {
    std::string_view key;   // the group of its entries in a saved design
    std::string_view title; // its tab's title, by which a screen reader names the page
    std::span<const EntryRow> entries;
    std::span<const ResultRow> results;
    std::span<const VerdictRow> verdicts;
    bool plotsResponse;
    // The pages whose figures its work reads: they are worked first.
    std::span<const PageDeclaration* const> reads;
    PageView (*work)(const PageInput& input);
    // Weighs the page's entries, as read one by one, against each other and
    // the calculation, refusing those that do not go together; none where
    // each entry stands alone. Another page reads the entries so weighed.
    void (*weigh)(std::vector<EntryValue>& readings, const TransformerDesign* design, char decimalSeparator) = nullptr;

    // The page worked with its own texts alone, every other page's empty,
    // after the pages it reads.
    PageView Work(const TransformerDesign* design, std::span<const std::string> ownTexts, char decimalSeparator,
                  bool entriesChanged = false) const;
};

// The pages beyond the calculation's own, in the order of their tabs. The
// program's list stands in a library of its own, so that a test may link a
// list of its own in its place.
std::span<const PageDeclaration* const> DeclaredPages();

// The order in which the pages are worked, as indexes into pages: each after
// those it reads. None when a page reads one not in the list, or pages read
// each other round in a circle.
std::optional<std::vector<std::size_t>> WorkOrder(std::span<const PageDeclaration* const> pages);

// Every page's view, in the order of pages, each worked after those it reads.
std::vector<PageView> WorkPages(std::span<const PageDeclaration* const> pages, const TransformerDesign* design,
                                const DesignEntryTexts& texts, char decimalSeparator, bool entriesChanged);

const PageDeclaration* FindPage(std::span<const PageDeclaration* const> pages, std::string_view key);

// The index of the row with that key; the row count when there is none.
template <typename Row> std::size_t RowIndex(std::span<const Row> rows, std::string_view key)
{
    std::size_t i = 0;
    while (i < rows.size() && rows[i].key != key)
        ++i;
    return i;
}
