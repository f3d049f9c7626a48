#pragma once

#include <QByteArray>
#include <variant>

#include "design_texts.h"

// A design's file as the core writes it (WriteDesignFile), from the window's texts.
QByteArray WriteDesign(const DesignTexts& texts);

// The window's texts of a design file, or why it cannot be opened, as the
// core reads it (ReadDesignFile): no more than its size limit, and no text
// longer than an entry field holds.
std::variant<DesignTexts, FileProblem> ReadDesign(const QByteArray& bytes);
