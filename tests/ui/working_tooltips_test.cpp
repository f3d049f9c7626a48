#include "ui_test_support.h"
#include "window_sketch.h"

namespace {

const QStringList kWorkedExample{
    QStringLiteral("5"),    QStringLiteral("8"),  QStringLiteral("5000"), QStringLiteral("10"),   QStringLiteral("30"),
    QStringLiteral("0,06"), QStringLiteral("50"), QStringLiteral("1,5"),  QStringLiteral("0,05"), QStringLiteral("15"),
};

const QList<int> kResultLabels{25, 26, 27, 28, 29, 30, 31, 33, 34, 35, 36};
const QList<int> kValueLabels{25, 26, 27, 28, 29, 30, 31, 33, 34, 35, 36, 37, 38};

// "#" stands for the decimal symbol, so one table serves both symbols.
struct ExpectedTip {
    int label;
    const char* text;
};

const ExpectedTip kWorkedExampleTips[] = {
    {27, "w1 = Uа ÷ (f × S) × 3000 = 223#606797749979 ÷ (30 × 10) × 3000 = 2236#06797749979\n"
         "Наматывать витков: 2236"},
    {28, "w2 = w1 × Kтр = 2236#06797749979 × 0#044 = 98#3869910099908\nНаматывать витков: 98"},
    {30, "d1 = √Iа × 0#8 = √0#06 × 0#8 = 0#195959179422654\n"
         "Стандартный провод: 0#200 мм (R20), AWG 32 (0#202 мм)"},
    {31, "d2 = √I2 × 0#7 = √0#790569415042095 × 0#7 = 0#622397793513623\n"
         "Стандартный провод: 0#630 мм (R20), AWG 22 (0#644 мм)"},
    {33, "n1 = (Lк − (δк + 2) × 2) ÷ (kу1 × d1) = (50 − (1#5 + 2) × 2) ÷ (1#25 × 0#195959179422654) = "
         "175#546764899461\nЦелых витков в слое: 175"},
    {34, "m1 = w1 ÷ n1 = 2236#06797749979 ÷ 175#546764899461 = 12#737733895469\n"
         "Целых слоёв: 13 (2236 витков по 175 в слое)"},
    {35, "n2 = (Lк − (δк + 2) × 2) ÷ (kу2 × d2) = (50 − (1#5 + 2) × 2) ÷ (1#1 × 0#622397793513623) = "
         "62#8069532030779\nЦелых витков в слое: 62"},
    {36, "m2 = w2 ÷ n2 = 98#3869910099908 ÷ 62#8069532030779 = 1#56649838898998\n"
         "Целых слоёв: 2 (98 витков по 62 в слое)"},
    {37, "δк + h1 + hиз1 = 1#5 + 3#13296257663368 + 0#636886694773449 = 5#26984927140713\n"
         "С каркасом 5#27 мм из 15#00 мм высоты окна: 35 %"},
    {38, "δк + h2 + hиз2 = 1#5 + 1#05331006029951 + 0#0783249194494991 = 2#63163497974901\n"
         "С каркасом 2#63 мм из 15#00 мм высоты окна: 18 %"},
};

QStringList WithSymbol(QStringList texts, const QString& symbol)
{
    for (QString& text : texts)
        text.replace(QLatin1Char(','), symbol);
    return texts;
}

QStringList ToolTips(const WindowUnderTest& t, const QList<int>& labels)
{
    QStringList tips;
    for (int number : labels)
        tips.append(t.label(number)->toolTip());
    return tips;
}

WindowSketch* Sketch(const WindowUnderTest& t)
{
    return t.control<WindowSketch>("WindowSketch1");
}

} // namespace

class WorkingToolTipsTest : public UiTestCase {
    Q_OBJECT

private slots:
    void workedExample_data();
    void workedExample();
    void nothingBeforeTheFirstCalculationAndNothingAfterNewCalculation();
    void faultInWinding2KeepsItsOldToolTipsAndSketchPart();
};

