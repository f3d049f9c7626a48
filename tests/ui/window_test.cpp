/*
 * Exercises the main window as a user meets it: its opening state, label layout, menus, keyboard
 * focus, about box, closing, and the decimal separator it takes from the settings. Each test
 * builds its own WindowUnderTest, so no entry, focus or page carries over, and reaches the
 * controls by number or object name. Message boxes are read back from boxes.shown, and comparing
 * that whole list also catches a box too many. Where focus or selection settles only after the
 * event loop turns, the tests wait with QTRY_COMPARE instead of comparing at once.
 */
#include <QMenuBar>
#include <QTabWidget>

#include "decimal_symbol.h"
#include "ui_test_support.h"

// Qt Test finds the tests through the meta-object and runs the private slots in the order
// declared. A slot ending in _data fills the table for its namesake, which then runs once for each
// row and fetches the columns by name.
class WindowTest : public UiTestCase {
    Q_OBJECT

private slots:
    void startsWithCaptionPlaceAndFocus();
    void labelsAreOpaqueAndSizedToTheirText();
    void menuItems();
    void keyNavigation_data();
    void keyNavigation();
    void pageChangeTakesFocusToFirstControl();
    void aboutNamesAuthorAndContact();
    void closingTheWindowEndsTheLoopWithZero_data();
    void closingTheWindowEndsTheLoopWithZero();
    void decimalSeparatorFromSettings_data();
    void decimalSeparatorFromSettings();
};

void WindowTest::startsWithCaptionPlaceAndFocus()
{
    WindowUnderTest t;

    QCOMPARE(t.window->objectName(), QStringLiteral("Form1"));
    // windowTitle() returns the text as set, so it cannot show a display name that Qt adds on the
    // title bar. The comparison after it covers that: with no display name set, Qt falls back on
    // the application name.
    QCOMPARE(t.window->windowTitle(),
             QStringLiteral("Расчет выходного трансформатора для двухтактного каскада класса А"));
    // Nothing may be appended to the caption on the title bar.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    // frameGeometry() takes in the title bar and borders, unlike geometry(), so these are the
    // place and size of the whole window.
    QCOMPARE(t.window->frameGeometry(), QRect(323, 149, 726, 480));
    QCOMPARE(QApplication::focusWidget(), t.edit(1));
    QCOMPARE(t.control<QTabWidget>("PageControl1")->currentIndex(), 0);
    QCOMPARE(t.view()->toPlainText(), QString());
    QCOMPARE(t.view()->font().pointSize(), 12);
    QCOMPARE(t.window->windowIcon().availableSizes(), QList<QSize>{QSize(16, 16)});
}

void WindowTest::labelsAreOpaqueAndSizedToTheirText()
{
    WindowUnderTest t;
    // The first label is the reference: the loop proves that the labels share one background, not
    // which colour it is.
    const QColor background = t.label(1)->palette().color(t.label(1)->backgroundRole());

    // findChildren() searches recursively, so a label nested deeper in the page counts too.
    const QList<QLabel*> labels = t.control<QWidget>("TabSheet1")->findChildren<QLabel*>();
    // Forty-six of the entry grid and result column, two of the joint verdict.
    QCOMPARE(labels.size(), 48);
    for (QLabel* label : labels) {
        QVERIFY2(label->autoFillBackground(), qPrintable(label->objectName()));
        QCOMPARE(label->palette().color(label->backgroundRole()), background);
        QCOMPARE(label->height(), 13);
        // An empty label is measured as a single blank, so it keeps that width and does not shrink
        // to zero.
        const QString text = label->text().isEmpty() ? QStringLiteral(" ") : label->text();
        // The width must match exactly, with no margin, in the label's own font.
        // horizontalAdvance() includes trailing blanks, which a bounding rectangle would leave
        // out.
        QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(text));
    }
    // The blank at the end of the caption counts.
    QVERIFY(t.label(7)->text().endsWith(QLatin1Char(' ')));
}

