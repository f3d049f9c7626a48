#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <csignal>

#include "Unit1.h"
#include "command_line.h"
#include "decimal_symbol.h"
#include "message_boxes.h"
#include "report_printer.h"

int main(int argc, char* argv[])
{
#ifdef SIGXFSZ
    // A file written past the size limit of `ulimit -f` would end the program
    // with this signal, and the entries not yet saved with it; ignored, the
    // write fails instead and its box says so, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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
    Form1.show();
    // Once the event loop runs, so that the window is on the screen first and a
    // box about a file that cannot be opened sits over it; the window then
    // stays empty.
    QTimer opener;
    opener.setSingleShot(true);
    QObject::connect(&opener, &QTimer::timeout, &Form1, [&Form1, &designFile] { Form1.OpenDesign(designFile); });
    if (!designFile.isEmpty())
        opener.start(0);
    // Closing the window by any means ends the program normally.
    QApplication::exec();
    return 0;
}
