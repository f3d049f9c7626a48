/*
 * Wraps another set of boxes and gives the focus back after each one closes. A listener on the
 * application's focus changes keeps the last focused control of the pages, and every box runs
 * through one helper that restores it.
 */
#include "focus_keeping_boxes.h"

#include <QApplication>
#include <QScopeGuard>

void FocusKeepingBoxes::KeepFocusWithin(QWidget* pages)
{
    pages_ = pages;
    lastFocus_ = QApplication::focusWidget();
    // The lambda holds this object, so this object must outlive the pages, whose end drops the
    // connection.
    QObject::connect(qApp, &QApplication::focusChanged, pages, [this](QWidget*, QWidget* now) {
        if (now != nullptr && pages_ != nullptr && pages_->isAncestorOf(now))
            lastFocus_ = now;
    });
}

template <typename Show> auto FocusKeepingBoxes::KeepingFocus(Show show)
{
    // Copied first, because focus changes while the box is open can overwrite the member.
    const QPointer<QWidget> before = lastFocus_;
    const auto giveBack = qScopeGuard([&] {
        if (before != nullptr && before->isVisible() && QApplication::focusWidget() != before)
            before->setFocus(Qt::OtherFocusReason);
    });
    return show();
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

SaveAnswer FocusKeepingBoxes::AskToSave(const QString& text)
{
    return KeepingFocus([&] { return boxes_.AskToSave(text); });
}
