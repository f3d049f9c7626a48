/*
 * Checks how the window guides its user: marks on refused entries, the verdict on both windings
 * together, the focus after a message box, and scrolling in a small window. Most tests type the
 * worked example with one entry changed, calculate, and compare texts, styles and tooltips. The
 * focus test builds TForm1 itself, because it needs its own message boxes in place of those in
 * WindowUnderTest. Those boxes note each text and ask for the focus elsewhere, and the window has
 * to bring it back.
 */
#include <QAccessible>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "focus_keeping_boxes.h"
#include "spoken_words.h"
#include "ui_test_support.h"
#include "verdict_colour.h"
#include "window_fill.h"
#include "working.h"

namespace {

// Replaces the last text of the example, the one typed into field 10, and keeps the rest, so the
// rows of jointVerdict differ in that one entry.
QStringList WorkedExampleWithWindow(const QString& windowHeight)
{
    QStringList texts = WorkedExample();
    texts.last() = windowHeight;
    return texts;
}

// Reads the colour from the label's palette under its own background role, so no painting is
// needed for the check.
QColor Background(const QLabel* label)
{
    return label->palette().color(label->backgroundRole());
}

// Boxes that, like the menu bar in keyboard mode, leave the focus elsewhere.
class FocusStealingBoxes final : public MessageBoxes {
public:
    // The widget is not owned and must outlive this object; the test declares it first for that
    // reason.
    explicit FocusStealingBoxes(QWidget* thief) : thief_(thief) {}
    QStringList shown;
    void ShowNotice(const QString& text) override { Steal(text); }
    void ShowInformation(const QString& text) override { Steal(text); }
    void ShowError(const QString& text) override { Steal(text); }
    SaveAnswer AskToSave(const QString& text) override
    {
        Steal(text);
        return SaveAnswer::Cancel;
    }

private:
    // All kinds of box end here. The text is recorded so that the test can prove a box really came
    // up before it judges the focus.
    void Steal(const QString& text)
    {
        shown.append(text);
        thief_->setFocus(Qt::OtherFocusReason);
    }
    QWidget* thief_;
};

} // namespace

class GuidanceTest : public UiTestCase {
    Q_OBJECT

private slots:
    void refusedEntryIsMarkedWithTheValueUsed();
    void refusedMarkGoes_data();
    void refusedMarkGoes();
    void jointVerdict_data();
    void jointVerdict();
    void focusComesBackAfterEachKindOfBox_data();
    void focusComesBackAfterEachKindOfBox();
    void page1ScrollsOnlyWhenTooSmall();
};

void GuidanceTest::refusedEntryIsMarkedWithTheValueUsed()
{
    WindowUnderTest t;
    t.typeEntries(WorkedExample());
    // This first calculation succeeds and leaves 0,08 as the value to fall back on, which the
    // refusal below must name.
    t.edit(6)->setText(QStringLiteral("0,08"));
    t.calculate();
    QVERIFY(t.edit(6)->styleSheet().isEmpty());

    // A point where the user's symbol is a comma: the notice, then the command
    // goes on with the earlier value, and the field says so.
    t.edit(6)->setText(QStringLiteral("0.06"));
    t.calculate();
    QCOMPARE(t.texts(ShownBox::Notice), QStringList{QStringLiteral("Не верно введены параметры Анодного тока!")});
    // Then what the entry means, as before the refusal.
    const QString refused = t.edit(6)->toolTip();
    QVERIFY2(refused.startsWith(QStringLiteral("Не принято: в расчете использовано прежнее значение 0,08\nТок покоя")),
             qPrintable(refused));
    QVERIFY(t.edit(6)->styleSheet().contains(QStringLiteral("border")));
    // A screen reader gets the same explanation as the tooltip, so the refusal does not depend on
    // seeing the border.
    QCOMPARE(QAccessible::queryAccessibleInterface(t.edit(6))->text(QAccessible::Description), t.edit(6)->toolTip());
    // Only the refused field is marked.
    QVERIFY(t.edit(5)->styleSheet().isEmpty() && !t.edit(5)->toolTip().startsWith(QStringLiteral("Не принято")));
}

void GuidanceTest::refusedMarkGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the field is edited") << QStringLiteral("edit");
    QTest::newRow("the next calculation takes it") << QStringLiteral("accepted");
    QTest::newRow("new calculation") << QStringLiteral("new");
}

void GuidanceTest::refusedMarkGoes()
{
    QFETCH(QString, how);
    WindowUnderTest t;
    QStringList entries = WorkedExample();
    // Index 2 is field 3, the field that every branch below works on.
    entries[2] = QStringLiteral("abc");
    t.typeEntries(entries);
    t.calculate();
    // Proves that the mark was there, without which the check for its absence at the end would
    // pass for nothing.
    QVERIFY(!t.edit(3)->styleSheet().isEmpty());

    if (how == QStringLiteral("edit")) {
        // Deleting a letter of "abc" still leaves no number, so the mark has to go because of the
        // edit, not because the entry became valid.
        QTest::keyClick(t.edit(3), Qt::Key_Backspace);
    } else if (how == QStringLiteral("accepted")) {
        // Set without a change signal's help: the calculation itself takes the mark away.
        const QSignalBlocker quiet(t.edit(3));
        t.edit(3)->setText(QStringLiteral("5000"));
        t.calculate();
    } else {
        t.window->NewClick();
    }
    QVERIFY(t.edit(3)->styleSheet().isEmpty());
    // Only what the entry means is left.
    QCOMPARE(t.edit(3)->toolTip(), WindowUnderTest().edit(3)->toolTip());
}

