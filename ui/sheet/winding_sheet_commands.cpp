/*
 * Offers the winding sheet through two actions, one that saves it as a PDF and one that prints it.
 * When triggered, either action asks the basis source for the state of that moment, and SheetOf
 * turns it into a sheet, or shows a notice and gives none. A finished sheet goes on to SaveAsPdf
 * or Print, which both end in the same page painting, so file and paper carry the same layout.
 */
#include "winding_sheet_commands.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <optional>
#include <string>
#include <vector>

#include "calculation_entries.h"
#include "calculation_page.h"
#include "design_file_io.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "page_declaration.h"
#include "report_printer.h"
#include "utf8_text.h"
#include "winding_sheet.h"
#include "winding_sheet_page.h"

namespace {

QString DocumentName()
{
    return QStringLiteral("Лист намотки");
}

// With a design file, the proposal keeps its folder and drops only the last extension:
// /d/T1.v2.txt gives /d/T1.v2.pdf. Without one, it is the document's own name in the current
// directory.
QString ProposedFile(const QString& designFile)
{
    if (designFile.isEmpty())
        return QDir::current().absoluteFilePath(DocumentName() + QStringLiteral(".pdf"));
    const QFileInfo design(designFile);
    return design.dir().absoluteFilePath(design.completeBaseName() + QStringLiteral(".pdf"));
}

// The sheet of the last complete calculation; none when there is none, which
// a notice has said.
std::optional<WindingSheet> SheetOf(const SheetBasis& basis, MessageBoxes& boxes)
{
    if (basis.design == nullptr) {
        boxes.ShowNotice(FromUtf8(kSheetNeedsCalculation));
        return std::nullopt;
    }
    const QDate today = QDate::currentDate();
    // Texts are grouped by page key, in the order the basis holds them: the entries under the
    // calculation page's key, the others under the key of their declared page.
    DesignEntryTexts texts;
    for (const QString& text : basis.texts.entries)
        texts[std::string(kCalculationPageKey)].push_back(text.toStdString());
    for (const PageDeclaration* page : DeclaredPages())
        for (const QString& text : TextsOfPage(basis.texts, *page))
            texts[std::string(page->key)].push_back(text.toStdString());
    // The separator the calculation read its texts with travels beside them, since it may differ
    // from the one passed last.
    return WindingSheetOf({*basis.design,
                           texts,
                           basis.calculationSeparator,
                           SheetDesignName(basis.designFile).toStdString(),
                           {today.year(), today.month(), today.day()},
                           OTCALC_VERSION,
                           basis.catalogueCore},
                          basis.decimalSeparator);
}

} // namespace

QString SheetDesignName(const QString& designFile)
{
    return designFile.isEmpty() ? QString() : QFileInfo(designFile).completeBaseName();
}

WindingSheetCommands::WindingSheetCommands(QWidget* window, QMenu* fileMenu, QAction* pdfBefore, QAction* printBefore,
                                           MessageBoxes& boxes, FileDialogs& dialogs, ReportPrinter& printer,
                                           BasisSource basis) :
    window_(window),
    boxes_(boxes),
    dialogs_(dialogs),
    printer_(printer),
    basis_(std::move(basis))
{
    auto* pdf = new QAction(FromUtf8(kSheetPdfCommand.label), window);
    pdf->setObjectName(QStringLiteral("SheetPdf"));
    // Not Ctrl+E, which an entry field takes as "end of line".
    pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    auto* print = new QAction(FromUtf8(kSheetPrintCommand.label), window);
    print->setObjectName(QStringLiteral("SheetPrint"));
    // Having the window as parent is not enough: a shortcut works only once its action is added to
    // a widget.
    window->addAction(pdf);
    window->addAction(print);
    // The basis is kept in a variable so that the sheet and the proposed file name come from the
    // same state.
    connect(pdf, &QAction::triggered, this, [this] {
        const SheetBasis basis = basis_();
        if (const std::optional<WindingSheet> sheet = SheetOf(basis, boxes_))
            SaveAsPdf(*sheet, basis.designFile);
    });
    connect(print, &QAction::triggered, this, [this] {
        if (const std::optional<WindingSheet> sheet = SheetOf(basis_(), boxes_))
            Print(*sheet);
    });
    // The signal comes at each opening of the menu. Finding the PDF action there ends the later
    // calls, and it speaks for the print action too, as both go in together.
    connect(fileMenu, &QMenu::aboutToShow, this, [fileMenu, pdf, print, pdfBefore, printBefore] {
        if (fileMenu->actions().contains(pdf))
            return;
        fileMenu->insertAction(pdfBefore, pdf);
        fileMenu->insertAction(printBefore, print);
    });
}

void WindingSheetCommands::SaveAsPdf(const WindingSheet& sheet, const QString& designFile)
{
    const QString chosen = dialogs_.SheetFileToSave(window_, ProposedFile(designFile));
    if (chosen.isEmpty())
        return;
    // Made absolute so that an error names the full place of the file.
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const auto failed = [&](const QString& reason) {
        boxes_.ShowError(QStringLiteral("Не удалось сохранить лист намотки в файл «%1»: %2.").arg(path, reason));
    };
    // The document is complete in memory before the file is touched, so a failure to paint it
    // writes nothing.
    const QByteArray pdf = WindingSheetPdf(sheet, QApplication::font(), FromUtf8(sheet.title));
    if (pdf.isEmpty())
        return failed(QStringLiteral("не удалось составить документ PDF"));
    if (const auto problem = WriteDesignFile(path, pdf))
        failed(problem->reason);
}

void WindingSheetCommands::Print(const WindingSheet& sheet)
{
    // The painter is ended by hand because its destructor would drop the result, which the
    // callback has to return.
    const DialogPrint printed = printer_.PrintThroughDialog(window_, DocumentName(), [&](QPrinter& printer) {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        PaintWindingSheet(painter, sheet, QApplication::font());
        return painter.end();
    });
    if (printed == DialogPrint::PrinterFailed)
        boxes_.ShowError(QStringLiteral("Не удалось напечатать лист намотки: принтер недоступен."));
}
