/*
 * Asks for one file in a Qt dialog and returns its path, or an empty text on cancel. The public
 * methods differ only in caption, mode and file kind; Choose builds and runs the dialog for them
 * all.
 */
#include "file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "russian_qt_words.h"

namespace {

// What a dialog shows and the name it completes.
struct FileKind {
    QString filter;
    QString suffix;
};

FileKind Designs()
{
    return {QStringLiteral("Расчеты otcalc (*.otcalc)"), QStringLiteral("otcalc")};
}

QString Choose(QWidget* parent, const QString& caption, const QString& proposed, QFileDialog::AcceptMode mode,
               const FileKind& kind)
{
    // Held until the function returns, so it is in place while the dialog is built and shown.
    const RussianQtWords russian;

    const QFileInfo offered(proposed);
    QFileDialog dialog(parent, caption, offered.absolutePath(), kind.filter);
    dialog.setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving may name a new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // When saving, a name typed without a suffix is completed: "a" becomes "a.otcalc".
    dialog.setDefaultSuffix(kind.suffix);
    dialog.selectFile(offered.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QString QtFileDialogs::FileToOpen(QWidget* parent, const QString& proposed)
{
    return Choose(parent, QStringLiteral("Открыть расчет"), proposed, QFileDialog::AcceptOpen, Designs());
}

QString QtFileDialogs::FileToSave(QWidget* parent, const QString& proposed)
{
    return Choose(parent, QStringLiteral("Сохранить расчет"), proposed, QFileDialog::AcceptSave, Designs());
}

QString QtFileDialogs::SheetFileToSave(QWidget* parent, const QString& proposed)
{
    return Choose(parent, QStringLiteral("Сохранить лист намотки"), proposed, QFileDialog::AcceptSave,
                  {QStringLiteral("Документы PDF (*.pdf)"), QStringLiteral("pdf")});
}
