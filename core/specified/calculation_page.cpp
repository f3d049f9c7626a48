/*
 * Looks up fixed page texts and composes the about box's sentence; nothing is kept between calls.
 */
#include "calculation_page.h"

#include <algorithm>

std::string_view ResultRowCaption(const ResultRowShows& shows)
{
    const auto row = std::find_if(kCalculationResultRows.begin(), kCalculationResultRows.end(),
                                  [&](const CalculationResultRow& r) { return r.shows == shows; });
    return row->caption;
}

std::string WithoutMnemonic(std::string_view label)
{
    std::string text;
    text.reserve(label.size());
    for (std::size_t i = 0; i < label.size(); ++i) {
        // The character after '&' is copied unseen, so "&&" leaves one '&'; a '&' at the very end
        // marks nothing and stays.
        if (label[i] == '&' && i + 1 < label.size())
            ++i;
        text += label[i];
    }
    return text;
}

std::string AboutText(std::string_view author, std::string_view contact)
{
    return "Эту программу написал " + std::string(author) + ". По вопросам пишите " + std::string(contact)
           + " в теме укажите Расчет. Спасибо.";
}
