#pragma once

#include <string>
#include <string_view>

// What every front end says of design files, worded once.

// The name a design is offered under before it has a file of its own.
inline constexpr std::string_view kProposedDesignName = "Расчет.otcalc";

// The buttons of the question asked before a changed design is set aside.
inline constexpr std::string_view kSaveButtonText = "Сохранить";
inline constexpr std::string_view kDiscardButtonText = "Не сохранять";
inline constexpr std::string_view kCancelButtonText = "Отмена";

// The question itself: of the design's file by its name, or of a new design
// while it has none.
inline std::string SaveChangesQuestion(std::string_view fileName)
{
    if (fileName.empty())
        return "Сохранить изменения в новом расчете?";
    return "Сохранить изменения в расчете «" + std::string(fileName) + "»?";
}

// The error box's text when a file cannot be opened as a design.
inline std::string OpenProblemText(std::string_view file, std::string_view reason)
{
    return "Не удалось открыть расчет «" + std::string(file) + "»: " + std::string(reason) + ".";
}
