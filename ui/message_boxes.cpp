#include "message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "application_title.h"

namespace {

// A box that places itself in the middle of the screen rather than over
// whichever window happens to be active.
class CentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
};

void ShowModalBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    CentredMessageBox box(icon, caption, text, QMessageBox::Ok);
    // No mnemonic: the button reads exactly "OK".
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void ModalMessageBoxes::showNotice(const QString& text)
{
    ShowModalBox(QMessageBox::NoIcon, ApplicationTitle(), text);
}

void ModalMessageBoxes::showInformation(const QString& text)
{
    ShowModalBox(QMessageBox::Information, QStringLiteral("Information"), text);
}

void ModalMessageBoxes::showError(const QString& text)
{
    ShowModalBox(QMessageBox::Critical, ApplicationTitle(), text);
}
