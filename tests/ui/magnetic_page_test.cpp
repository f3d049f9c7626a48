/*
 * Tests the page of the core: when it is built, how it follows its own entries and the calculation
 * of page 1, and how it words refusals, verdicts and notices. The helpers open the page, type its
 * entries by key and collect its value labels in the order results, then verdicts. CoreView runs
 * the page's own Work on the window's record and the typed texts, and tests compare the labels
 * with that as a whole. Literal figures are then checked for a few rows, since a fault in Work
 * would show alike on both sides. The page must be opened before its entries are typed.
 */
#include <QAccessible>
#include <QTabWidget>

#include "core_page.h"
#include "declared_page.h"
#include "spoken_words.h"
#include "ui_test_support.h"
#include "verdict_colour.h"

namespace {

// The core of the worked example: E-I laminations with a 25 mm tongue, a
// 1500 Ω valve, one interface between the windings.
QStringList CoreOfTheWorkedExample(const QString& symbol)
{
    // The order is that of kCorePage.entries, because TypeCore pairs the two by index. The digit
    // after the decimal symbol is appended separately: written straight behind %1, a 2 would make
    // the place marker %12. With a comma the fourth text becomes "1,2".
    return {QStringLiteral("25"),   QStringLiteral("150"),
            QStringLiteral("1000"), QStringLiteral("1%1").arg(symbol) + QLatin1Char('2'),
            QStringLiteral("1500"), QStringLiteral("0%1").arg(symbol) + QLatin1Char('1'),
            QStringLiteral("1")};
}

DeclaredPage* OpenPage(const WindowUnderTest& t)
{
    // Making the tab current is what builds the page; before that BuiltPage gives null.
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(2);
    DeclaredPage* page = t.window->BuiltPage(kCorePage);
    if (page == nullptr)
        qFatal("the page of the core was not built when shown");
    return page;
}

QLineEdit* EntryOfCore(const WindowUnderTest& t, const char* key)
{
    return t.control<QLineEdit>(key);
}

void TypeCore(const WindowUnderTest& t, const QStringList& texts)
{
    for (std::size_t i = 0; i < kCorePage.entries.size(); ++i) {
        // The key is copied into a named string so that the pointer passed on stays valid for the
        // lookup.
        const std::string key(kCorePage.entries[i].key);
        // value() gives an empty string past the end of the list, so an entry without a text here,
        // such as GivenGap, is emptied.
        EntryOfCore(t, key.c_str())->setText(texts.value(qsizetype(i)));
    }
}

// The page shown, its entries and page 1's typed as the worked example, and calculated.
DeclaredPage* OpenWithTheWorkedExample(const WindowUnderTest& t)
{
    // Comes first because the fields that TypeCore looks up exist once the page is built.
    DeclaredPage* page = OpenPage(t);
    TypeCore(t, CoreOfTheWorkedExample(QStringLiteral(",")));
    t.typeEntries(WorkedExample());
    t.calculate();
    return page;
}

// The value labels of the page in order, results then verdicts, each found by
// its announced name's caption.
QList<QLabel*> ValueLabelsOf(DeclaredPage* page)
{
    QList<QLabel*> labels;
    // A label is named by its caption alone while empty and by "caption: value" once filled, so
    // both forms are accepted and the lookup works before and after a calculation. The colon keeps
    // a caption from matching a longer one that begins with it. A missing label ends the program,
    // so the list never has a gap that would shift the indices At returns.
    const auto captioned = [&](std::string_view caption) {
        const QString prefix = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->accessibleName() == prefix || label->accessibleName().startsWith(prefix + QStringLiteral(": ")))
                return label;
        qFatal("no value label for %s", qPrintable(prefix));
    };
    for (const ResultRow& row : kCorePage.results)
        labels.append(captioned(row.caption));
    for (const VerdictRow& row : kCorePage.verdicts)
        labels.append(captioned(row.caption));
    return labels;
}

// A row's place among ValueLabelsOf's.
qsizetype At(CoreResult result)
{
    // Relies on the enumerators standing in the same order as the rows of kCorePage.results.
    return static_cast<qsizetype>(result);
}

qsizetype At(CoreVerdict verdict)
{
    // Verdict labels follow the results, so the first verdict's index equals the number of
    // results.
    return static_cast<qsizetype>(kCorePage.results.size()) + static_cast<qsizetype>(verdict);
}

qsizetype RowCount()
{
    return static_cast<qsizetype>(kCorePage.results.size() + kCorePage.verdicts.size());
}

QStringList Texts(const QList<QLabel*>& labels)
{
    QStringList texts;
    for (const QLabel* label : labels)
        texts.append(label->text());
    return texts;
}

