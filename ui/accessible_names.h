#pragma once

class QLabel;

// A value label shows a bare number or verdict; a screen reader must announce
// it together with its row's caption, as "caption: text", or the caption alone
// while the label is empty. The visible text stays as it is.
void TieToCaption(QLabel* value, const QLabel* caption);

// Brings a tied label's name in step with the text it now shows; a label that
// is not tied keeps its own text as its name.
void KeepAccessibleNameInStep(QLabel* label);
