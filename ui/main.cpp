#include <QApplication>
#include <QIcon>

#include "Unit1.h"
#include "command_line.h"
#include "decimal_symbol.h"
#include "message_boxes.h"
#include "report_printer.h"

int main(int argc, char* argv[])
{
    QString designFile;
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv, designFile))
        return *exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("otcalc"));
    // Lets the desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("otcalc"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/otcalc.png")));

    ModalMessageBoxes boxes;
    DefaultReportPrinter printer;
    TForm1 Form1(boxes, printer, SystemDecimalSymbol);
    // Before the window shows: a file that cannot be opened is told in a box,
    // and the window then starts empty.
    if (!designFile.isEmpty())
        Form1.OpenDesign(designFile);
    Form1.show();
    // Closing the window by any means ends the program normally.
    QApplication::exec();
    return 0;
}