// What the core words from the window's record and the page's entries.
PageView CoreView(const WindowUnderTest& t, DeclaredPage* page, bool complete = true)
{
    // Reads the texts and the record as they are at the call, so a test has to call it again after
    // each edit to get the new expectation.
    return kCorePage.Work(complete ? &t.window->Design() : nullptr, page->EntryTexts(), t.window->DecimalSeparator());
}

// Joins results and verdicts in the order of ValueLabelsOf, so the two lists can be compared
// directly.
QStringList ViewTexts(const PageView& view)
{
    QStringList texts;
    for (const ShownFigure& figure : view.results)
        texts.append(QString::fromStdString(figure.text));
    for (const ShownFigure& figure : view.verdicts)
        texts.append(QString::fromStdString(figure.text));
    return texts;
}

// Finds a notice by the start of its text and gives null if no label has it. A hidden label is
// found too, which is why callers check for null and visibility together.
QLabel* NoticeOf(DeclaredPage* page, const QString& start = QStringLiteral("Сначала"))
{
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text().startsWith(start))
            return label;
    return nullptr;
}

QColor Background(const QLabel* label)
{
    return label->palette().color(label->backgroundRole());
}

} // namespace

class MagneticPageTest : public UiTestCase {
    Q_OBJECT

private slots:
    void builtOnlyWhenFirstShown();
    void filledAfterCalculate_data();
    void filledAfterCalculate();
    void followsItsEntriesLive();
    void refusedEntryMarkedWithoutABox();
    void waitsForACompleteCalculation();
    void newCalculationKeepsTheEntries();
    void givenGapIsAnalysed();
    void changedFirstPageIsToldAboveTheFigures();
};

void MagneticPageTest::builtOnlyWhenFirstShown()
{
    WindowUnderTest t;
    QCOMPARE(t.window->BuiltPage(kCorePage), nullptr);
    QCOMPARE(t.control<QTabWidget>("PageControl1")->tabText(2), QStringLiteral("Магнитопровод"));
    // Back from page 1 wraps round to the last page, which leaves this one unbuilt.
    t.edit(3)->setFocus();
    QTest::keyClick(t.edit(3), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    // Index 3 is the last page and 2 the page of the core, so passing from the first page straight
    // to the last must not build the one in between.
    QCOMPARE(t.control<QTabWidget>("PageControl1")->currentIndex(), 3);
    QCOMPARE(t.window->BuiltPage(kCorePage), nullptr);
    // The next key goes to whatever has the focus, so the test must first wait until the last
    // page's own field has it.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EnamelGrade"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t.control<QTabWidget>("PageControl1")->currentIndex(), 2);
    QVERIFY(t.window->BuiltPage(kCorePage) != nullptr);
    // The focus lands once the page is shown, a turn of the event loop later.
    QTRY_COMPARE(QApplication::focusWidget(), t.window->BuiltPage(kCorePage)->FirstEntry());
    // Enter walks the page's entries as it walks page 1's.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("MagneticPathLength"));
}

void MagneticPageTest::filledAfterCalculate_data()
{
    AddDecimalSymbolRows();
}

void MagneticPageTest::filledAfterCalculate()
{
    QFETCH(QString, symbol);
    WindowUnderTest t(symbol);
    DeclaredPage* page = OpenPage(t);
    TypeCore(t, CoreOfTheWorkedExample(symbol));
    t.typeEntries(WorkedExample(symbol));
    t.calculate();
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});

    const QList<QLabel*> labels = ValueLabelsOf(page);
    const PageView view = CoreView(t, page);
    // Compares all rows at once with what Work words for this decimal symbol; the literals below
    // pin down the figures themselves.
    QCOMPARE(Texts(labels), ViewTexts(view));
    // A few of them as the builder reads them.
    const QString gap = QStringLiteral("0") + symbol + QStringLiteral("281 мм");
    QCOMPARE(labels[At(CoreResult::Gap)]->text(), gap);
    QCOMPARE(labels[At(CoreResult::Inductance1)]->text(), QStringLiteral("15") + symbol + QStringLiteral("6 Гн"));
    QCOMPARE(labels[At(CoreVerdict::Core)]->text(), QStringLiteral("Не насыщается"));
    QCOMPARE(labels[At(CoreVerdict::Inductance)]->text(), QStringLiteral("Достаточна"));
    QCOMPARE(labels[At(CoreResult::Gap)]->toolTip(),
             QString::fromStdString(view.results[RowIndex(kCorePage.results, "Gap")].toolTip));
    QCOMPARE(labels[At(CoreResult::Gap)]->accessibleName(), QStringLiteral("Немагнитный зазор: ") + gap);
    // The notice may be missing or merely hidden; both count as gone.
    QVERIFY(!NoticeOf(page) || !NoticeOf(page)->isVisible());

    // Each entry is announced by its caption and unit.
    for (const EntryRow& row : kCorePage.entries) {
        const std::string key(row.key);
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(EntryOfCore(t, key.c_str()));
        QCOMPARE(entry->text(QAccessible::Name), QString::fromStdString(EntryFieldName(row.caption, row.unit)));
    }
}