void WorkingToolTipsTest::workedExample_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::newRow("comma") << QStringLiteral(",");
    QTest::newRow("point") << QStringLiteral(".");
}

void WorkingToolTipsTest::workedExample()
{
    QFETCH(QString, symbol);
    WindowUnderTest t(symbol);
    t.typeEntries(WithSymbol(kWorkedExample, symbol));
    t.calculate();
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});

    for (const ExpectedTip& tip : kWorkedExampleTips)
        QCOMPARE(t.label(tip.label)->toolTip(), QString::fromUtf8(tip.text).replace(QLatin1Char('#'), symbol));
    // Every working ends in the figure its label shows.
    for (int number : kResultLabels) {
        const QString firstLine = t.label(number)->toolTip().section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(firstLine.endsWith(QStringLiteral(" = ") + t.label(number)->text()), qPrintable(firstLine));
    }
}

void WorkingToolTipsTest::nothingBeforeTheFirstCalculationAndNothingAfterNewCalculation()
{
    WindowUnderTest t;
    const QStringList none(kValueLabels.size(), QString());
    QCOMPARE(ToolTips(t, kValueLabels), none);
    QVERIFY(!Sketch(t)->contents().windings[0] && !Sketch(t)->contents().windings[1]);

    t.typeEntries(kWorkedExample);
    t.calculate();
    QVERIFY(!ToolTips(t, kValueLabels).contains(QString()));
    QVERIFY(Sketch(t)->contents().windings[1].has_value());

    t.window->NewClick();
    QCOMPARE(ToolTips(t, kValueLabels), none);
    QVERIFY(!Sketch(t)->contents().windings[0] && !Sketch(t)->contents().windings[1]);
    QCOMPARE(Sketch(t)->accessibleDescription(), QString());
    QVERIFY(Sketch(t)->Layout().window.isEmpty());
}

void WorkingToolTipsTest::faultInWinding2KeepsItsOldToolTipsAndSketchPart()
{
    WindowUnderTest t;
    t.typeEntries(kWorkedExample);
    t.calculate();
    const QStringList winding2Tips = ToolTips(t, {35, 36, 38});
    // The figures of winding 1 and before that the output power changes.
    const QList<int> changed{26, 27, 28, 29, 31, 34, 37};
    const QStringList changedTips = ToolTips(t, changed);
    const std::optional<WindingStack> winding2 = Sketch(t)->contents().windings[1];

    // No output power: everything of winding 1 is worked out, winding 2 stops
    // at its turns per layer.
    t.edit(1)->setText(QStringLiteral("0"));
    t.calculate();
    QCOMPARE(t.texts(ShownBox::Error), QStringList{QStringLiteral("Floating point division by zero.")});

    QCOMPARE(ToolTips(t, {35, 36, 38}), winding2Tips);
    const QStringList newTips = ToolTips(t, changed);
    for (int i = 0; i < newTips.size(); ++i)
        QVERIFY2(newTips[i] != changedTips[i], qPrintable(newTips[i]));
    QCOMPARE(t.label(34)->toolTip(),
             QStringLiteral("m1 = w1 ÷ n1 = 0 ÷ 175,546764899461 = 0\nЦелых слоёв: не определено"));

    const WindowContents& contents = Sketch(t)->contents();
    QVERIFY(contents.windings[1].has_value());
    QCOMPARE(contents.windings[1]->layers, winding2->layers);
    QCOMPARE(contents.windings[1]->buildHeight, winding2->buildHeight);
    QCOMPARE(contents.windings[1]->insulationHeight, winding2->insulationHeight);
    QCOMPARE(contents.windings[0]->layers, 0.0);
    // A winding of no layers cannot be drawn; a sentence says so.
    QCOMPARE(Sketch(t)->accessibleDescription(),
             QStringLiteral("Эскиз не построить: высоты и число слоёв должны быть больше нуля."));
}

OTCALC_UI_TEST_MAIN(WorkingToolTipsTest)
#include "working_tooltips_test.moc"
