#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

#include "failure.h"
#include "report_file.h"
#include "utf8_text.h"

class QPrinter;
class QWidget;

// The job title under which the report is printed.
inline QString ReportDocumentName()
{
    return FromUtf8(kReportFileName);
}

// How a print through the print dialog ended.
enum class DialogPrint { Cancelled, Printed, PrinterFailed };

// Paints a document's pages on a printer that is set up, with the origin at
// the paper's corner; false when the printer cannot be painted on.
using PrintPages = std::function<bool(QPrinter& printer)>;

// Where the window sends the report view's text, and documents the user
// prints through the print dialog. Tests replace it so they run without a
// print spooler or a dialog.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual MaybeFailure PrintReport(const QString& text, const QFont& font) = 0;
    virtual DialogPrint PrintThroughDialog(QWidget* parent, const QString& documentName, const PrintPages& pages) = 0;
};

// Prints on the system's default printer, with its own settings and no dialog.
// The printer of the first successful print is kept, so a later change of the
// default does not move the rest of the run's prints elsewhere.
class DefaultReportPrinter final : public ReportPrinter {
public:
    DefaultReportPrinter();
    ~DefaultReportPrinter() override;
    MaybeFailure PrintReport(const QString& text, const QFont& font) override;
    // Qt's print dialog, on the system's default printer at first.
    DialogPrint PrintThroughDialog(QWidget* parent, const QString& documentName, const PrintPages& pages) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

// Lays the text out over the whole printable area of each page, word-wrapped,
// and paints it as one job on an already configured printer. Returns false when
// the printer cannot be opened. An empty text still gives one blank page.
bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font);
