#pragma once

#include <QLineEdit>
#include <QTimer>

// An entry field that, reached from the keyboard, selects its whole text only
// once the move of the focus has been announced. A screen reader that sees
// the field's selection change before its focus takes the focus as old news
// and says nothing, so the selection waits for the next turn of the event
// loop, or for the first key typed into the field, whichever comes first.
class EntryField final : public QLineEdit {
    Q_OBJECT

public:
    explicit EntryField(QWidget* parent = nullptr);

    // Whether the greyed text is the value taken while the field is empty,
    // rather than an example of what to type; a screen reader says which.
    bool PlaceholderUsedWhenEmpty() const { return placeholderUsedWhenEmpty_; }
    void SetPlaceholderUsedWhenEmpty(bool used) { placeholderUsedWhenEmpty_ = used; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SelectNowIfPending();
    void SelectAllIfFocused();

    QTimer pendingSelection_;
    bool placeholderUsedWhenEmpty_ = false;
};
