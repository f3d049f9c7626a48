#pragma once

class QLineEdit;

// Frames an entry whose text was not taken, in the verdicts' red, which reads
// on light and dark palettes alike; false takes the frame away.
void MarkEntry(QLineEdit* entry, bool refused);
