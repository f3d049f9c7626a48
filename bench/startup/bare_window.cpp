// The yardstick for otcalc's start-up: a window with the same controls, captions,
// menu texts and fonts as otcalc's, built in code and doing nothing. What Qt
// needs to bring up those controls, Cyrillic texts and fonts is paid here too,
// so otcalc's ratio to it is what otcalc's own work costs: the form loading,
// its handlers, the icon and everything else it does at start.
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Both texts are UTF-8 bytes, which AddLabel decodes with fromUtf8.
struct Row {
    const char* caption;
    const char* unit;
};

const Row kEntryRows[] = {
    {"Выходная мощность", "Вт"},       {"Соп-ие нагрузки", "оМ"},
    {"Соп-ие анодной нагрузки", "оМ"}, {"Площадь сердечника", "кв. см"},
    {"Низшая рабочая частота", "Гц"},  {"Ток анодный", "А"},
    {"Длина каркаса ", "мм"},          {"Тол-на мат-ла кар-са", "мм"},
    {"Толщ. из-ля меж. слоями", "мм"}, {"Высота окна", "мм"},
};

const char* const kResultCaptions[] = {
    "Коэфф. тран.",
    "Амп-да нап-ия В",
    "Число витков 1 об-ки",
    "Число витков 2 об-ки",
    "Ток 2 об-ки А",
    "Диам. про-да 1 об-ки мм",
    "Диам. про-да 2 об-ки мм",
    "Число витков в слое 1 об-ки",
    "Число слоёв 1 об-ки",
    "Число витков в слое 2 об-ки",
    "Число слоёв 2 об-ки",
    "Для 1 об-ки",
    "Для 2 об-ки",
};

// Qt substitutes another family where this one is not installed, so the cost of that search is
// part of the measured start as well.
QFont SansSerif(int points, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"), points);
    font.setBold(bold);
    return font;
}

// Places a label by hand, without a layout; the page owns it. The width comes from the size hint
// in the font inherited from the page, so the page's font must be set before its labels are added,
// or they keep a width measured for another font.
void AddLabel(QWidget* page, const char* text, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(text), page);
    label->setAutoFillBackground(true);
    label->move(x, y);
    label->resize(label->sizeHint().width(), 13);
}

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before the first widget is made. The window is declared after it and so is
    // destroyed before it.
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFont(SansSerif(8));
    window.setWindowTitle(QStringLiteral("Расчет выходного трансформатора для двухтактного каскада класса А"));

    auto* pages = new QTabWidget(&window);
    pages->setFocusPolicy(Qt::NoFocus);

    // Made without a parent; addTab below hands it to the tab widget.
    auto* first = new QWidget;
    first->setAutoFillBackground(true);
    first->setFont(SansSerif(8, true));
    int y = 0;
    // Rows are 24 pixels apart and entries 21 high, which leaves a gap of 3. The tenth row has y =
    // 216, so its entry spans 224 to 245 and clears the button at 264.
    for (const Row& row : kEntryRows) {
        AddLabel(first, row.caption, 0, 16 + y);
        auto* entry = new QLineEdit(first);
        entry->setGeometry(176, 8 + y, 121, 21);
        AddLabel(first, row.unit, 304, 16 + y);
        y += 24;
    }
    // Starts again from the top for the second column, whose rows are 16 pixels apart: the
    // thirteenth caption stands at 16 + 192 = 208.
    y = 0;
    for (const char* caption : kResultCaptions) {
        AddLabel(first, caption, 352, 16 + y);
        // An empty label in the place of the result's value, so that each caption brings two
        // labels.
        AddLabel(first, "", 536, 16 + y);
        y += 16;
    }
    auto* button = new QPushButton(QStringLiteral("Рассчитать"), first);
    button->setGeometry(8, 264, 75, 25);
    pages->addTab(first, QStringLiteral("Расчет"));

    auto* second = new QWidget;
    second->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(second);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Also made without a parent; the layout gives it to its page. With no margins and no spacing
    // it fills the whole tab.
    auto* view = new QPlainTextEdit;
    view->setFont(SansSerif(12));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(view);
    pages->addTab(second, QStringLiteral("На печать"));
    window.setCentralWidget(pages);

    // No action is connected to anything: the entries cost their texts and shortcuts only.
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Новый расчет"));
    file->addAction(QStringLiteral("Открыть…"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    file->addAction(QStringLiteral("Сохранить"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    file->addAction(QStringLiteral("Сохранить как…"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    file->addAction(QStringLiteral("Печать"));
    file->addAction(QStringLiteral("Выход"));
    window.menuBar()->addAction(QStringLiteral("О программе"));

    window.setGeometry(323, 149, 726, 480);
    window.show();
    return app.exec();
}
