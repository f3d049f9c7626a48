#pragma once

#include <nlohmann/json.hpp>

#include "core_adviser.h"

// The catalogue's two dialogs in the words the window gives them.

// "Сердечник из каталога": every lamination, by the tongue, each with the
// usual stacks' texts, and the stack's own entry.
nlohmann::json CatalogueDialogJson(char decimalSeparator);

// "Подбор сердечника": the cores the design works on, the lightest first,
// or why none does.
nlohmann::json AdviserDialogJson(const CoreAdvice& advice, char decimalSeparator);
