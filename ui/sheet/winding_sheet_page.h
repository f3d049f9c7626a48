#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

#include "winding_sheet.h"

class QPainter;

// Paints the sheet on the page the painter has begun, with the origin at the
// paper's corner: laid out in millimetres within 15 mm margins, so it looks
// the same on any device, in the font's family. Its texts shrink, as far as
// they stay legible, until the whole sheet fits the paper.
void PaintWindingSheet(QPainter& painter, const WindingSheet& sheet, const QFont& font);

// The sheet as a one-page A4 PDF with its fonts embedded; empty when the PDF
// could not be painted.
QByteArray WindingSheetPdf(const WindingSheet& sheet, const QFont& font, const QString& title);
