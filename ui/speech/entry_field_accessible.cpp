/*
 * Gives Qt's accessibility layer its own view of an EntryField: value, state, selection, cursor
 * and editing. The factory makes one object for a field, and that object keeps no copy of
 * anything, so each answer is read from the field when asked. Offsets count characters of the
 * field's text, with the end offset exclusive, and edits all pass through replaceText.
 */
#include "entry_field_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QString>

#include "entry_field.h"
#include "spoken_words.h"
#include "utf8_text.h"

namespace {

class EntryFieldAccessible final : public QAccessibleWidget,
                                   public QAccessibleTextInterface,
                                   public QAccessibleEditableTextInterface {
public:
    explicit EntryFieldAccessible(EntryField* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    // Qt asks here for the optional interfaces. Each cast must name its base class, because the
    // bases lie at different addresses within the object and the caller takes the void pointer as
    // exactly that base.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The typed text alone, so an empty field has an empty value and its placeholder is spoken
        // only through the description below.
        if (t == QAccessible::Value)
            return Field()->text();
        QString text = QAccessibleWidget::text(t);
        // The words for an empty field differ by what its placeholder is: the value used when
        // nothing is entered, or a mere example. The description from the base class is handed on
        // to be worked into them.
        if (t == QAccessible::Description && Field()->text().isEmpty())
            return FromUtf8(EmptyEntryWords(Field()->placeholderText().toStdString(),
                                            Field()->PlaceholderUsedWhenEmpty() ? EmptyFieldShows::ValueUsed
                                                                                : EmptyFieldShows::Example,
                                            text.toStdString()));
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Both flags are set from the same source, so they are opposites and follow the field when
        // it is locked or freed.
        s.editable = !Field()->isReadOnly();
        s.readOnly = Field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // The caption stays a label of the field for the eye and for its
    // shortcut, but not for the name a screen reader speaks.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        auto found = QAccessibleWidget::relations(match);
        // A relation is a set of flags, so the test is for the label bit and not for equality;
        // relations without that bit pass through.
        found.removeIf([](const auto& r) { return r.second & QAccessible::Label; });
        return found;
    }

    // Text
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so only index 0 exists; any other leaves both
        // offsets at 0.
        if (selectionIndex != 0 || !Field()->hasSelectedText())
            return;
        *startOffset = Field()->selectionStart();
        *endOffset = Field()->selectionEnd();
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    // With room for a single selection, adding one replaces the one before.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The field wants a length rather than an end: offsets 2 and 5 become start 2, length 3.
        if (selectionIndex == 0)
            Field()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range gives an empty text; otherwise mid would get a negative length, which
        // it reads as up to the end.
        if (startOffset > endOffset)
            return {};
        return Field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = Field()->text();
        const QFontMetrics metrics(Field()->font());
        const QRect inside = Field()->contentsRect().marginsRemoved(Field()->textMargins());
        const int x = inside.x() + metrics.horizontalAdvance(text.left(offset));
        // At the end of the text there is no character to measure, so the place gets a width of
        // one pixel.
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        return {Field()->mapToGlobal(QPoint(x, inside.y())), QSize(width, inside.height())};
    }
    // The answer is a cursor position between characters, so it can equal the character count.
    int offsetAtPoint(const QPoint& point) const override
    {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    // A line edit scrolls to keep its cursor in view, so the cursor is what gets moved; it is left
    // at the start of the substring.
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Field()->setCursorPosition(endIndex);
        Field()->setCursorPosition(startIndex);
    }
    // One run over the whole text: the field has no attributes of its own.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // For "12,5", offset 2 gives the run 0 to 4. Offset 4, at the end, gives the empty run 4
        // to 4, so a reader that walks from run to run finds no more text.
        const int count = characterCount();
        *startOffset = offset < count ? 0 : offset;
        *endOffset = offset < count ? count : offset;
        return {};
    }

    // EditableText
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Deleting is a replacement by nothing and inserting one of an empty range, so the read-only
    // check here covers all three. The new value is set in one piece, and the field never shows a
    // half-done state.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (Field()->isReadOnly())
            return;
        QString value = Field()->text();
        value.replace(startOffset, endOffset - startOffset, text);
        Field()->setText(value);
    }

private:
    // The cast holds because the constructor accepts nothing but an EntryField.
    EntryField* Field() const { return static_cast<EntryField*>(widget()); }
};

} // namespace

// Qt calls a factory with the names of the object's class and its base classes in turn, so classes
// derived from EntryField are matched too. Null leaves the object to other factories.
QAccessibleInterface* EntryFieldAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("EntryField") && object != nullptr && object->isWidgetType())
        return new EntryFieldAccessible(static_cast<EntryField*>(object));
    return nullptr;
}
