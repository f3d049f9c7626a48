#pragma once

#include <QString>

#include "winding_sheet.h"

class FileDialogs;
class MessageBoxes;
class ReportPrinter;
class QWidget;

// The menu's winding sheet: saved as a PDF file the user names, or printed
// through the print dialog. Each failure is told in an error box; a file
// that cannot be written leaves an earlier one of its name as it was.
class WindingSheetCommands {
public:
    WindingSheetCommands(QWidget* window, MessageBoxes& boxes, FileDialogs& dialogs, ReportPrinter& printer);

    // designFile: the design's own file, empty when it has none; the sheet's
    // file is proposed beside it under its name.
    void SaveAsPdf(const WindingSheet& sheet, const QString& designFile);
    void Print(const WindingSheet& sheet);

private:
    QWidget* window_;
    MessageBoxes& boxes_;
    FileDialogs& dialogs_;
    ReportPrinter& printer_;
};

// The design's name as the sheet's title gives it: its file's name without the
// extension, empty for a design without a file.
QString SheetDesignName(const QString& designFile);
