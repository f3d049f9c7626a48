#pragma once

class QLineEdit;
class QString;

// Frames an entry whose text was not taken, in the verdicts' red, which reads
// on light and dark palettes alike, or takes the frame away; the tooltip, and
// so what a screen reader says of the field, becomes the given text.
void MarkEntry(QLineEdit* entry, bool refused, const QString& toolTip);
