/*
 * Prints plain text by laying it out as one tall paginated document and painting a page-high slice
 * of it on each sheet. The printer is made from the system default and kept only once a job
 * succeeds; until then each call looks the default up again. Layout and painting both count in the
 * printer's device pixels.
 */
#include "report_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextOption>

namespace {

constexpr std::string_view kNoDefaultPrinter = "There is no default printer currently selected";
constexpr std::string_view kPrinterNotValid = "Printer selected is not valid";

// The printable area in device pixels, with the origin at the paper's corner:
// the paper less the margins the printer cannot print on, nothing more.
QRectF PrintableArea(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    // Changes a copy, so the printer itself stays in full-page mode, where the paint rectangle
    // would ignore the margins.
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    return QRectF(layout.paintRectPixels(printer.resolution()));
}

}  // namespace

DefaultReportPrinter::DefaultReportPrinter() = default;
DefaultReportPrinter::~DefaultReportPrinter() = default;

MaybeFailure DefaultReportPrinter::printReport(const QString& text, const QFont& font)
{
    std::unique_ptr<QPrinter> found;
    QPrinter* printer = printer_.get();
    if (printer == nullptr) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return Failure{std::string(kNoDefaultPrinter)};
        found = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer = found.get();
    }
    printer->setDocName(ReportDocumentName());
    // Puts the painter's origin at the paper's corner, from which PrintableArea measures its
    // offsets.
    printer->setFullPage(true);
    if (!printer->isValid() || !PrintPlainText(*printer, text, font))
        return Failure{std::string(kPrinterNotValid)};
    if (found)
        printer_ = std::move(found);
    return std::nullopt;
}

bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    const QRectF area = PrintableArea(printer);
    QTextDocument document;
    // Fonts are measured at the printer's resolution; at the screen's, the text would come out
    // tiny on paper.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    document.setPageSize(area.size());

    const int pages = qMax(1, document.pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer.newPage();
        const QRectF view(0, page * area.height(), area.width(), area.height());
        painter.save();
        // Brings this page's slice to the area's top: with height 6000 and top 100, page index 2
        // starts at 12000 and moves by -11900, landing at 100.
        painter.translate(area.left(), area.top() - view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}
