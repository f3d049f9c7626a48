/*
 * Works out the views of pages that may read each other's figures. WorkPages takes an order from
 * WorkOrder, then calls each page's work function with a PageInput holding the views of the pages
 * it reads, which is why those go first. During that call the PageInput methods find other pages'
 * entries in the texts and their figures in the views. PageDeclaration::Work does the same for one
 * page, after gathering everything it reads.
 */
#include "page_declaration.h"

#include <algorithm>
#include <utility>

namespace {

// Russian words as a sentence goes on: the first letter small.
std::string LowerFirst(std::string_view words)
{
    std::string text(words);
    // Russian capitals take two bytes in UTF-8, the first of them D0; the three ranges below need
    // different shifts. Other text, save a Latin capital, is returned as it came.
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xD0) {
        const auto second = static_cast<unsigned char>(text[1]);
        if (second >= 0x90 && second <= 0x9F) {
            // А to П keep their first byte: А goes from D0 90 to D0 B0.
            text[1] = static_cast<char>(second + 0x20);
        } else if (second >= 0xA0 && second <= 0xAF) {
            // The small forms of Р to Я lie under the next first byte: Р goes from D0 A0 to D1 80.
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(second - 0x20);
        } else if (second == 0x81) {
            // Ё stands apart from the alphabet's run: D0 81 becomes D1 91.
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(0x91);
        }
    } else if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

using WorkedViews = std::map<std::string_view, PageView, std::less<>>;

PageView WorkWith(const PageDeclaration& page, std::span<const PageDeclaration* const> pages,
                  const TransformerDesign* design, const DesignEntryTexts& texts, char separator, bool entriesChanged,
                  const WorkedViews& worked)
{
    // The input refers to the caller's texts and views without owning them, so a work function
    // must not keep it after returning.
    return page.work({design, texts, separator, entriesChanged, pages, worked});
}

// The page and every page it reads, near or far, once each.
void AddWithWhatItReads(const PageDeclaration* page, std::vector<const PageDeclaration*>& pages)
{
    // Besides dropping repeats, this ends the recursion when pages read each other in a circle.
    // The page is added before what it reads, so the first one asked for stays at the front, as
    // PageDeclaration::Work needs.
    if (std::find(pages.begin(), pages.end(), page) != pages.end())
        return;
    pages.push_back(page);
    for (const PageDeclaration* read : page->reads)
        AddWithWhatItReads(read, pages);
}

// The view of a page this one reads and the place of one of its result rows
// there; no view when that page is not among those read.
std::pair<const PageView*, std::size_t> WorkedRow(const PageInput& input, std::string_view page,
                                                  std::string_view result)
{
    const auto found = input.worked.find(page);
    const PageDeclaration* declaration = FindPage(input.pages, page);
    if (found == input.worked.end() || declaration == nullptr)
        return {nullptr, 0};
    // With an unknown result key the row equals the result count, so callers check it against the
    // view before using it.
    return {&found->second, RowIndex(declaration->results, result)};
}

} // namespace

std::vector<std::string> PageInput::TextsOf(const PageDeclaration& page) const
{
    std::vector<std::string> own(page.entries.size());
    // Texts are matched to rows by position. Two texts for three rows leave the third empty, and
    // texts beyond the last row are ignored.
    if (const auto found = texts.find(page.key); found != texts.end())
        std::copy_n(found->second.begin(), std::min(found->second.size(), own.size()), own.begin());
    return own;
}

EntryValue PageInput::EntryOf(std::string_view page, std::string_view entry) const
{
    // Looks among all the pages, not just those declared as read, since entries need only the
    // texts and no worked view. An unknown page or entry gives the same result as an empty one: no
    // value and no refusal.
    const PageDeclaration* declaration = FindPage(pages, page);
    if (declaration == nullptr)
        return {};
    const std::size_t row = RowIndex(declaration->entries, entry);
    if (row == declaration->entries.size())
        return {};
    const std::vector<std::string> texts = TextsOf(*declaration);
    if (declaration->weigh == nullptr)
        return ReadEntry(declaration->entries[row], texts[row], decimalSeparator);
    // Weighing may refuse an entry because of its neighbours, so the whole page is read even for
    // one entry. The readings must stand in row order for weigh and for the final index.
    std::vector<EntryValue> readings;
    for (std::size_t i = 0; i < texts.size(); ++i)
        readings.push_back(ReadEntry(declaration->entries[i], texts[i], decimalSeparator));
    declaration->weigh(readings, design, decimalSeparator);
    return readings[row];
}

