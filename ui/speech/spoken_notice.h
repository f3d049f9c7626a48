#pragma once

#include <QString>
#include <QWidget>

// Says a short text to a screen reader once, without taking the focus: a
// notification that shows itself for the moment it is said. It paints
// nothing and takes no room, so the window looks as it did.
class SpokenNotice final : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget* parent);

    void Say(const QString& text);
    const QString& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};
