#pragma once

#include <QFont>
#include <QString>
#include <memory>

#include "failure.h"
#include "report_file.h"

class QPrinter;

// The job title under which the report is printed.
inline QString ReportDocumentName()
{
    return QString::fromUtf8(kReportFileName);
}

// Where the window sends the report view's text. Tests replace it so they run
// without a print spooler.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual MaybeFailure PrintReport(const QString& text, const QFont& font) = 0;
};

// Prints on the system's default printer, with its own settings and no dialog.
// The printer of the first successful print is kept, so a later change of the
// default does not move the rest of the run's prints elsewhere.
class DefaultReportPrinter final : public ReportPrinter {
public:
    DefaultReportPrinter();
    ~DefaultReportPrinter() override;
    MaybeFailure PrintReport(const QString& text, const QFont& font) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

// Lays the text out over the whole printable area of each page, word-wrapped,
// and paints it as one job on an already configured printer. Returns false when
// the printer cannot be opened. An empty text still gives one blank page.
bool PrintPlainText(QPrinter& printer, const QString& text, const QFont& font);
