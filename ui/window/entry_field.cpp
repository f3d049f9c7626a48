#include "entry_field.h"

#include <QAccessible>
#include <QFocusEvent>

#include "entry_field_accessible.h"

EntryField::EntryField(QWidget* parent) : QLineEdit(parent)
{
    static const bool readRight = [] {
        QAccessible::installFactory(&EntryFieldAccessibleFactory);
        return true;
    }();
    Q_UNUSED(readRight);
    pendingSelection_.setSingleShot(true);
    pendingSelection_.setInterval(0);
    connect(&pendingSelection_, &QTimer::timeout, this, &EntryField::SelectAllIfFocused);
}

void EntryField::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
        return QLineEdit::focusInEvent(event);

    // Any other reason leaves the text as it is; the rest of the focus-in
    // (cursor, completer, repaint) is the same for every reason.
    QFocusEvent withoutSelecting(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&withoutSelecting);
    pendingSelection_.start();
}

void EntryField::focusOutEvent(QFocusEvent* event)
{
    pendingSelection_.stop();
    QLineEdit::focusOutEvent(event);
}

void EntryField::keyPressEvent(QKeyEvent* event)
{
    // A key typed right behind the Tab replaces the text, as it always has.
    SelectNowIfPending();
    QLineEdit::keyPressEvent(event);
}

void EntryField::inputMethodEvent(QInputMethodEvent* event)
{
    SelectNowIfPending();
    QLineEdit::inputMethodEvent(event);
}

void EntryField::mousePressEvent(QMouseEvent* event)
{
    // The click places the cursor; a late selection must not undo that.
    pendingSelection_.stop();
    QLineEdit::mousePressEvent(event);
}

void EntryField::SelectNowIfPending()
{
    if (!pendingSelection_.isActive())
        return;
    pendingSelection_.stop();
    SelectAllIfFocused();
}

void EntryField::SelectAllIfFocused()
{
    if (hasFocus() && !hasSelectedText())
        selectAll();
}
