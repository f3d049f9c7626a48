#pragma once

#include <QByteArray>
#include <variant>

#include "design_texts.h"

// A design takes well under a kilobyte; anything larger is refused unread.
inline constexpr qsizetype kDesignFileLimit = qsizetype{1024} * 1024;
// The most characters an entry field holds; a design with a longer text is
// refused, naming the entry.
inline constexpr qsizetype kLongestEntryText = 32767;

// UTF-8 JSON, its keys always in the same order, so that saved designs
// compare line by line: format, version, decimalSymbol, then the entries of
// each page under "entries" and "core".
QByteArray WriteDesign(const DesignTexts& texts);

// The texts of a design in that format. A key left out reads as an empty text
// and a key not known is passed over; anything else that does not fit the
// format refuses the whole, and so does a text longer than an entry field holds.
std::variant<DesignTexts, FileProblem> ReadDesign(const QByteArray& bytes);
