#pragma once

#include <string_view>

#include "design_file.h"

// The texts as the page reads them with its own decimal symbol. A text that
// reads as a number with the symbol the design was saved with gets the
// page's symbol in its place, when it then reads as the same number, so
// that a design saved under one locale calculates the same under another;
// every other text stays as it was, and so does every text when the symbols
// agree or the saved one is not a symbol the page could have used.
DesignFileTexts InDecimalSymbol(DesignFileTexts texts, std::string_view decimalSymbol);
