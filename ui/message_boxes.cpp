#include "message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "application_title.h"

namespace {

void ShowModalBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    // Without a parent the box is centred on the screen, not over the window.
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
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