void MagneticPageTest::followsItsEntriesLive()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);

    // A steel that answers the audio swing less gives less inductance.
    EntryOfCore(t, "Permeability")->setText(QStringLiteral("500"));
    // The same label pointers serve for the rest of the test, so the page must update its labels
    // in place. No calculation is started here: each edit alone has to refresh them.
    const QList<QLabel*> labels = ValueLabelsOf(page);
    QCOMPARE(Texts(labels), ViewTexts(CoreView(t, page)));
    QCOMPARE(labels[At(CoreResult::Inductance1)]->text(), QStringLiteral("11,4 Гн"));

    // A limit below any steel's is refused, and the gap waits for it.
    EntryOfCore(t, "MaxFluxDensity")->setText(QStringLiteral("0,5"));
    // Refused with 0,5, the limit leaves dashes in the rows that depend on it. Setting it back to
    // 1,2 below must give the same gap as before, 0,281, so the refusal leaves nothing behind.
    QCOMPARE(Texts(labels), ViewTexts(CoreView(t, page)));
    QCOMPARE(labels[At(CoreResult::Gap)]->text(), QStringLiteral("—"));
    QCOMPARE(labels[At(CoreVerdict::Core)]->text(), QStringLiteral("—"));

    EntryOfCore(t, "MaxFluxDensity")->setText(QStringLiteral("1,2"));
    QCOMPARE(labels[At(CoreVerdict::Core)]->text(), QStringLiteral("Не насыщается"));
    QCOMPARE(labels[At(CoreResult::Gap)]->text(), QStringLiteral("0,281 мм"));
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
}

void MagneticPageTest::refusedEntryMarkedWithoutABox()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);

    QLineEdit* permeability = EntryOfCore(t, "Permeability");
    // The field holds "1000", so the letter makes it "1000x", which is no number.
    QTest::keyClicks(permeability, QStringLiteral("x"));
    const PageView view = CoreView(t, page);
    // Confirms that Work itself refuses the entry before the field is compared with the reason it
    // gives.
    QVERIFY(view.entries[RowIndex(kCorePage.entries, "Permeability")].refused);
    QCOMPARE(permeability->toolTip(),
             QString::fromStdString(view.entries[RowIndex(kCorePage.entries, "Permeability")].reason));
    QVERIFY(!permeability->styleSheet().isEmpty());
    QCOMPARE(ValueLabelsOf(page)[At(CoreResult::Inductance1)]->text(), QStringLiteral("—"));
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});

    // An empty entry is not marked; its figures still wait for it.
    permeability->clear();
    QVERIFY(permeability->styleSheet().isEmpty());
    QCOMPARE(ValueLabelsOf(page)[At(CoreResult::Inductance1)]->text(), QStringLiteral("—"));
    // Out of its range, it says which range.
    permeability->setText(QStringLiteral("5"));
    QCOMPARE(permeability->toolTip(), QStringLiteral("Должно быть от 10 до 100 000"));
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
}

void MagneticPageTest::waitsForACompleteCalculation()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenPage(t);
    TypeCore(t, CoreOfTheWorkedExample(QStringLiteral(",")));
    // As many empty strings as there are rows. Without a complete calculation the labels are
    // blank, unlike the dash that stands for a figure waiting for an entry.
    const QStringList nothing(RowCount(), QString());
    QCOMPARE(Texts(ValueLabelsOf(page)), nothing);
    // isVisibleTo(page) asks whether the notice would show if the page did, so the answer does not
    // depend on which tab is current.
    QVERIFY(NoticeOf(page) != nullptr && NoticeOf(page)->isVisibleTo(page));

    t.typeEntries(WorkedExample());
    t.calculate();
    QVERIFY(!NoticeOf(page) || !NoticeOf(page)->isVisibleTo(page));

    // A calculation that stops on its fault leaves a record the page must not use.
    t.edit(7)->setText(QStringLiteral("7"));
    t.calculate();
    QCOMPARE(t.texts(ShownBox::Error), QStringList{QStringLiteral("Floating point division by zero.")});
    QCOMPARE(Texts(ValueLabelsOf(page)), nothing);
    QVERIFY(NoticeOf(page) != nullptr && NoticeOf(page)->isVisibleTo(page));
}

