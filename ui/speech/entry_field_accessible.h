#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// How a screen reader reads an entry field. Qt's own reading of a line edit
// loses the last character of the value when the screen reader splits the
// text by its attributes, reads the grey example of an empty field as if it
// were its value, and lets a caption label set as buddy stand in for the
// field's own name, so the unit in that name is never heard. This one gives
// the whole text as one run, says an empty field is empty with the example
// after it, and is named by the field's own name.
QAccessibleInterface* EntryFieldAccessibleFactory(const QString& className, QObject* object);