void WindowTest::menuItems()
{
    WindowUnderTest t;
    QMenuBar* bar = t.window->menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
    // The captions as they read; the '&' only underlines the mnemonic's letter.
    const auto caption = [](const QAction* action) { return QString(action->text()).remove(QLatin1Char('&')); };
    QStringList top;
    for (QAction* action : bar->actions())
        top.append(caption(action));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(top, (QStringList{QStringLiteral("Файл"), QStringLiteral("О программе")}));
    QStringList file;
    // As the menu shows itself, with the items it takes in when it opens.
    Q_EMIT t.control<QMenu>("N1")->aboutToShow();
    // Each item becomes "name=caption shortcut". The blank stays when there is no shortcut, and an
    // unnamed action starts with "=", so a separator would appear as "= " and fail the comparison.
    for (QAction* action : t.control<QMenu>("N1")->actions())
        file.append(action->objectName() + QLatin1Char('=') + caption(action) + QLatin1Char(' ')
                    + action->shortcut().toString());
    QCOMPARE(file,
             (QStringList{QStringLiteral("New=Новый расчет Ctrl+N"), QStringLiteral("Open=Открыть… Ctrl+O"),
                          QStringLiteral("=Последние расчеты "), QStringLiteral("Save=Сохранить Ctrl+S"),
                          QStringLiteral("SaveAs=Сохранить как… Ctrl+Shift+S"),
                          QStringLiteral("SheetPdf=Лист намотки (PDF)… Ctrl+Shift+E"),
                          QStringLiteral("CoreFromCatalogue=Сердечник… Ctrl+Shift+K"),
                          QStringLiteral("CoreAdviser=Подобрать сердечник… Ctrl+Shift+F"),
                          QStringLiteral("Print=Печать Ctrl+P"), QStringLiteral("SheetPrint=Печать листа намотки… "),
                          QStringLiteral("NClose=Выход Ctrl+Q")}));
    // The File menu's items and none other have shortcut keys.
    for (QAction* action : t.window->findChildren<QAction*>())
        QVERIFY2(action->shortcut().isEmpty() || t.control<QMenu>("N1")->actions().contains(action),
                 qPrintable(action->objectName()));
}

void WindowTest::keyNavigation_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("calculated");

    // Qt Test wants each value to have exactly its column's type, hence the casts of the enum
    // values to int.
    const int none = Qt::NoModifier;
    QTest::newRow("Enter, first entry") << 0 << "Edit1" << int(Qt::Key_Return) << none << "Edit2" << false;
    // The keypad's Enter has a key code of its own, Key_Enter, so handling Key_Return alone would
    // not pass this row.
    QTest::newRow("keypad Enter") << 0 << "Edit5" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Edit6" << false;
    QTest::newRow("Enter, last entry") << 0 << "Edit10" << int(Qt::Key_Return) << none << "Button1" << false;
    QTest::newRow("Enter on the button") << 0 << "Button1" << int(Qt::Key_Return) << none << "Button1" << true;
    QTest::newRow("Space on the button") << 0 << "Button1" << int(Qt::Key_Space) << none << "Button1" << true;
    QTest::newRow("Shift+Enter on the button")
        << 0 << "Button1" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "Edit1" << false;
    QTest::newRow("Tab on the button skips the tabs") << 0 << "Button1" << int(Qt::Key_Tab) << none << "Edit1" << false;
    QTest::newRow("Enter in the report view")
        << 1 << "RichEdit1" << int(Qt::Key_Return) << none << "RichEdit1" << false;
}

void WindowTest::keyNavigation()
{
    QFETCH(int, page);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    QFETCH(bool, calculated);

    WindowUnderTest t;
    // The page comes first, because a widget on a hidden page cannot take the focus.
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(page);
    // Each entry gets a different text that is not a number: a calculation then betrays itself by
    // its notices, and a changed entry shows in the last loop.
    for (int number = 1; number <= 10; ++number)
        t.edit(number)->setText(QStringLiteral("x%1").arg(number));
    t.view()->setPlainText(QStringLiteral("report"));
    QWidget* start = t.control<QWidget>(from.toLatin1().constData());
    // With the Tab reason a line edit selects its text, as when the user tabs into it, so a
    // character let through would replace the whole entry.
    start->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);

    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus->objectName(), to);
    // An entry reached from the keyboard has its whole text selected once the event loop turns.
    if (auto* entry = qobject_cast<QLineEdit*>(focus); entry != nullptr && focus != start)
        QTRY_COMPARE(entry->selectedText(), entry->text());
    // A calculation of these entries shows ten notices and stops on its fault.
    QCOMPARE(!t.boxes.shown.isEmpty(), calculated);
    // Enter is never typed into a control.
    for (int number = 1; number <= 10; ++number)
        QCOMPARE(t.edit(number)->text(), QStringLiteral("x%1").arg(number));
    // Holds for the calculating rows as well: a run that stops on its fault leaves the old report
    // in place.
    QCOMPARE(t.view()->toPlainText(), QStringLiteral("report"));
}

