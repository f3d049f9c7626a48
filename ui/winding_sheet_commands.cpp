/*
 * Turns a winding sheet into a PDF file or a printed page. Saving asks for a file, builds the
 * whole document in memory and only then writes it; printing gives the report printer a callback
 * that paints the sheet. A file dialog left without a choice ends the saving with no message.
 */
#include "winding_sheet_commands.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "design_file_io.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "report_printer.h"
#include "winding_sheet_page.h"

namespace {

QString DocumentName()
{
    return QStringLiteral("Лист намотки");
}

QString ProposedFile(const QString& designFile)
{
    // Without a design file the proposal lies in the current directory. Otherwise only the last
    // suffix is replaced: "coil.v2.dat" proposes "coil.v2.pdf" beside it.
    if (designFile.isEmpty())
        return QDir::current().absoluteFilePath(DocumentName() + QStringLiteral(".pdf"));
    const QFileInfo design(designFile);
    return design.dir().absoluteFilePath(design.completeBaseName() + QStringLiteral(".pdf"));
}

} // namespace

QString SheetDesignName(const QString& designFile)
{
    return designFile.isEmpty() ? QString() : QFileInfo(designFile).completeBaseName();
}

WindingSheetCommands::WindingSheetCommands(QWidget* window, MessageBoxes& boxes, FileDialogs& dialogs,
                                           ReportPrinter& printer) :
    window_(window),
    boxes_(boxes),
    dialogs_(dialogs),
    printer_(printer)
{
}

void WindingSheetCommands::SaveAsPdf(const WindingSheet& sheet, const QString& designFile)
{
    const QString chosen = dialogs_.SheetFileToSave(window_, ProposedFile(designFile));
    if (chosen.isEmpty())
        return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const auto failed = [&](const QString& reason) {
        boxes_.ShowError(QStringLiteral("Не удалось сохранить лист намотки в файл «%1»: %2.").arg(path, reason));
    };
    const QByteArray pdf = WindingSheetPdf(sheet, QApplication::font(), QString::fromStdString(sheet.title));
    // Tested before any writing, so a document that could not be made leaves the chosen file
    // untouched.
    if (pdf.isEmpty())
        return failed(QStringLiteral("не удалось составить документ PDF"));
    if (const auto problem = WriteDesignFile(path, pdf))
        failed(problem->reason);
}

void WindingSheetCommands::Print(const WindingSheet& sheet)
{
    const DialogPrint printed = printer_.PrintThroughDialog(window_, DocumentName(), [&](QPrinter& printer) {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        PaintWindingSheet(painter, sheet, QApplication::font());
        // The result of end() counts too: a painter that cannot finish makes the callback answer
        // false, as one that cannot begin does.
        return painter.end();
    });
    if (printed == DialogPrint::PrinterFailed)
        boxes_.ShowError(QStringLiteral("Не удалось напечатать лист намотки: принтер недоступен."));
}
