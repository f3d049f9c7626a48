/*
 * Drives the calculation through the window as a user would: types the entries, calculates, then
 * compares the boxes shown, the value labels, the stored design, the report file and the report
 * view. Several tests run a good calculation first and then disturb one thing, so that what must
 * stay can be told from what must change. Together they pin the order of the command: the report
 * file is created, the entries are read, the labels are filled as the numbers come, and the view
 * is replaced only after the file is written.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <QFile>
#include <QFileInfo>

#include "report_file.h"
#include "ui_test_support.h"

namespace {

const QStringList kWorkedExample = WorkedExample();

// In the order of the entry rows: a test takes the notice of a row as row - 1, and the whole list
// is compared when all ten rows are refused.
const QStringList kRowNotices{
    QStringLiteral("Не верно введены параметры Выходной Мощности!"),
    QStringLiteral("Не верно введены параметры Сопротивление нагрузки!"),
    QStringLiteral("Не верно введены параметры Анодной нагрузки!"),
    QStringLiteral("Не верно введены параметры Площади сечения сердечника!"),
    QStringLiteral("Не верно введены параметры Низшей рабочей частоты!"),
    QStringLiteral("Не верно введены параметры Анодного тока!"),
    QStringLiteral("Не верно введены параметры Длинны каркаса!"),
    QStringLiteral("Не верно введены параметры Толщены материала каркаса!"),
    QStringLiteral("Не верно введены параметры, Толщены изоляции между слоями!"),
    QStringLiteral("Не верно введены параметры Высоты окна!"),
};

// The order of these labels is the order of every expected list below: eleven numbers, then the
// verdicts of windings 1 and 2.
const QList<int> kValueLabels = ValueLabels();

const QString kFits = QStringLiteral("Поместится");
const QString kDoesNotFit = QStringLiteral("Нет. Поменяйте сердечник");
const QColor kRed(255, 0, 0);

// Takes its list by value, so the shared worked example keeps its commas.
QStringList WithDecimalPoint(QStringList texts)
{
    for (QString& text : texts)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return texts;
}

QStringList ValueLabelTexts(const WindowUnderTest& t)
{
    QStringList texts;
    for (int number : kValueLabels)
        texts.append(t.label(number)->text());
    return texts;
}

// Asks for the colour of the label's own background role, so the same call serves for a plain
// label and for one turned red.
QColor Background(const QLabel* label)
{
    return label->palette().color(label->backgroundRole());
}

// A file that cannot be opened gives a marker, so that it is not taken for a report that exists
// but is empty.
QByteArray ReportBytes()
{
    QFile file(QString::fromUtf8(kReportFileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class CalculateTest : public UiTestCase {
    Q_OBJECT

private slots:
    void workedExample_data();
    void workedExample();
    void badEntryNoticeNamesItsRowAndCommandGoesOn_data();
    void badEntryNoticeNamesItsRowAndCommandGoesOn();
    void allEntriesEmptyRightAfterStart();
    void emptyEntriesAfterNewCalculationKeepEarlierValues();
    void entryBeyondDoubleRangeEndsCommand_data();
    void entryBeyondDoubleRangeEndsCommand();
    void arithmeticFaultKeepsLaterLabelsAndView();
    void verdictColours();
    void newCalculationLeavesRedPatchOfOneBlank();
    void reportFileThatCannotBeCreatedLeavesWindowAlone_data();
    void reportFileThatCannotBeCreatedLeavesWindowAlone();
    void reportThatCannotBeWrittenKeepsTheView();
    void reportViewIsReplacedByEachCalculation();
    void decimalSymbolIsReadAgainOnLocaleChange();
};

void CalculateTest::workedExample_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("labels");

    // Worked out by hand from the entries; the labels show the stored doubles
    // with fifteen significant digits.
    const QStringList commaLabels{
        QStringLiteral("0,044"),
        QStringLiteral("223,606797749979"),
        QStringLiteral("2236,06797749979"),
        QStringLiteral("98,3869910099908"),
        QStringLiteral("0,790569415042095"),
        QStringLiteral("0,195959179422654"),
        QStringLiteral("0,622397793513623"),
        QStringLiteral("175,546764899461"),
        QStringLiteral("12,737733895469"),
        QStringLiteral("62,8069532030779"),
        QStringLiteral("1,56649838898998"),
        kFits,
        kFits,
    };
    QTest::newRow("comma") << QStringLiteral(",") << kWorkedExample << commaLabels;
    // The same numbers with the other symbol, in the entries and in the labels alike.
    QTest::newRow("point") << QStringLiteral(".") << WithDecimalPoint(kWorkedExample) << WithDecimalPoint(commaLabels);
}

void CalculateTest::workedExample()
{
    QFETCH(QString, symbol);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, labels);

    WindowUnderTest t(symbol);
    t.typeEntries(entries);
    t.calculate();

    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
    QCOMPARE(ValueLabelTexts(t), labels);
    // The stored number is the same whichever symbol it was typed with.
    QCOMPARE(t.window->Design().AnodeCurrent, 0.06);
    // One fixture serves both data rows, so the report's bytes must not depend on the window's
    // decimal symbol.
    QFile fixture(QStringLiteral(OTCALC_FIXTURES "/worked_example_report.txt"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QCOMPARE(ReportBytes(), fixture.readAll());
    // The entries stay as typed and the page does not change.
    QCOMPARE(t.edit(6)->text(), entries[5]);
    QCOMPARE(t.control<QTabWidget>("PageControl1")->currentIndex(), 0);
}

void CalculateTest::badEntryNoticeNamesItsRowAndCommandGoesOn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    // Each row once, with a different way of not being a number.
    const QStringList badTexts{
        QStringLiteral("abc"),  QStringLiteral("8.0"),   QStringLiteral("5 000"), QStringLiteral("1,2,3"),
        QStringLiteral("+-30"), QStringLiteral(""),      QStringLiteral("50a"),   QStringLiteral("\t1,5"),
        QStringLiteral("E5"),   QStringLiteral("1e5,5"),
    };
    for (int row = 1; row <= 10; ++row)
        QTest::addRow("row %d", row) << row << badTexts[row - 1];
}

void CalculateTest::badEntryNoticeNamesItsRowAndCommandGoesOn()
{
    QFETCH(int, row);
    QFETCH(QString, text);

    WindowUnderTest t;
    t.typeEntries(kWorkedExample);
    t.calculate();
    // What the good run left is the measure for the second one, which must come out the same in
    // the design, the labels and the report.
    const TransformerDesign first = t.window->Design();
    const QStringList firstLabels = ValueLabelTexts(t);
    const QByteArray firstReport = ReportBytes();

    // The bad row keeps the earlier value, so the second run repeats the first.
    t.edit(row)->setText(text);
    t.calculate();

    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Notice, kRowNotices[row - 1]}}));
    QCOMPARE(t.edit(row)->text(), text);
    QVERIFY(t.window->Design() == first);
    QCOMPARE(ValueLabelTexts(t), firstLabels);
    QCOMPARE(ReportBytes(), firstReport);
}

void CalculateTest::allEntriesEmptyRightAfterStart()
{
    WindowUnderTest t;
    t.calculate();

    // Nothing was stored before, so each refused row leaves a zero. All ten notices come first, in
    // row order, and then the run stops at a fault before it fills a single label.
    QCOMPARE(t.texts(ShownBox::Notice), kRowNotices);
    QCOMPARE(t.texts(ShownBox::Error), QStringList{QStringLiteral("Invalid floating point operation.")});
    QCOMPARE(t.boxes.shown.last().kind, ShownBox::Error);
    QCOMPARE(ValueLabelTexts(t), QStringList(kValueLabels.size(), QString()));
    // The file was created before the fault and nothing was written to it.
    QCOMPARE(QFileInfo(QString::fromUtf8(kReportFileName)).size(), 0);
    QCOMPARE(t.view()->toPlainText(), QString());
}

void CalculateTest::emptyEntriesAfterNewCalculationKeepEarlierValues()
{
    WindowUnderTest t;
    t.typeEntries(kWorkedExample);
    t.calculate();
    const QStringList firstLabels = ValueLabelTexts(t);
    const QByteArray firstReport = ReportBytes();

    // New empties the entries and the labels but not the stored design. The ten rows are refused
    // again, yet the run works from the earlier numbers and ends without a fault, unlike the one
    // right after start.
    t.window->NewClick();
    t.calculate();

    QCOMPARE(t.texts(ShownBox::Notice), kRowNotices);
    QCOMPARE(t.texts(ShownBox::Error), QStringList{});
    QCOMPARE(ValueLabelTexts(t), firstLabels);
    QCOMPARE(ReportBytes(), firstReport);
}

void CalculateTest::entryBeyondDoubleRangeEndsCommand_data()
{
    // The stored power tells how far the reading got: 0 when the first row overflows, 5 when the
    // fifth does, since the rows before it are already stored. Both large numbers are beyond the
    // greatest double, about 1.8e308.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<double>("storedOutputPower");

    // Rows after the overflowing one are empty: were they read, a notice would show.
    QTest::newRow("first row") << QStringList{QStringLiteral("1e500")} << 0.0;
    QTest::newRow("fifth row") << QStringList{QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("5000"),
                                              QStringLiteral("10"), QStringLiteral("1e4931")}
                               << 5.0;
}

void CalculateTest::entryBeyondDoubleRangeEndsCommand()
{
    QFETCH(QStringList, entries);
    QFETCH(double, storedOutputPower);

    WindowUnderTest t;
    t.typeEntries(entries);
    t.calculate();

    // An overflow is not treated as a bad entry: there is no notice for its row, the command ends
    // at once, and the row's own value and the labels stay as they were.
    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Error, QStringLiteral("Floating point overflow.")}}));
    QCOMPARE(t.window->Design().OutputPower, storedOutputPower);
    QCOMPARE(t.window->Design().LowestFrequency, 0.0);
    QCOMPARE(t.label(25)->text(), QString());
}

void CalculateTest::arithmeticFaultKeepsLaterLabelsAndView()
{
    WindowUnderTest t;
    t.typeEntries(kWorkedExample);
    t.calculate();
    // Taken from a full run, so that a label the second run does not reach can be seen to keep its
    // earlier text.
    const QStringList firstLabels = ValueLabelTexts(t);
    const QString firstView = t.view()->toPlainText();

    // A bobbin of 7 mm leaves no length for a layer: the run stops when the
    // layers of winding 1 are divided out.
    t.edit(7)->setText(QStringLiteral("7"));
    t.calculate();

    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Error, QStringLiteral("Floating point division by zero.")}}));
    // Only the eighth label changes. The seven before it come out the same, and those after it are
    // not reached: the 2236 turns would have to be divided by 0 turns per layer.
    QStringList expected = firstLabels;
    expected[7] = QStringLiteral("0"); // turns per layer of winding 1, stored before the fault
    QCOMPARE(ValueLabelTexts(t), expected);
    QCOMPARE(t.view()->toPlainText(), firstView);
    // File and view part here: the file was created anew and is empty, while the view still holds
    // the report of the run before.
    QCOMPARE(QFileInfo(QString::fromUtf8(kReportFileName)).size(), 0);
}

void CalculateTest::verdictColours()
{
    WindowUnderTest t;
    // The caption of the first row serves as the sample of an ordinary background; were it red
    // itself, the comparisons below would prove nothing.
    const QColor background = Background(t.label(1));
    QVERIFY(background != kRed);

    QStringList entries = kWorkedExample;
    entries[9] = QStringLiteral("5"); // window too low for winding 1
    t.typeEntries(entries);
    t.calculate();
    QCOMPARE(t.label(37)->text(), kDoesNotFit);
    QCOMPARE(Background(t.label(37)), kRed);
    QCOMPARE(t.label(38)->text(), kFits);
    QCOMPARE(Background(t.label(38)), background);
    // The colour is really painted behind the text, not just kept in the palette.
    QCOMPARE(t.label(37)->grab().toImage().pixelColor(0, 0), kRed);
    // The label is exactly as wide as its text, so the red reaches no further than the words.
    QCOMPARE(t.label(37)->width(), QFontMetrics(t.label(37)->font()).horizontalAdvance(kDoesNotFit));

    // A window high enough again must take the red away, not only change the words.
    t.edit(10)->setText(QStringLiteral("15"));
    t.calculate();
    QCOMPARE(t.label(37)->text(), kFits);
    QCOMPARE(Background(t.label(37)), background);
    QCOMPARE(t.label(37)->grab().toImage().pixelColor(0, 0), background);
}

void CalculateTest::newCalculationLeavesRedPatchOfOneBlank()
{
    WindowUnderTest t;
    QStringList entries = kWorkedExample;
    entries[9] = QStringLiteral("5");
    t.typeEntries(entries);
    t.calculate();
    const QString view = t.view()->toPlainText();
    const TransformerDesign design = t.window->Design();
    // The second page and the focus in the view are set so that a command which moved either would
    // be noticed; a window left at its first page could not show it.
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(1);
    t.view()->setFocus();

    // Through the menu, as the user does it.
    t.control<QAction>("New")->trigger();

    for (int number = 1; number <= 10; ++number)
        QCOMPARE(t.edit(number)->text(), QString());
    QCOMPARE(ValueLabelTexts(t), QStringList(kValueLabels.size(), QString()));
    QLabel* verdict = t.label(37);
    // The text is empty, but the label keeps the width of one blank and a height of 13, so a small
    // patch stays visible in the red of the last verdict.
    QCOMPARE(verdict->size(), QSize(QFontMetrics(verdict->font()).horizontalAdvance(QLatin1Char(' ')), 13));
    QVERIFY(verdict->width() > 0);
    QCOMPARE(verdict->grab().toImage().pixelColor(0, 0), kRed);
    // Nothing else changes.
    QVERIFY(t.window->Design() == design);
    QCOMPARE(t.view()->toPlainText(), view);
    QCOMPARE(t.control<QTabWidget>("PageControl1")->currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), t.view());
}

void CalculateTest::reportFileThatCannotBeCreatedLeavesWindowAlone_data()
{
    // Each case puts something else in the place of the report before the calculation, so that its
    // file cannot be created there.
    QTest::addColumn<QString>("planted");
    QTest::newRow("directory") << QStringLiteral("directory");
    // A FIFO must not hang the window, and a link must not be written through.
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("link") << QStringLiteral("link");
}

void CalculateTest::reportFileThatCannotBeCreatedLeavesWindowAlone()
{
    QFETCH(QString, planted);
    WindowUnderTest t;
    // mkfifo takes the name as bytes, so it is encoded as Qt encodes file names for the system.
    const QByteArray name = QFile::encodeName(QString::fromUtf8(kReportFileName));
    if (planted == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(QString::fromUtf8(kReportFileName)));
    } else if (planted == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else {
        QFile target(QStringLiteral("target"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        // Known contents, read back at the end: they would be gone if the report had been written
        // or cut through the link.
        target.write("kept");
        target.close();
        QVERIFY(QFile::link(QStringLiteral("target"), QString::fromUtf8(kReportFileName)));
    }
    QStringList entries = kWorkedExample;
    // A row that would be refused if it were read, which makes the order visible: the file comes
    // before the entries.
    entries[2] = QStringLiteral("x");
    t.typeEntries(entries);

    t.calculate();

    // No notice for the bad row: no entry was read.
    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Error, QStringLiteral("File access denied.")}}));
    // Still the design of a fresh window, although nine of the rows hold good numbers.
    QVERIFY(t.window->Design() == TransformerDesign{});
    QCOMPARE(ValueLabelTexts(t), QStringList(kValueLabels.size(), QString()));
    QCOMPARE(t.view()->toPlainText(), QString());
    QCOMPARE(t.edit(3)->text(), QStringLiteral("x"));
    if (planted == QLatin1String("link")) {
        QFile target(QStringLiteral("target"));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("kept"));
    }
}

void CalculateTest::reportThatCannotBeWrittenKeepsTheView()
{
    // A report that cannot reach the disk: the file size limit refuses the
    // buffered bytes on close as a full disk would.
    WindowUnderTest t;
    // Text of the test's own, so that a view replaced or cleared in spite of the failure would
    // show.
    t.view()->setPlainText(QStringLiteral("earlier report"));
    t.typeEntries(kWorkedExample);
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG instead,
    // which is 27 on Linux and is the number in the expected box.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    // Only the soft limit is lowered, since a process may raise that one again up to its hard
    // limit. The report is longer than 100 bytes, so it cannot be written whole.
    tiny.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);

    t.calculate();

    // Put back before the first check: a failed QCOMPARE returns from the test, and the tests
    // after it would otherwise run under the tiny limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Error, QStringLiteral("I/O error 27.")}}));
    // The first label and the last are both filled: the numbers were complete before the write
    // failed, and only the view was held back.
    QCOMPARE(t.label(25)->text(), QStringLiteral("0,044"));
    QCOMPARE(t.label(38)->text(), kFits);
    QCOMPARE(t.view()->toPlainText(), QStringLiteral("earlier report"));
}

void CalculateTest::reportViewIsReplacedByEachCalculation()
{
    WindowUnderTest t;
    t.typeEntries(kWorkedExample);
    t.calculate();
    // Must be gone after the next run, which replaces the whole text and does not add to it.
    t.view()->appendPlainText(QStringLiteral("typed by the user"));
    t.edit(1)->setText(QStringLiteral("6"));
    t.calculate();

    const QStringList lines = t.view()->toPlainText().split(QLatin1Char('\n'));
    // Two headings and the closing word, with ten lines between the headings and eleven after the
    // second: 1 + 10 + 1 + 11 + 1 = 24.
    QCOMPARE(lines.size(), 24);
    QCOMPARE(lines[0], QStringLiteral("Задаваемые"));
    // The new power, with a decimal point although the window reads a comma. The ratio further
    // down stays 0.0440, as it does not depend on the power.
    QCOMPARE(lines[1], QStringLiteral("Выходная мощность (Вт)= 6.0000"));
    QCOMPARE(lines[3], QStringLiteral("Сопротивление анодной нагрузки (Ом)=5000.0000"));
    QCOMPARE(lines[11], QStringLiteral("Получаемые"));
    QCOMPARE(lines[12], QStringLiteral("Коэффициент трансформации =0.0440"));
    QCOMPARE(lines[23], QStringLiteral("Конец"));
}

void CalculateTest::decimalSymbolIsReadAgainOnLocaleChange()
{
    WindowUnderTest t(QStringLiteral("."));
    t.typeEntries(WithDecimalPoint(kWorkedExample));
    t.calculate();
    QCOMPARE(t.label(25)->text(), QStringLiteral("0.044"));

    // The test plays the system's part: it changes the symbol first and then tells the window,
    // which has to ask for it again.
    t.decimalSymbol = QStringLiteral(",");
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers the event before it returns, so the new symbol is in force when the
    // entries are typed with commas.
    QApplication::sendEvent(t.window.get(), &change);
    t.typeEntries(kWorkedExample);
    t.calculate();

    // With the old symbol still in force, the entries with a comma would be refused and a notice
    // would stand here.
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
    QCOMPARE(t.label(25)->text(), QStringLiteral("0,044"));
}

OTCALC_UI_TEST_MAIN(CalculateTest)
#include "calculate_test.moc"