void MagneticPageTest::newCalculationKeepsTheEntries()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);
    // Taken before the new calculation, to compare with the entries after it.
    const auto entries = page->EntryTexts();

    t.window->NewClick();
    // The figures go blank while the page's entries stay, since they belong to this page and not
    // to the calculation.
    QCOMPARE(Texts(ValueLabelsOf(page)), QStringList(RowCount(), QString()));
    QVERIFY(page->EntryTexts() == entries);
    QVERIFY(NoticeOf(page) != nullptr && NoticeOf(page)->isVisibleTo(page));
}

void MagneticPageTest::givenGapIsAnalysed()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);
    const QList<QLabel*> labels = ValueLabelsOf(page);
    QLineEdit* given = EntryOfCore(t, "GivenGap");
    QCOMPARE(given->text(), QString());
    // This entry may be left empty with a meaning of its own, and it shows no sample value;
    // Permeability below does show one.
    QCOMPARE(given->placeholderText(), QString());
    QVERIFY(given->toolTip().contains(QStringLiteral("оставьте пустым")));
    QCOMPARE(EntryOfCore(t, "Permeability")->placeholderText(), QStringLiteral("1000"));

    // A core gapped too little saturates.
    QTest::keyClicks(given, QStringLiteral("0,1"));
    QCOMPARE(Texts(labels), ViewTexts(CoreView(t, page)));
    QCOMPARE(labels[At(CoreResult::Gap)]->text(), QStringLiteral("0,1 мм"));
    QVERIFY(labels[At(CoreResult::Gap)]->toolTip().contains(QStringLiteral("Нужен зазор не меньше")));
    QCOMPARE(labels[At(CoreResult::DcFlux)]->text(), QStringLiteral("1,76 Тл"));
    // The steady part of 1,76 is already above the limit of 1,2 typed in; the alternating part
    // brings the sum to 2,29, and the verdict quotes that sum.
    QCOMPARE(labels[At(CoreVerdict::Core)]->text(), QStringLiteral("Насыщается: B= + B~ = 2,29 Тл > Bmax"));
    QCOMPARE(Background(labels[At(CoreVerdict::Core)]), QColor(kNoFitRed));

    // A gap past a tenth of the tongue: amber, a larger core would do better.
    given->setText(QStringLiteral("3"));
    QCOMPARE(labels[At(CoreVerdict::Core)]->text(),
             QStringLiteral("Зазор велик: расчет приблизителен, возьмите сердечник больше"));
    QCOMPARE(Background(labels[At(CoreVerdict::Core)]), QColor(kApproximateAmber));

    // Emptied, the page sizes the gap again.
    given->clear();
    QCOMPARE(labels[At(CoreResult::Gap)]->text(), QStringLiteral("0,281 мм"));
    QCOMPARE(labels[At(CoreVerdict::Core)]->text(), QStringLiteral("Не насыщается"));
    // Both warning colours are ruled out, so the amber of the previous step must not linger.
    QVERIFY(Background(labels[At(CoreVerdict::Core)]) != QColor(kNoFitRed)
            && Background(labels[At(CoreVerdict::Core)]) != QColor(kApproximateAmber));
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
}

void MagneticPageTest::changedFirstPageIsToldAboveTheFigures()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);
    const QString changed = QStringLiteral("Данные на странице «Расчет» изменены: нажмите «Рассчитать»");
    // A copy of the texts, so later changes to the labels can't alter what they are compared with.
    const QStringList figures = Texts(ValueLabelsOf(page));
    QVERIFY(!NoticeOf(page, changed));

    t.edit(1)->setText(QStringLiteral("6"));
    QVERIFY(NoticeOf(page, changed) != nullptr && NoticeOf(page, changed)->isVisibleTo(page));
    // The old figures stay on show beside the notice until the user calculates again.
    QCOMPARE(Texts(ValueLabelsOf(page)), figures);

    // Typed back as calculated, nothing has changed.
    t.edit(1)->setText(QStringLiteral("5"));
    QVERIFY(!NoticeOf(page, changed) || !NoticeOf(page, changed)->isVisibleTo(page));

    t.edit(1)->setText(QStringLiteral("6"));
    t.calculate();
    QVERIFY(!NoticeOf(page, changed) || !NoticeOf(page, changed)->isVisibleTo(page));
    // With 6 in field 1 the new calculation must change at least one row, which proves that the
    // page took the new record and did not just drop the notice.
    QVERIFY(Texts(ValueLabelsOf(page)) != figures);
}

OTCALC_UI_TEST_MAIN(MagneticPageTest)
#include "magnetic_page_test.moc"
