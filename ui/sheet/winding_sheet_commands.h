#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "design_texts.h"

class FileDialogs;
class MessageBoxes;
class QAction;
class QMenu;
class QWidget;
class ReportPrinter;
struct TransformerDesign;
struct WindingSheet;

// What a winding sheet is made of when it is asked for.
struct SheetBasis {
    // The last complete calculation; null while there is none, and then the
    // sheet is refused with a word why.
    const TransformerDesign* design;
    // Page 1's texts as that calculation read them, with the decimal symbol
    // it read them in; the other pages' as they stand.
    DesignTexts texts;
    char calculationSeparator;
    // The design's own file, empty when it has none; the sheet's file is
    // proposed beside it under its name.
    QString designFile;
    char decimalSeparator;
    // The catalogue core the entries were filled from while they are as it
    // filled them, "EI-100, набор 38,1 мм"; else empty.
    std::string catalogueCore;
};

// The menu's winding sheet: saved as a PDF file the user names, or printed
// through the print dialog. Each failure is told in an error box; a file
// that cannot be written leaves an earlier one of its name as it was.
class WindingSheetCommands final : public QObject {
    Q_OBJECT

public:
    using BasisSource = std::function<SheetBasis()>;

    // The commands go into the file menu in front of the given items when the
    // menu is first opened, not at start; the window holds them, so their
    // shortcuts work before that.
    WindingSheetCommands(QWidget* window, QMenu* fileMenu, QAction* pdfBefore, QAction* printBefore,
                         MessageBoxes& boxes, FileDialogs& dialogs, ReportPrinter& printer, BasisSource basis);

private:
    void SaveAsPdf(const WindingSheet& sheet, const QString& designFile);
    void Print(const WindingSheet& sheet);

    QWidget* window_;
    MessageBoxes& boxes_;
    FileDialogs& dialogs_;
    ReportPrinter& printer_;
    BasisSource basis_;
};

// The design's name as the sheet's title gives it: its file's name without the
// extension, empty for a design without a file.
QString SheetDesignName(const QString& designFile);
