#pragma once

#include <QPointer>
#include <QWidget>

#include "message_boxes.h"

// Hands each box on to the boxes it wraps, and when the box has closed puts
// the focus back on the control of the window's pages that had it before. A
// box opened from the menu by the keyboard would otherwise leave the focus
// with the menu bar, which gives it up to nothing.
class FocusKeepingBoxes final : public MessageBoxes {
public:
    explicit FocusKeepingBoxes(MessageBoxes& boxes) : boxes_(boxes) {}

    // The pages whose controls take the focus back; until this is set the
    // boxes are only handed on.
    void KeepFocusWithin(QWidget* pages);

    void ShowNotice(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
    SaveAnswer AskToSave(const QString& text) override;

private:
    template <typename Show> auto KeepingFocus(Show show);

    MessageBoxes& boxes_;
    QPointer<QWidget> pages_;
    // The control of the pages that had the focus last.
    QPointer<QWidget> lastFocus_;
};
