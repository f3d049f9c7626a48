// The smallest window of the same kind as otcalc's: a main window whose client
// area is a two-page tab widget. The start-up benchmark measures otcalc against it.
#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* pages = new QTabWidget(&window);
    pages->addTab(new QWidget, QStringLiteral("1"));
    pages->addTab(new QWidget, QStringLiteral("2"));
    window.setCentralWidget(pages);
    window.resize(726, 480);
    window.show();
    return app.exec();
}
