#include "report_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QLibrary>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QTextOption>
#include <cups/cups.h>

#include <algorithm>
#include <cstring>

#include "russian_qt_words.h"

namespace {

constexpr std::string_view kNoDefaultPrinter = "There is no default printer currently selected";
constexpr std::string_view kPrinterNotValid = "Printer selected is not valid";

// Text closer to the paper's edge than this is cut or hard to hold and read,
// and a queue that reports no margins of its own would put it right there.
constexpr double kLeastMarginMillimetres = 15;

// The area the text is laid out in, in device pixels with the origin at the
// paper's corner: the paper less the printer's own margins, or less the least
// margin where the printer's is smaller.
QRectF PrintableArea(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF own = layout.minimumMargins();
    const auto least = [](qreal margin) { return std::max(margin, kLeastMarginMillimetres); };
    layout.setMargins(QMarginsF(least(own.left()), least(own.top()), least(own.right()), least(own.bottom())));
    return QRectF(layout.paintRectPixels(printer.resolution()));
}

// The scheduler's library is loaded on the first print, not at start: it
// brings some twenty more libraries (TLS, Kerberos, Avahi) with it, which a run
// that never prints would load for nothing. Qt's own printing loads it the
// same way.
struct SchedulerCalls {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
};

const SchedulerCalls* Scheduler()
{
    static const SchedulerCalls calls = [] {
        SchedulerCalls found;
        // Stays loaded for the rest of the run: QLibrary unloads only when told to.
        QLibrary library(QStringLiteral("cups"), 2);
        if (library.load()) {
            found.getNamedDest = reinterpret_cast<decltype(&cupsGetNamedDest)>(library.resolve("cupsGetNamedDest"));
            found.getOption = reinterpret_cast<decltype(&cupsGetOption)>(library.resolve("cupsGetOption"));
            found.freeDests = reinterpret_cast<decltype(&cupsFreeDests)>(library.resolve("cupsFreeDests"));
        }
        return found;
    }();
    const bool complete = calls.getNamedDest != nullptr && calls.getOption != nullptr && calls.freeDests != nullptr;
    return complete ? &calls : nullptr;
}

// Asks the scheduler whether the queue still exists and takes jobs. Qt's print
// engine hands a finished job to the queue without saying whether it was
// refused, so without this a print to a queue that was deleted or that
// rejects jobs would look like a success.
bool QueueTakesJobs(const QString& printerName)
{
    const SchedulerCalls* cups = Scheduler();
    if (cups == nullptr)
        return false;
    // Qt names an instance of a queue "queue/instance".
    const qsizetype slash = printerName.indexOf(QLatin1Char('/'));
    const QByteArray queue = printerName.left(slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : printerName.mid(slash + 1).toUtf8();
    cups_dest_t* dest =
        cups->getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (dest == nullptr)
        return false;
    const char* accepting = cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool takesJobs = accepting == nullptr || std::strcmp(accepting, "true") == 0;
    cups->freeDests(1, dest);
    return takesJobs;
}

} // namespace

DefaultReportPrinter::DefaultReportPrinter() = default;
DefaultReportPrinter::~DefaultReportPrinter() = default;

MaybeFailure DefaultReportPrinter::PrintReport(const QString& text, const QFont& font)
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
    printer->setFullPage(true);
    if (!printer->isValid() || !QueueTakesJobs(printer->printerName()) || !PrintPlainText(*printer, text, font))
        return Failure{std::string(kPrinterNotValid)};
    if (found)
        printer_ = std::move(found);
    return std::nullopt;
}

DialogPrint DefaultReportPrinter::PrintThroughDialog(QWidget* parent, const QString& documentName,
                                                     const PrintPages& pages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    const RussianQtWords russian;
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return DialogPrint::Cancelled;
    if (!printer.isValid() || !pages(printer))
        return DialogPrint::PrinterFailed;
    return DialogPrint::Printed;
}

bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    const QRectF area = PrintableArea(printer);
    QTextDocument document;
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
