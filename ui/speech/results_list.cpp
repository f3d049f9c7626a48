/*
 * Shows rows of text in a list laid over part of a page, and gives the focus back when left.
 * OpenOn reuses the page's list or makes it, and Open fills it and remembers where the focus was;
 * Escape, Tab and Shift+Tab then leave through GoTo.
 */
#include "results_list.h"

#include <QApplication>
#include <QKeyEvent>

#include "spoken_words.h"
#include "utf8_text.h"

ResultsList::ResultsList(QWidget* parent) : QListWidget(parent)
{
    setAccessibleName(FromUtf8(ResultsListName()));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Reached by its key alone, so that the page's own Tab order stays as it is.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    hide();
}

void ResultsList::OpenOn(QWidget* page, const QStringList& rows, const QRect& over, QWidget* next)
{
    auto* list = page->findChild<ResultsList*>(QString(), Qt::FindDirectChildrenOnly);
    if (list == nullptr)
        list = new ResultsList(page);
    list->Open(rows, over, next);
}

void ResultsList::Open(const QStringList& rows, const QRect& over, QWidget* next)
{
    // Read before the list takes the focus. When the list is opened again while it has the focus,
    // the earlier widget is kept, or Escape would lead back to the list itself.
    QWidget* focus = QApplication::focusWidget();
    if (focus != this)
        cameFrom_ = focus;
    next_ = next;
    clear();
    addItems(rows);
    setCurrentRow(0);
    setGeometry(over);
    raise();
    show();
    setFocus(Qt::ShortcutFocusReason);
}

void ResultsList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return GoTo(cameFrom_, Qt::ShortcutFocusReason);
    QListWidget::keyPressEvent(event);
}

bool ResultsList::focusNextPrevChild(bool next)
{
    if (next && next_ != nullptr)
        GoTo(next_, Qt::TabFocusReason);
    else
        GoTo(cameFrom_, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Reported as handled, so Qt does not move the focus on by itself.
    return true;
}

void ResultsList::GoTo(QWidget* widget, Qt::FocusReason reason)
{
    // The focus moves before the list hides, because Qt picks a new place for the focus when a
    // focused widget is hidden.
    if (widget != nullptr && widget->isVisible())
        widget->setFocus(reason);
    hide();
}

void ResultsList::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    // A box that opens over the window takes the focus for a while only.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        hide();
}