std::string PageInput::NoData(std::string_view page, std::string_view entry) const
{
    const PageDeclaration* declaration = FindPage(pages, page);
    if (declaration == nullptr)
        return "Нет данных";
    std::string words = "Нет данных: на странице «" + std::string(declaration->title) + "» ";
    const std::size_t row = RowIndex(declaration->entries, entry);
    if (row == declaration->entries.size())
        return words + "нет записи " + std::string(entry);
    const EntryRow& declared = declaration->entries[row];
    // Read through EntryOf, so that a refusal made by weighing is explained too. An accepted entry
    // would get the words for an absent one, so this is for entries without a value.
    const EntryValue reading = EntryOf(page, entry);
    if (reading.mark.refused)
        return words + LowerFirst(declared.refused) + ": " + reading.continued;
    return words + std::string(declared.absent);
}

const ShownFigure* PageInput::ResultOf(std::string_view page, std::string_view result) const
{
    // The pointer leads into the views held by this input and lasts no longer than they do. The
    // bound covers an unknown key as well as a view with fewer results than declared rows.
    const auto [view, row] = WorkedRow(*this, page, result);
    return view != nullptr && row < view->results.size() ? &view->results[row] : nullptr;
}

std::optional<double> PageInput::FigureOf(std::string_view page, std::string_view result) const
{
    // Checks the size of figures on its own, because a view's results and figures are separate
    // vectors and may differ in length.
    const auto [view, row] = WorkedRow(*this, page, result);
    return view != nullptr && row < view->figures.size() ? view->figures[row] : std::nullopt;
}

PageView PageDeclaration::Work(const TransformerDesign* design, std::span<const std::string> ownTexts,
                               char decimalSeparator, bool entriesChanged) const
{
    // Only this page's texts go in, so the pages it reads are worked with empty entries.
    const DesignEntryTexts texts{{std::string(key), {ownTexts.begin(), ownTexts.end()}}};
    std::vector<const PageDeclaration*> pages;
    AddWithWhatItReads(this, pages);
    // The front view is this page's: it was gathered first, and WorkPages returns views in list
    // order, not in working order.
    return WorkPages(pages, design, texts, decimalSeparator, entriesChanged).front();
}

const PageDeclaration* FindPage(std::span<const PageDeclaration* const> pages, std::string_view key)
{
    const auto found =
        std::find_if(pages.begin(), pages.end(), [&](const PageDeclaration* p) { return p->key == key; });
    return found == pages.end() ? nullptr : *found;
}

std::optional<std::vector<std::size_t>> WorkOrder(std::span<const PageDeclaration* const> pages)
{
    // Say page 0 reads page 1, which reads nothing: the first round passes over 0 and places 1,
    // the second places 0, giving {1, 0}.
    std::vector<std::size_t> order;
    std::vector<bool> placed(pages.size(), false);
    // Each round places every page whose reads are all placed; a round that
    // places none leaves only pages that read round in a circle.
    while (order.size() < pages.size()) {
        const std::size_t before = order.size();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (placed[i])
                continue;
            bool ready = true;
            for (const PageDeclaration* read : pages[i]->reads) {
                const auto at = static_cast<std::size_t>(std::find(pages.begin(), pages.end(), read) - pages.begin());
                // A page reading itself or one outside the list could never be placed, so the
                // search stops at once.
                if (at == pages.size() || at == i)
                    return std::nullopt;
                // Goes on through the remaining reads even when one is not ready, so that a page
                // missing from the list is still noticed.
                ready = ready && placed[at];
            }
            if (ready) {
                // Counts at once for pages later in the same round, so a list already in order is
                // finished in one round.
                placed[i] = true;
                order.push_back(i);
            }
        }
        if (order.size() == before)
            return std::nullopt;
    }
    return order;
}

std::vector<PageView> WorkPages(std::span<const PageDeclaration* const> pages, const TransformerDesign* design,
                                const DesignEntryTexts& texts, char decimalSeparator, bool entriesChanged)
{
    std::vector<PageView> views(pages.size());
    // A list that cannot be put in order is a fault of the program's, which
    // its tests catch: such pages are worked without what they read.
    std::vector<std::size_t> order(pages.size());
    // List order is the fallback when WorkOrder gives none.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    order = WorkOrder(pages).value_or(order);
    std::vector<bool> worked(pages.size(), false);
    for (const std::size_t i : order) {
        // A page sees only the pages it says it reads.
        WorkedViews read;
        for (const PageDeclaration* page : pages[i]->reads) {
            const auto at = static_cast<std::size_t>(std::find(pages.begin(), pages.end(), page) - pages.begin());
            // Fails for a page outside the list or not yet worked. In fallback order a read page
            // standing earlier has been worked, and its view is still handed on.
            if (at < pages.size() && worked[at])
                read.emplace(page->key, views[at]);
        }
        // Stored at the page's own index, so the result follows the list whatever the working
        // order.
        views[i] = WorkWith(*pages[i], pages, design, texts, decimalSeparator, entriesChanged, read);
        worked[i] = true;
    }
    return views;
}
