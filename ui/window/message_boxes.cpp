#include "message_boxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "application_title.h"
#include "calculation_page.h"
#include "design_words.h"
#include "utf8_text.h"

namespace {

// Qt places a box without a parent before it knows its final size; the box
// centres itself again once it is shown, so it sits in the middle of the screen.
class CentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        const QScreen* screen = this->screen();
        if (screen == nullptr)
            return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
};

// No parent: a box belongs to the screen, not to the window.
void Prepare(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
}

void ShowModalBox(QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    CentredMessageBox box(icon, caption, text, QMessageBox::Ok);
    // No mnemonic and no picture: the button reads exactly "OK".
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    ok->setIcon(QIcon());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    Prepare(box);
    box.exec();
}

} // namespace

void ModalMessageBoxes::ShowNotice(const QString& text)
{
    ShowModalBox(QMessageBox::NoIcon, ApplicationTitle(), text);
}

void ModalMessageBoxes::ShowInformation(const QString& text)
{
    ShowModalBox(QMessageBox::Information, FromUtf8(kInformationBoxTitle), text);
}

void ModalMessageBoxes::ShowError(const QString& text)
{
    ShowModalBox(QMessageBox::Critical, ApplicationTitle(), text);
}

SaveAnswer ModalMessageBoxes::AskToSave(const QString& text)
{
    CentredMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::NoButton);
    QPushButton* save = box.addButton(FromUtf8(kSaveButtonText), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(FromUtf8(kDiscardButtonText), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(FromUtf8(kCancelButtonText), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    Prepare(box);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}
