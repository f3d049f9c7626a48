#pragma once

#include <array>
#include <string_view>

// The words of the catalogue's two commands and their dialogs, the same in the
// window and the browser page. "&" marks a command's keyboard letter.
inline constexpr std::string_view kCatalogueCommandLabel = "Сер&дечник…";
inline constexpr std::string_view kAdviserCommandLabel = "Подо&брать сердечник…";

inline constexpr std::string_view kCatalogueDialogTitle = "Сердечник из каталога";
inline constexpr std::string_view kCatalogueListName = "Пластины каталога";
inline constexpr std::array<std::string_view, 4> kCatalogueColumns{"Пластины", "a, мм", "Окно c × h, мм",
                                                                   "Известны также как"};
// Beside the usual stacks, the choice of a stack typed in.
inline constexpr std::string_view kOtherStackLabel = "другая:";

inline constexpr std::string_view kAdviserDialogTitle = "Подбор сердечника";
inline constexpr std::string_view kAdviserListName = "Подходящие сердечники, сначала самые легкие";

inline constexpr std::string_view kFillButtonText = "Заполнить";
// The adviser's cancel button when no core fits, so there is nothing to leave.
inline constexpr std::string_view kCloseButtonText = "Закрыть";
