#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "calculation.h"
#include "winding.h"

// What page 1 and the window around it show besides the entry rows, whose
// captions and units are in kCalculationEntries: every front end takes its
// words from here.

// What a row of the result column shows: a result, one winding's verdict, or
// the verdict for both windings together.
using ResultRowShows = std::variant<ShownResult, Winding, BothWindings>;

// A row of the result column: what it shows and its caption, which names the
// unit where there is one.
struct CalculationResultRow {
    ResultRowShows shows;
    std::string_view caption;
};

// The result column from top to bottom, the verdicts last.
inline constexpr std::array<CalculationResultRow, 14> kCalculationResultRows{{
    {ShownResult::TurnsRatio, "Коэфф. тран."},
    {ShownResult::AmplitudeVoltage, "Амп-да нап-ия В"},
    {ShownResult::Turns1, "Число витков 1 об-ки"},
    {ShownResult::Turns2, "Число витков 2 об-ки"},
    {ShownResult::Current2, "Ток 2 об-ки А"},
    {ShownResult::WireDiameter1, "Диам. про-да 1 об-ки мм"},
    {ShownResult::WireDiameter2, "Диам. про-да 2 об-ки мм"},
    {ShownResult::TurnsPerLayer1, "Число витков в слое 1 об-ки"},
    {ShownResult::Layers1, "Число слоёв 1 об-ки"},
    {ShownResult::TurnsPerLayer2, "Число витков в слое 2 об-ки"},
    {ShownResult::Layers2, "Число слоёв 2 об-ки"},
    {Winding::First, "Для 1 об-ки"},
    {Winding::Second, "Для 2 об-ки"},
    {BothWindings{}, "Для обеих об-ок"},
}};

// The caption of the row that shows the result or verdict; every one has its row.
std::string_view ResultRowCaption(const ResultRowShows& shows);

inline constexpr std::string_view kCalculateButtonText = "Рассчитать";
inline constexpr std::string_view kCalculationTabTitle = "Расчет";
inline constexpr std::string_view kReportTabTitle = "На печать";
// The names a screen reader gives page 2's text and the window's sketch.
inline constexpr std::string_view kReportViewName = "Отчет о расчете трансформатора";
inline constexpr std::string_view kWindowSketchName = "Эскиз окна сердечника";

// The window's caption names the push-pull stage and the boxes' caption the
// single-ended one; both texts stay as they are.
inline constexpr std::string_view kWindowTitle = "Расчет выходного трансформатора для двухтактного каскада класса А";
// The caption of the notice and error boxes and of the question to save.
inline constexpr std::string_view kApplicationTitle =
    "Расчет выходного трансформатора для однотакного каскада класса А";
inline constexpr std::string_view kInformationBoxTitle = "Information";

// A menu command: the name it is known by, its label with '&' before the
// letter that chooses it from the keyboard, its shortcut in the form
// "Ctrl+Shift+S" (empty for none), and its tooltip (empty for none).
struct MenuCommandText {
    std::string_view key, label, shortcut, toolTip;
};

inline constexpr std::string_view kFileMenuTitle = "&Файл";

// The file menu's own commands from top to bottom.
inline constexpr std::array<MenuCommandText, 6> kFileMenuCommands{{
    {"New", "&Новый расчет", "Ctrl+N",
     "Очищает поля и результаты страницы «Расчет». Поля страниц «Магнитопровод» и «Намотка» остаются: они описывают "
     "сердечник, лампу и провод, которые обычно не меняются от расчета к расчету."},
    {"Open", "&Открыть…", "Ctrl+O", ""},
    {"Save", "&Сохранить", "Ctrl+S", ""},
    {"SaveAs", "Сохранить &как…", "Ctrl+Shift+S", ""},
    {"Print", "&Печать", "Ctrl+P", ""},
    {"NClose", "&Выход", "Ctrl+Q", ""},
}};

// The winding sheet's commands, which the file menu shows after its printing.
// Not Ctrl+E for the first, which an entry field takes as "end of line".
inline constexpr MenuCommandText kSheetPdfCommand{"SheetPdf", "&Лист намотки (PDF)…", "Ctrl+Shift+E", ""};
inline constexpr MenuCommandText kSheetPrintCommand{"SheetPrint", "Печать листа намо&тки…", "", ""};

// On the menu bar after the file menu.
inline constexpr MenuCommandText kAboutCommand{"About", "&О программе", "", ""};

// A label as read aloud or shown without its keyboard letter: "&Открыть…" is
// "Открыть…" and "&&" a single '&'.
std::string WithoutMnemonic(std::string_view label);

// The text of the box that tells who wrote the program and where to write.
std::string AboutText(std::string_view author, std::string_view contact);
