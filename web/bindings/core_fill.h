#pragma once

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "ei_laminations.h"
#include "session.h"

// What the catalogue's commands fill in, and the catalogue core named while
// the entries it filled stay as it filled them.

// The stack chosen with a core: a usual one by its place, or when usual is
// none of them, the text typed; the words why not when that is refused.
std::variant<double, std::string> StackOf(const Lamination& lamination, int usual, const std::string& typed,
                                          char decimalSeparator);

// The entries the core at that stack fills, each as its page's text holds
// it, and the notice that says so: {"entries": [{page, entry, text}], "notice"}.
// The core is remembered as the one filled from.
nlohmann::json FilledJson(const WebSession& session, const Lamination& lamination, double stack);

// "Заполнено по сердечнику EI-100, набор 38,1 мм" while every entry the core
// filled stays as it filled it; else empty, and the core is forgotten.
std::string FilledFromRemark(const WebSession& session);

// "EI-100, набор 38,1 мм" on the same terms, as the winding sheet names it.
std::string FilledCoreName(const WebSession& session);
