#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

#include "design_texts.h"

// The bytes of a design file, or why they could not be had. Reading stops one
// byte past kDesignFileLimit, enough for the format to refuse them.
std::variant<QByteArray, FileProblem> ReadDesignFile(const QString& path);

// Replaces the file whole, or leaves whatever was there as it was: nothing
// when the bytes are saved, why not otherwise.
std::optional<FileProblem> WriteDesignFile(const QString& path, const QByteArray& bytes);
