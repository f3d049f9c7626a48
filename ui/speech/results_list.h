#pragma once

#include <QListWidget>
#include <QPointer>
#include <QStringList>

// The results of a page as a read-only list, one row "caption: value" each,
// for a user who reads by keyboard. It lies over the page's result column
// while it has the focus and goes away with it; Escape goes back to where
// the user was.
class ResultsList final : public QListWidget {
    Q_OBJECT

public:
    explicit ResultsList(QWidget* parent);

    // Opens the page's own list, made at its first opening: a screen reader
    // keeps the parent it first saw, and would name the wrong page. The list
    // lies within its page, so that going in and out of it is not taken for a
    // change of page.
    static void OpenOn(QWidget* page, const QStringList& rows, const QRect& over, QWidget* next);

    // Shows the rows over the given part of the parent and takes the focus.
    // Tab goes on to next, if there is one; Shift+Tab, and Tab otherwise, go
    // back to where the focus came from.
    void Open(const QStringList& rows, const QRect& over, QWidget* next);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void GoTo(QWidget* widget, Qt::FocusReason reason);

    QPointer<QWidget> cameFrom_;
    QPointer<QWidget> next_;
};
