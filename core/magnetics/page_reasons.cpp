/*
 * Words a shortfall by first telling a missing entry from other causes, then the page's own entry
 * from another page's.
 */
#include "page_reasons.h"

#include <variant>

#include "figure_reasons.h"
#include "wound_windings.h"

std::string ShortfallWords(const Shortfall& why, const PageInput& input, const PageDeclaration& page,
                           std::span<const EntryValue> readings, const TransformerDesign& design, char separator)
{
    if (const EntryNeeded* entry = std::get_if<EntryNeeded>(&why)) {
        if (entry->page != page.key) {
            const PageDeclaration* other = FindPage(input.pages, entry->page);
            // An unknown page or a row past its end gets the general words instead.
            return other != nullptr && entry->row < other->entries.size()
                       ? input.NoData(entry->page, other->entries[entry->row].key)
                       : std::string("Нет данных");
        }
        // One index serves both, so readings must follow the page's entry rows in order.
        return NotGivenWords(page.entries[entry->row], readings[entry->row]);
    }
    return NotFormedWords(why, design, WindingLengthFormula(design), separator);
}
