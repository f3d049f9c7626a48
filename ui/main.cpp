#include <QApplication>
#include <QIcon>

#include "Unit1.h"
#include "command_line.h"
#include "decimal_symbol.h"
#include "message_boxes.h"
#include "report_printer.h"

int main(int argc, char* argv[])
{
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv))
        return *exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("otcalc"));
    // Lets the desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("otcalc"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/otcalc.png")));

    ModalMessageBoxes boxes;
    DefaultReportPrinter printer;
    TForm1 Form1(boxes, printer, SystemDecimalSymbol);
    Form1.show();
    // Closing the window by any means ends the program normally.
    QApplication::exec();
    return 0;
}
