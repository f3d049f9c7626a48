#pragma once

#include "design_texts.h"

// The texts as the window reads them with its own decimal symbol. A text that
// reads as a number with the symbol the design was saved with gets the
// window's symbol in its place, when it then reads as the same number, so
// that a design saved under one locale calculates the same under another;
// every other text stays as it was, and so does every text when the symbols
// agree or the saved one is not a symbol the window could have used.
DesignTexts InDecimalSymbol(const DesignTexts& texts, const QString& decimalSymbol);