void WindowTest::pageChangeTakesFocusToFirstControl()
{
    WindowUnderTest t;
    auto* pages = t.control<QTabWidget>("PageControl1");
    // Starting from the fifth entry gives the last check its meaning: coming back to the page must
    // land on entry 1, not on the entry left behind.
    t.edit(5)->setFocus();

    QTest::keyClick(t.edit(5), Qt::Key_Tab, Qt::ControlModifier);
    // The index changes while the key is handled, so it is compared at once; only the focus has to
    // be waited for.
    QCOMPARE(pages->currentIndex(), 1);
    // The focus lands once the page is shown, a turn of the event loop later.
    QTRY_COMPARE(QApplication::focusWidget(), t.view());
    // Forward again reaches the page of the core at its first entry, then the
    // page of the winding at its own, and then wraps round to the first page,
    // which starts at its first entry.
    QTest::keyClick(t.view(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 2);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TongueWidth"));
    // The key goes to whichever widget has the focus now, so the wait before it must have
    // succeeded, or the key would reach a control of the previous page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 3);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EnamelGrade"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), t.edit(1));
    QCOMPARE(t.view()->toPlainText(), QString());
}

void WindowTest::aboutNamesAuthorAndContact()
{
    WindowUnderTest t;
    t.control<QAction>("About")->trigger();

    // QStringLiteral takes only literals, so both macros must expand to quoted strings.
    const QString expected = QStringLiteral("Эту программу написал ") + QStringLiteral(OTCALC_AUTHOR)
                             + QStringLiteral(". По вопросам пишите ") + QStringLiteral(OTCALC_CONTACT)
                             + QStringLiteral(" в теме укажите Расчет. Спасибо.");
    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Information, expected}}));
}

void WindowTest::closingTheWindowEndsTheLoopWithZero_data()
{
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("menu Exit") << true;
    QTest::newRow("frame close button") << false;
}

void WindowTest::closingTheWindowEndsTheLoopWithZero()
{
    QFETCH(bool, throughMenu);

    WindowUnderTest t;
    // A zero timer fires only once exec() is running; closing before that would leave no loop to
    // end.
    QTimer::singleShot(0, t.window.get(), [&t, throughMenu] {
        if (throughMenu)
            t.control<QAction>("NClose")->trigger();
        else
            t.window->close();
    });
    // A watchdog, should the close not end the loop.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });

    // exec() returns the exit code: 0 when the close ends the loop, 99 when the watchdog has to,
    // so a failure shows after five seconds instead of hanging the run.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!t.window->isVisible());
    // Closing a window whose entries are untouched asks nothing.
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
}

void WindowTest::decimalSeparatorFromSettings_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<char>("separator");

    // The separator is a single char, and of these symbols only the lone comma replaces the point.
    // Empty or longer text falls back to '.', as do U+066B and U+00B7, which take two bytes each
    // in UTF-8.
    QTest::newRow("comma") << QStringLiteral(",") << ',';
    QTest::newRow("point") << QStringLiteral(".") << '.';
    QTest::newRow("none") << QString() << '.';
    QTest::newRow("two characters") << QStringLiteral(",.") << '.';
    QTest::newRow("arabic decimal separator") << QStringLiteral("\u066B") << '.';
    QTest::newRow("latin-1, not one byte in UTF-8") << QStringLiteral("\u00B7") << '.';
}

void WindowTest::decimalSeparatorFromSettings()
{
    QFETCH(QString, symbol);
    QFETCH(char, separator);

    // The conversion is checked before the window built on the same symbol, so a failure tells
    // which of the two is at fault.
    QCOMPARE(DecimalSeparatorFrom(symbol), separator);
    WindowUnderTest t(symbol);
    QCOMPARE(t.window->DecimalSeparator(), separator);
}

// The class is declared in a source file, so moc's output is included at the end, where the class
// is already complete.
OTCALC_UI_TEST_MAIN(WindowTest)
#include "window_test.moc"
