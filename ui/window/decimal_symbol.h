#pragma once

#include <QString>

// The decimal symbol to read and write numbers with: the given symbol when it is
// one character the entry rules can take as a single byte, else a point.
char DecimalSeparatorFrom(const QString& symbol);

// The decimal symbol of the user's regional settings, as the desktop gives it now.
QString SystemDecimalSymbol();
