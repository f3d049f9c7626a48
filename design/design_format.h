#pragma once

#include <QByteArray>
#include <variant>

#include "design_texts.h"

// A design takes well under a kilobyte; anything larger is refused unread.
inline constexpr qsizetype kDesignFileLimit = qsizetype{1024} * 1024;

// UTF-8 JSON, its keys always in the same order, so that saved designs
// compare line by line: format, version, decimalSymbol, then the entries of
// each page under "entries" and "core".
QByteArray WriteDesign(const DesignTexts& texts);

// The texts of a design in that format. A key left out reads as an empty text
// and a key not known is passed over; anything else that does not fit the
// format refuses the whole.
std::variant<DesignTexts, FileProblem> ReadDesign(const QByteArray& bytes);