void GuidanceTest::jointVerdict_data()
{
    QTest::addColumn<QString>("windowHeight");
    QTest::addColumn<QString>("verdict1");
    QTest::addColumn<QString>("verdict2");
    QTest::addColumn<QString>("joint");

    // One winding and both together are worded with different verb forms, so a verdict shown in
    // the wrong row fails the comparison.
    const QString fits = QStringLiteral("Поместится");
    const QString fitTogether = QStringLiteral("Поместятся");
    const QString no = QStringLiteral("Нет. Поменяйте сердечник");
    QTest::newRow("worked example") << QStringLiteral("15") << fits << fits << fitTogether;
    // The rows separate the joint verdict from the single ones: with 6 both windings pass alone
    // yet fail together, and with 3 the first fails, which is enough to fail the pair.
    QTest::newRow("each alone fits, not both") << QStringLiteral("6") << fits << fits << no;
    QTest::newRow("window of 3 mm") << QStringLiteral("3") << no << fits << no;
}

void GuidanceTest::jointVerdict()
{
    QFETCH(QString, windowHeight);
    QFETCH(QString, verdict1);
    QFETCH(QString, verdict2);
    QFETCH(QString, joint);

    WindowUnderTest t;
    t.typeEntries(WorkedExampleWithWindow(windowHeight));
    t.calculate();
    QCOMPARE(t.label(37)->text(), verdict1);
    QCOMPARE(t.label(38)->text(), verdict2);
    QLabel* row = t.label(50);
    QCOMPARE(row->text(), joint);
    // The verdict and its caption share the vertical position 224, which makes them one row.
    QCOMPARE(row->geometry().topLeft(), QPoint(536, 224));
    QCOMPARE(t.label(49)->geometry().topLeft(), QPoint(352, 224));
    QCOMPARE(t.label(49)->text(), QStringLiteral("Для обеих об-ок"));
    // Tests both directions at once: the label must be red when the verdict starts with "Нет" and
    // must not be red when it fits.
    QCOMPARE(Background(row) == QColor(kNoFitRed), joint.startsWith(QStringLiteral("Нет")));
    QCOMPARE(row->accessibleName(), QStringLiteral("Для обеих об-ок: ") + joint);
    // The expected tooltip is built from the window's own record, so this checks that the label
    // shows that wording, not that the wording is right.
    QCOMPARE(row->toolTip(), QString::fromStdString(WithResultsListHint(JointVerdictToolTip(t.window->Design(), ','))));
    QCOMPARE(FitTogether(t.window->Design()), joint == QStringLiteral("Поместятся"));

    // New calculation empties it as it empties the other verdicts.
    t.window->NewClick();
    QCOMPARE(row->text(), QString());
    QCOMPARE(row->toolTip(), QString::fromStdString(ResultsListHint()));
    QCOMPARE(row->accessibleName(), QStringLiteral("Для обеих об-ок"));
}

void GuidanceTest::focusComesBackAfterEachKindOfBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("notice") << QStringLiteral("notice");
    QTest::newRow("error") << QStringLiteral("error");
    QTest::newRow("information") << QStringLiteral("information");
}

void GuidanceTest::focusComesBackAfterEachKindOfBox()
{
    QFETCH(QString, box);
    PrintRecorder printer;
    // The printer, the thief and the boxes are declared before the window that uses them, so they
    // are destroyed after it.
    QLineEdit thief;
    FocusStealingBoxes boxes(&thief);
    TForm1 window(boxes, printer, [] { return QStringLiteral(","); });
    window.show();
    QApplication::setActiveWindow(&window);
    // QApplication::focusWidget() gives a widget only while a window of the application is active,
    // so the checks below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto edit = [&](int number) { return window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number)); };
    for (int number = 1; number <= 10; ++number)
        edit(number)->setText(WorkedExample().value(number - 1));

    QWidget* focused = nullptr;
    if (box == QStringLiteral("information")) {
        // From the keyboard: the focus was in an entry, then the menu took it.
        edit(4)->setFocus(Qt::TabFocusReason);
        // The expected widget is the entry, not the menu bar that holds the focus when the box
        // opens.
        focused = edit(4);
        window.findChild<QMenuBar*>()->setFocus(Qt::MenuBarFocusReason);
        window.AboutClick();
    } else {
        // An "x" in field 2 is refused with a notice, while a 7 in field 7 stops the calculation
        // with an error. The other entries stay those of the worked example.
        edit(box == QStringLiteral("notice") ? 2 : 7)
            ->setText(box == QStringLiteral("notice") ? QStringLiteral("x") : QStringLiteral("7"));
        auto* button = window.findChild<QPushButton*>(QStringLiteral("Button1"));
        button->setFocus(Qt::TabFocusReason);
        // Here the focus was on the button when the calculation began, so it must return there and
        // not to the faulty entry.
        focused = button;
        QTest::keyClick(button, Qt::Key_Return);
    }
    QVERIFY(!boxes.shown.isEmpty());
    QCOMPARE(QApplication::focusWidget(), focused);
}

void GuidanceTest::page1ScrollsOnlyWhenTooSmall()
{
    WindowUnderTest t;
    auto* scroll = t.control<QScrollArea>("TabSheet1Scroll");
    QCOMPARE(scroll->widget(), t.control<QWidget>("TabSheet1"));
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());

    t.window->resize(400, 250);
    // The resize takes effect through the event loop, so the first bar is polled for; the second
    // is then checked directly.
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    QVERIFY(scroll->horizontalScrollBar()->isVisible());
    // Every control can still be reached: the sketch lies within the scrolled page.
    QVERIFY(t.control<QWidget>("TabSheet1")->rect().contains(t.control<QWidget>("WindowSketch1")->geometry()));
}

OTCALC_UI_TEST_MAIN(GuidanceTest)
#include "guidance_test.moc"
