/*
 * Asks for a file through a QFileDialog, once for opening and twice for saving, with all three
 * requests going through Choose. Each passes its caption, mode and kind of file, and gets back the
 * chosen path, or an empty string when the dialog is cancelled.
 */
#include "file_dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTranslator>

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
    // Only for as long as the dialog is open: the rest of the program has its
    // own Russian texts, and its boxes' buttons must keep theirs.
    QTranslator russian;
    // Installed before the dialog is built, so that its standard texts are looked up in Russian;
    // when the load fails, nothing is installed and the dialog opens all the same.
    const bool translated = russian.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                            && QCoreApplication::installTranslator(&russian);
    // Runs on each way out, a cancelled dialog included, and only undoes an installation that took
    // place.
    const auto untranslate = qScopeGuard([&] {
        if (translated)
            QCoreApplication::removeTranslator(&russian);
    });

    // A proposed /work/amp.otcalc opens the dialog in /work with amp.otcalc filled in.
    const QFileInfo offered(proposed);
    QFileDialog dialog(parent, caption, offered.absolutePath(), kind.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A name typed without a suffix gets this one: amp becomes amp.otcalc.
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
