#include "spoken_words.h"
#include "ui_test_support.h"
#include "window_sketch.h"
#include "working.h"

namespace {

const QList<int> kValueLabels = ValueLabels();

// What the core words for the row, from the window's own record, and after
// it the key that lists the results.
QString CoreToolTip(const WindowUnderTest& t, const ResultColumnRow& row)
{
    const char separator = t.window->DecimalSeparator();
    const TransformerDesign& d = t.window->Design();
    if (const ShownResult* result = std::get_if<ShownResult>(&row.shows))
        return QString::fromStdString(WithResultsListHint(ResultToolTip(*result, d, separator)));
    return QString::fromStdString(WithResultsListHint(VerdictToolTip(std::get<Winding>(row.shows), d, separator)));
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
    AddDecimalSymbolRows();
}

void WorkingToolTipsTest::workedExample()
{
    QFETCH(QString, symbol);
    WindowUnderTest t(symbol);
    t.typeEntries(WorkedExample(symbol));
    t.calculate();
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});

    // Each label carries the core's working of its own row, in the window's symbol.
    for (const ResultColumnRow& row : kResultColumn) {
        const QString tip = t.label(row.value)->toolTip();
        QCOMPARE(tip, CoreToolTip(t, row));
        if (std::holds_alternative<ShownResult>(row.shows)) {
            const QString firstLine = tip.section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(firstLine.endsWith(QStringLiteral(" = ") + t.label(row.value)->text()), qPrintable(firstLine));
        }
    }
}

void WorkingToolTipsTest::nothingBeforeTheFirstCalculationAndNothingAfterNewCalculation()
{
    WindowUnderTest t;
    // Only the key that lists the results, which holds at any time.
    const QStringList none(kValueLabels.size(), QString::fromStdString(ResultsListHint()));
    QCOMPARE(ToolTips(t, kValueLabels), none);
    QVERIFY(Sketch(t)->Figures().Empty());

    t.typeEntries(WorkedExample());
    t.calculate();
    QVERIFY(!ToolTips(t, kValueLabels).contains(none.front()));
    QVERIFY(Sketch(t)->Figures().windings[Winding::Second].has_value());

    t.window->NewClick();
    QCOMPARE(ToolTips(t, kValueLabels), none);
    QVERIFY(Sketch(t)->Figures().Empty());
    QCOMPARE(Sketch(t)->accessibleDescription(), QString());
    QVERIFY(Sketch(t)->Layout().window.isEmpty());
}

void WorkingToolTipsTest::faultInWinding2KeepsItsOldToolTipsAndSketchPart()
{
    WindowUnderTest t;
    t.typeEntries(WorkedExample());
    t.calculate();
    const QStringList winding2Tips = ToolTips(t, {35, 36, 38});
    // The figures of winding 1 and before that the output power changes.
    const QList<int> changed{26, 27, 28, 29, 31, 34, 37};
    const QStringList changedTips = ToolTips(t, changed);
    const std::optional<SketchWinding> winding2 = Sketch(t)->Figures().windings[Winding::Second];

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
             QStringLiteral("m1 = w1 ÷ n1 = 0 ÷ 175,546764899461 = 0\nЦелых слоёв: не определено\n")
                 + QString::fromStdString(ResultsListHint()));

    const SketchFigures& figures = Sketch(t)->Figures();
    QVERIFY(figures.windings[Winding::Second].has_value());
    QCOMPARE(figures.windings[Winding::Second]->stack.layers, winding2->stack.layers);
    QCOMPARE(figures.windings[Winding::Second]->stack.buildHeight, winding2->stack.buildHeight);
    QCOMPARE(figures.windings[Winding::Second]->stack.insulationHeight, winding2->stack.insulationHeight);
    QCOMPARE(figures.windings[Winding::First]->stack.layers, 0.0);
    // A winding of no layers cannot be drawn; a sentence says so.
    QCOMPARE(Sketch(t)->accessibleDescription(),
             QStringLiteral("Эскиз не построить: высоты и число слоёв должны быть больше нуля."));
}

OTCALC_UI_TEST_MAIN(WorkingToolTipsTest)
#include "working_tooltips_test.moc"
