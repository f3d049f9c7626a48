#pragma once

class QLabel;
class QString;
class QWidget;

// A value label shows a bare number or verdict; a screen reader must announce
// it together with its row's caption, as "caption: text", or the caption alone
// while the label is empty. The visible text stays as it is; the caption is
// then not read again on its own.
void TieToCaption(QLabel* value, QLabel* caption);

// Brings a tied label's name in step with the text it now shows; a label that
// is not tied keeps its own text as its name.
void KeepAccessibleNameInStep(QLabel* label);

// Names a page of the window for a screen reader, which says the name as the
// focus moves into the page.
void NamePage(QWidget* page, const QString& name);
