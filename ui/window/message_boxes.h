#pragma once

#include <QString>

// How the user answered the question whether to save a changed design first.
enum class SaveAnswer { Save, Discard, Cancel };

// The boxes the window shows. The window reaches them only through this
// interface, so tests can record what would have been shown.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Caption = application title, no icon; the text is shown as it stands.
    virtual void ShowNotice(const QString& text) = 0;
    // Caption "Information", information icon.
    virtual void ShowInformation(const QString& text) = 0;
    // Caption = application title, stop icon; the text is already final.
    virtual void ShowError(const QString& text) = 0;
    // Caption = application title, warning icon, the buttons "Сохранить",
    // "Не сохранять" and "Отмена"; Esc and the frame's close button cancel.
    virtual SaveAnswer AskToSave(const QString& text) = 0;
};

// Real modal boxes, centred on the screen; all but the question have one "OK"
// button.
class ModalMessageBoxes final : public MessageBoxes {
public:
    void ShowNotice(const QString& text) override;
    void ShowInformation(const QString& text) override;
    void ShowError(const QString& text) override;
    SaveAnswer AskToSave(const QString& text) override;
};
