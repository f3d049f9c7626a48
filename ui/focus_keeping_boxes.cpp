/*
 * Shows message boxes and then puts the keyboard focus back on the widget within the pages that
 * last had it, which KeepFocusWithin tracks and KeepingFocus restores after each box.
 */
#include "focus_keeping_boxes.h"

#include <QApplication>

void FocusKeepingBoxes::KeepFocusWithin(QWidget* pages)
{
    pages_ = pages;
    lastFocus_ = QApplication::focusWidget();
    QObject::connect(qApp, &QApplication::focusChanged, pages, [this](QWidget*, QWidget* now) {
        if (now != nullptr && pages_ != nullptr && pages_->isAncestorOf(now))
            lastFocus_ = now;
    });
}

template <typename Show> void FocusKeepingBoxes::KeepingFocus(Show show)
{
    // Taken before the box opens, as focus may move meanwhile; a QPointer turns null if the widget
    // is deleted by then.
    const QPointer<QWidget> before = lastFocus_;
    show();
    if (before != nullptr && before->isVisible() && QApplication::focusWidget() != before)
        before->setFocus(Qt::OtherFocusReason);
}

void FocusKeepingBoxes::ShowNotice(const QString& text)
{
    KeepingFocus([&] { boxes_.ShowNotice(text); });
}

void FocusKeepingBoxes::ShowInformation(const QString& text)
{
    KeepingFocus([&] { boxes_.ShowInformation(text); });
}

void FocusKeepingBoxes::ShowError(const QString& text)
{
    KeepingFocus([&] { boxes_.ShowError(text); });
}
