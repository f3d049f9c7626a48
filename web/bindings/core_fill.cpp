/*
 * Turns a chosen lamination and stack into entry texts, and remembers that choice while the
 * session's texts agree with it. StackOf settles the stack, FilledJson works out the texts and
 * records them with the lamination and stack in one slot shared by all calls, and the two naming
 * functions check that slot through StillFilled. The session is only read here, so the caller has
 * to put the filled texts into it before asking for a name: the first mismatch found empties the
 * slot.
 */
#include "core_fill.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "calculation_entries.h"
#include "core_choice.h"
#include "core_page.h"
#include "entry_reading.h"
#include "page_declaration.h"

namespace {

// The lamination is held by its address and outlives the call that filled it in, so it has to come
// from a table that stays in place, not from a temporary.
struct Filled {
    const Lamination* lamination;
    double stack;
    std::vector<FilledEntry> entries;
};

std::optional<Filled>& Remembered()
{
    static std::optional<Filled> filled;
    return filled;
}

// The place of an entry among its page's texts; none when the page has no such entry.
std::optional<std::size_t> RowOfEntry(const FilledEntry& entry)
{
    // Page 1 has its own entry table, apart from the declared pages, so its row is the distance
    // from that table's start.
    if (entry.page == kCalculationPageKey) {
        const auto found = std::find_if(kCalculationEntries.begin(), kCalculationEntries.end(),
                                        [&](const CalculationEntry& e) { return e.key == entry.entry; });
        if (found == kCalculationEntries.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - kCalculationEntries.begin());
    }
    const PageDeclaration* page = FindPage(DeclaredPages(), entry.page);
    if (page == nullptr)
        return std::nullopt;
    return RowIndex(page->entries, entry.entry);
}

bool StandsAsFilled(const WebSession& session, const FilledEntry& entry)
{
    const std::optional<std::size_t> row = RowOfEntry(entry);
    const auto texts = session.texts.find(entry.page);
    // Texts are compared letter by letter, so "38,10" typed over "38,1" counts as a change, and so
    // does a missing page or row.
    return row && texts != session.texts.end() && *row < texts->second.size() && texts->second[*row] == entry.text;
}

// The core filled from, while its entries stand as it filled them.
const Filled* StillFilled(const WebSession& session)
{
    std::optional<Filled>& filled = Remembered();
    // Once a check sees one entry differ, the record is gone: typing the old text back does not
    // restore the name, only another FilledJson does.
    if (filled && !std::all_of(filled->entries.begin(), filled->entries.end(), [&](const FilledEntry& entry) {
            return StandsAsFilled(session, entry);
        }))
        filled.reset();
    return filled ? &*filled : nullptr;
}

const EntryRow& StackRow()
{
    return kCorePage.entries[RowIndex(kCorePage.entries, "Stack")];
}

// The steel's share of the stack as the page of the core reads it now.
double StackingFactorOf(const WebSession& session)
{
    const auto found = session.texts.find(kCorePage.key);
    // Stands in for a page with no texts yet, one empty text for each row.
    const std::vector<std::string> none(kCorePage.entries.size());
    return ReadCoreParameters(found != session.texts.end() ? found->second : none, session.decimalSeparator)
        .stackingFactor.value_or(kButtStackingFactor);
}

} // namespace

std::variant<double, std::string> StackOf(const Lamination& lamination, int usual, const std::string& typed,
                                          char decimalSeparator)
{
    // Usual stacks are multiples of the lamination's a: a multiple of 1.5 with an a of 20 gives
    // 30. A place outside the table falls through to the typed text.
    if (usual >= 0 && static_cast<std::size_t>(usual) < kUsualStacks.size())
        return kUsualStacks[static_cast<std::size_t>(usual)] * lamination.a;
    const EntryRow& row = StackRow();
    EntryValue reading = ReadEntry(row, typed, decimalSeparator);
    // An empty stack is no stack: it is refused with the range it must be in.
    if (!reading.value && !reading.mark.refused) {
        // The range's words are held with a point, so "0.5" becomes "0,5" for a user whose symbol
        // is the comma.
        std::string words(row.range.words);
        std::replace(words.begin(), words.end(), '.', decimalSeparator);
        reading = RefusedAs(words);
    }
    if (!reading.value)
        return NotGivenWords(row, reading);
    return *reading.value;
}

nlohmann::json FilledJson(const WebSession& session, const Lamination& lamination, double stack)
{
    const char separator = session.decimalSeparator;
    std::vector<FilledEntry> entries = FilledEntries(FillOf(lamination, stack, StackingFactorOf(session)), separator);
    nlohmann::json list = nlohmann::json::array();
    for (const FilledEntry& entry : entries)
        list.push_back({{"page", entry.page}, {"entry", entry.entry}, {"text", entry.text}});
    // This moves the entries away, so the JSON list has to be built before it.
    Remembered() = Filled{&lamination, stack, std::move(entries)};
    return {{"entries", std::move(list)}, {"notice", FilledFromNotice(lamination, stack, separator)}};
}

std::string FilledFromRemark(const WebSession& session)
{
    const Filled* filled = StillFilled(session);
    return filled ? FilledFromNotice(*filled->lamination, filled->stack, session.decimalSeparator) : std::string();
}

std::string FilledCoreName(const WebSession& session)
{
    const Filled* filled = StillFilled(session);
    return filled ? CoreStackName(*filled->lamination, filled->stack, session.decimalSeparator) : std::string();
}
