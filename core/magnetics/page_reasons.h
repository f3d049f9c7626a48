#pragma once

#include <span>
#include <string>

#include "entry_reading.h"
#include "figure.h"
#include "page_declaration.h"
#include "transformer_design.h"

// Why a figure of a declared page is not formed, in the page's own words: an
// entry of its own by that entry's words, another page's entry as "Нет
// данных: на странице …", and anything else as the core words it.
std::string ShortfallWords(const Shortfall& why, const PageInput& input, const PageDeclaration& page,
                           std::span<const EntryValue> readings, const TransformerDesign& design, char separator);
