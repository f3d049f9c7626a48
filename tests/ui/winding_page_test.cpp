// The page "Намотка": its tab after the core's, its entries empty with the
// values they stand for in grey, the windings as wound from the worked
// example, a refused entry, the results as a list, and its entries in a
// design file, an older file without them included.

#include <QAccessible>
#include <QAction>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "core_page.h"
#include "declared_page.h"
#include "frequency_plot.h"
#include "spoken_words.h"
#include "ui_test_support.h"
#include "utf8_text.h"
#include "winding_page.h"

namespace {

DeclaredPage* Open(const WindowUnderTest& t, const PageDeclaration& page)
{
    DeclaredPage* built = ShowPage(t, page);
    if (built == nullptr)
        qFatal("the page %s was not built when shown", std::string(page.key).c_str());
    return built;
}

QLineEdit* Entry(const WindowUnderTest& t, std::string_view key)
{
    return t.control<QLineEdit>(std::string(key).c_str());
}

// Both pages 1 and of the core typed as the worked example, and calculated;
// the page "Намотка" shown, its entries left as they are.
DeclaredPage* OpenWithTheWorkedExample(const WindowUnderTest& t)
{
    Open(t, kCorePage);
    const QStringList core = CoreExample(t.decimalSymbol);
    for (std::size_t i = 0; i < kCorePage.entries.size(); ++i)
        Entry(t, kCorePage.entries[i].key)->setText(core.value(qsizetype(i)));
    t.typeEntries(WorkedExample(t.decimalSymbol));
    t.calculate();
    return Open(t, kWindingPage);
}

QLabel* ValueLabel(DeclaredPage* page, std::string_view caption)
{
    const QString prefix = FromUtf8(caption);
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->accessibleName() == prefix || label->accessibleName().startsWith(prefix + QStringLiteral(": ")))
            return label;
    qFatal("no value label for %s", qPrintable(prefix));
}

QLabel* Result(DeclaredPage* page, std::string_view key)
{
    return ValueLabel(page, kWindingPage.results[RowIndex(kWindingPage.results, key)].caption);
}

QLabel* Verdict(DeclaredPage* page, std::string_view key)
{
    return ValueLabel(page, kWindingPage.verdicts[RowIndex(kWindingPage.verdicts, key)].caption);
}

// Every result and verdict of the page as shown, in the rows' order.
QStringList Shown(DeclaredPage* page)
{
    QStringList texts;
    for (const ResultRow& row : kWindingPage.results)
        texts.append(ValueLabel(page, row.caption)->text());
    for (const VerdictRow& row : kWindingPage.verdicts)
        texts.append(ValueLabel(page, row.caption)->text());
    return texts;
}

// The page as the core works it from the window's record and both pages' texts.
PageView WindingView(const WindowUnderTest& t)
{
    const DesignEntryTexts texts{
        {std::string(kCorePage.key), t.window->BuiltPage(kCorePage)->EntryTexts()},
        {std::string(kWindingPage.key), t.window->BuiltPage(kWindingPage)->EntryTexts()},
    };
    const std::vector<PageView> views =
        WorkPages(DeclaredPages(), &t.window->Design(), texts, t.window->DecimalSeparator(), false);
    for (std::size_t i = 0; i < views.size(); ++i)
        if (DeclaredPages()[i] == &kWindingPage)
            return views[i];
    qFatal("the page is not in the list of pages");
}

QStringList Texts(const PageView& view)
{
    QStringList texts;
    for (const ShownFigure& figure : view.results)
        texts.append(QString::fromStdString(figure.text));
    for (const ShownFigure& figure : view.verdicts)
        texts.append(QString::fromStdString(figure.text));
    return texts;
}

// A figure written with a decimal comma, in the given symbol.
QString With(QString text, const QString& symbol)
{
    return text.replace(QRegularExpression(QStringLiteral("(\\d),(\\d)")),
                        QStringLiteral("\\1") + symbol + QStringLiteral("\\2"));
}

// The worked example saved before the page "Намотка" was added.
const QByteArray kOlderDesign = R"({
    "format": "otcalc-design",
    "version": 1,
    "decimalSymbol": ",",
    "entries": {
        "OutputPower": "5", "LoadResistance": "8", "AnodeLoadResistance": "5000", "CoreArea": "10",
        "LowestFrequency": "30", "AnodeCurrent": "0,06", "BobbinLength": "50", "BobbinWall": "1,5",
        "LayerInsulation": "0,05", "WindowHeight": "15"
    },
    "core": {
        "TongueWidth": "25", "MagneticPathLength": "150", "Permeability": "1000", "MaxFluxDensity": "1,2",
        "ValveResistance": "1500", "InterWindingInsulation": "0,1", "Interfaces": "1", "GivenGap": ""
    }
}
)";

} // namespace

class WindingPageTest : public UiTestCase {
    Q_OBJECT

private slots:
    void tabAfterTheCoreWithItsDefaultsInGrey_data();
    void tabAfterTheCoreWithItsDefaultsInGrey();
    void woundFromTheWorkedExample_data();
    void woundFromTheWorkedExample();
    void followsItsEntriesAndRefusesOutOfRange();
    void resultsListedOnF6AndAfterTheLastEntry();
    void tapsTakenHeardAndRefused();
    void entriesSavedAndOpenedAgain();
    void olderDesignOpensWithTheDefaults();
    void scrollsWhenTooSmall();
};

void WindingPageTest::tabAfterTheCoreWithItsDefaultsInGrey_data()
{
    AddDecimalSymbolRows();
}

void WindingPageTest::tabAfterTheCoreWithItsDefaultsInGrey()
{
    QFETCH(QString, symbol);
    WindowUnderTest t(symbol);
    QCOMPARE(TabOfPage(t, kWindingPage), TabOfPage(t, kCorePage) + 1);
    QCOMPARE(t.window->BuiltPage(kWindingPage), nullptr);
    DeclaredPage* page = Open(t, kWindingPage);
    QTRY_COMPARE(QApplication::focusWidget(), page->FirstEntry());

    // Each entry is empty and shows in grey the value it is taken as, and a
    // screen reader says that value is used, not offered as an example.
    const struct {
        const char* key;
        QString placeholder;
    } entries[] = {
        {"EnamelGrade", QStringLiteral("2")},
        {"LayFactor", With(QStringLiteral("1,05"), symbol)},
        {"WorkingTemperature", QStringLiteral("70")},
    };
    for (const auto& e : entries) {
        QLineEdit* entry = Entry(t, e.key);
        QCOMPARE(entry->text(), QString());
        QCOMPARE(entry->placeholderText(), e.placeholder);
        const EntryRow& row = kWindingPage.entries[RowIndex(kWindingPage.entries, e.key)];
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(entry);
        QCOMPARE(field->text(QAccessible::Name), FromUtf8(EntryFieldName(row.caption, row.unit)));
        QCOMPARE(field->text(QAccessible::Value), QString());
        QVERIFY2(field->text(QAccessible::Description)
                     .startsWith(QStringLiteral("пусто, используется ") + e.placeholder + QStringLiteral(". ")),
                 qPrintable(field->text(QAccessible::Description)));
    }
    // Before any calculation the page says what it waits for, and shows nothing.
    QCOMPARE(Shown(page),
             QStringList(qsizetype(kWindingPage.results.size() + kWindingPage.verdicts.size()), QString()));
    QVERIFY(!page->findChild<FrequencyPlot*>()->Figures().has_value());
}

void WindingPageTest::woundFromTheWorkedExample_data()
{
    tabAfterTheCoreWithItsDefaultsInGrey_data();
}

void WindingPageTest::woundFromTheWorkedExample()
{
    QFETCH(QString, symbol);
    WindowUnderTest t(symbol);
    DeclaredPage* page = OpenWithTheWorkedExample(t);
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});

    const PageView view = WindingView(t);
    QCOMPARE(Shown(page), Texts(view));
    // A few of them as the builder reads them.
    const struct {
        const char* key;
        const char* text; // written with a comma
    } results[] = {
        {"Wire1", "0,200 мм, в изоляции 0,239 мм"},
        {"Layers1", "14 (13 по 171 + 13 вит.)"},
        {"ColdResistance1", "190 Ом"},
        {"Resistance1", "228 Ом"},
        {"LeakageInductance", "48,0 мГн"},
        {"Capacitance1", "171 пФ"},
        {"HighCutoff", "21,5 кГц"},
    };
    for (const auto& r : results)
        QCOMPARE(Result(page, r.key)->text(), With(QString::fromUtf8(r.text), symbol));
    QLabel* together = Verdict(page, "FitTogether");
    QCOMPARE(together->text(), With(QStringLiteral("Поместятся: 7,30 мм из 15 мм: 49 %"), symbol));
    QCOMPARE(together->toolTip(), QString::fromStdString(view.verdicts.back().toolTip));
    QCOMPARE(together->accessibleName(), QStringLiteral("Обе обмотки: ") + together->text());

    // The frequency response is drawn here, named with both cutoffs.
    auto* plot = page->findChild<FrequencyPlot*>();
    QVERIFY(plot != nullptr && plot->Figures().has_value());
    QCOMPARE(plot->focusPolicy(), Qt::NoFocus);
    QCOMPARE(plot->accessibleName(), QStringLiteral("Частотная характеристика"));
    QCOMPARE(plot->accessibleDescription(), QString::fromStdString(view.responseDescription));
    QVERIFY(plot->accessibleDescription().contains(With(QStringLiteral("21,5 кГц"), symbol)));
}

void WindingPageTest::followsItsEntriesAndRefusesOutOfRange()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);

    // Copper at the bench's temperature is as warm as in use.
    QLineEdit* temperature = Entry(t, "WorkingTemperature");
    temperature->setText(QStringLiteral("20"));
    QCOMPARE(Result(page, "Resistance1")->text(), QStringLiteral("190 Ом"));
    QCOMPARE(Shown(page), Texts(WindingView(t)));

    // A lay factor no winding has is refused with its range, without a box,
    // and the figures that rest on it wait.
    QLineEdit* lay = Entry(t, "LayFactor");
    lay->setText(QStringLiteral("3"));
    const PageView view = WindingView(t);
    const EntryMark& mark = view.entries[RowIndex(kWindingPage.entries, "LayFactor")];
    QVERIFY(mark.refused);
    QCOMPARE(lay->toolTip(), QString::fromStdString(mark.reason));
    QCOMPARE(lay->toolTip(), QStringLiteral("Должно быть от 1,00 до 1,50"));
    QVERIFY(!lay->styleSheet().isEmpty());
    QCOMPARE(Result(page, "Layers1")->text(), QStringLiteral("—"));
    QCOMPARE(Shown(page), Texts(view));
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});

    // Emptied, both are their defaults again.
    lay->clear();
    temperature->clear();
    QVERIFY(lay->styleSheet().isEmpty());
    QCOMPARE(Result(page, "Layers1")->text(), QStringLiteral("14 (13 по 171 + 13 вит.)"));
    QCOMPARE(Result(page, "Resistance1")->text(), QStringLiteral("228 Ом"));
}

void WindingPageTest::resultsListedOnF6AndAfterTheLastEntry()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);
    const std::vector<std::string> rows = PageRows(kWindingPage, WindingView(t));
    QLineEdit* lay = Entry(t, "LayFactor");
    lay->setFocus();
    QTest::keyClick(lay, Qt::Key_F6);
    auto* list = qobject_cast<QListWidget*>(QApplication::focusWidget());
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), qsizetype(rows.size()));
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->text(), QString::fromStdString(rows[std::size_t(i)]));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Провод 1 об-ки: 0,200 мм, в изоляции 0,239 мм"));
    QTest::keyClick(list, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), lay);

    // Tab from the last entry reaches the same list, and Tab again the first entry.
    page->LastEntry()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->LastEntry(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), page->FirstEntry());
}

// The taps: a list of loads and the screen grid's share, each heard by its
// caption and unit, and a list refused in words a screen reader says too.
void WindingPageTest::tapsTakenHeardAndRefused()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);
    const struct {
        const char* key;
        const char* name;
    } entries[] = {
        {"SecondaryTaps", "Отводы вторичной обмотки, Ом"},
        {"ScreenTap", "Отвод экранной сетки, % витков от B+"},
        {"ScreenCurrent", "Ток экранной сетки, мА"},
    };
    for (const auto& e : entries) {
        QLineEdit* entry = Entry(t, e.key);
        QCOMPARE(entry->placeholderText(), QString());
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(entry);
        QCOMPARE(field->text(QAccessible::Name), QString::fromUtf8(e.name));
        QVERIFY2(field->text(QAccessible::Description).startsWith(QStringLiteral("пусто. ")),
                 qPrintable(field->text(QAccessible::Description)));
    }
    QCOMPARE(Result(page, "SecondaryTapTurns")->text(), QStringLiteral("нет"));

    QLineEdit* taps = Entry(t, "SecondaryTaps");
    taps->setText(QStringLiteral("4; 16"));
    Entry(t, "ScreenTap")->setText(QStringLiteral("43"));
    QCOMPARE(Result(page, "SecondaryTapTurns")->text(), QStringLiteral("70 / 98 / 139 вит. от общего (4 / 8 / 16 Ом)"));
    QCOMPARE(Result(page, "SegmentWires2")->text(), QStringLiteral("0,800 / 0,630 / 0,560 мм"));
    QCOMPARE(Result(page, "ScreenTapPlace")->text(),
             QStringLiteral("виток 961 от B+ = виток 1275 от начала (анод у каркаса): слой 8, виток 78"));
    QCOMPARE(Result(page, "ScreenTapPlace")->accessibleName(),
             QStringLiteral("Отвод экранной сетки: ") + Result(page, "ScreenTapPlace")->text());
    QCOMPARE(Shown(page), Texts(WindingView(t)));

    taps->setText(QStringLiteral("4;;8"));
    QCOMPARE(taps->toolTip(), QStringLiteral("Пустое значение между «;»"));
    QVERIFY(!taps->styleSheet().isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(taps)->text(QAccessible::Description), taps->toolTip());
    QCOMPARE(Result(page, "Build2")->text(), QStringLiteral("—"));
    QCOMPARE(Result(page, "Build2")->toolTip(),
             QStringLiteral("Отводы вторичной обмотки не приняты: пустое значение между «;»"));
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
    taps->clear();
    QVERIFY(taps->styleSheet().isEmpty());
    QCOMPARE(Result(page, "Build2")->text(), QStringLiteral("1,53 мм"));
}

void WindingPageTest::entriesSavedAndOpenedAgain()
{
    WindowUnderTest t;
    DeclaredPage* page = OpenWithTheWorkedExample(t);
    Entry(t, "EnamelGrade")->setText(QStringLiteral("1"));
    Entry(t, "LayFactor")->setText(QStringLiteral("1,1"));
    Entry(t, "WorkingTemperature")->setText(QStringLiteral("90"));
    Entry(t, "SecondaryTaps")->setText(QStringLiteral("4; 16"));
    Entry(t, "ScreenTap")->setText(QStringLiteral("43"));
    Entry(t, "ScreenCurrent")->setText(QStringLiteral("6,5"));
    const QStringList figures = Shown(page);
    const auto texts = page->EntryTexts();

    const QString file = InWorkingDir(QStringLiteral("design.otcalc"));
    t.dialogs.answer = file;
    t.control<QAction>("SaveAs")->trigger();
    QVERIFY(Contents(file).contains(R"("winding": {
        "EnamelGrade": "1",
        "LayFactor": "1,1",
        "WorkingTemperature": "90",
        "SecondaryTaps": "4; 16",
        "ScreenTap": "43",
        "ScreenCurrent": "6,5"
    })"));

    t.control<QAction>("New")->trigger();
    for (const EntryRow& row : kWindingPage.entries)
        Entry(t, row.key)->clear();
    // The entries cleared since New are asked about; they go unsaved.
    t.boxes.answers = {SaveAnswer::Discard};
    t.control<QAction>("Open")->trigger();
    QVERIFY(page->EntryTexts() == texts);
    QCOMPARE(Shown(page), figures);
    QCOMPARE(t.boxes.shown,
             (QList<ShownBox>{{ShownBox::Question, QStringLiteral("Сохранить изменения в новом расчете?")}}));
}

void WindingPageTest::olderDesignOpensWithTheDefaults()
{
    WindowUnderTest t;
    DeclaredPage* page = Open(t, kWindingPage);
    // Texts typed before must not outlive the design they were typed for.
    Entry(t, "LayFactor")->setText(QStringLiteral("1,3"));
    const QString file = InWorkingDir(QStringLiteral("older.otcalc"));
    QVERIFY(Put(file, kOlderDesign));
    t.dialogs.answer = file;
    t.boxes.answers = {SaveAnswer::Discard};
    t.control<QAction>("Open")->trigger();
    QCOMPARE(t.boxes.shown,
             (QList<ShownBox>{{ShownBox::Question, QStringLiteral("Сохранить изменения в новом расчете?")}}));

    for (const EntryRow& row : kWindingPage.entries)
        QCOMPARE(Entry(t, row.key)->text(), QString());
    QCOMPARE(Result(page, "Layers1")->text(), QStringLiteral("14 (13 по 171 + 13 вит.)"));
    // The stack worked from the area with the steel's usual share of it, 0,95.
    QCOMPARE(Result(page, "ColdResistance1")->text(), QStringLiteral("195 Ом"));
    QCOMPARE(Result(page, "Resistance1")->text(), QStringLiteral("234 Ом"));
}

// The tallest page, with its plot: on a small window every part of it can
// still be reached.
void WindingPageTest::scrollsWhenTooSmall()
{
    WindowUnderTest t;
    // A run on a small screen at a large scale factor gets a small window of
    // its own; elsewhere the window is made as small.
    if (qEnvironmentVariableIsSet("OTCALC_EXPECT_SMALL_WINDOW"))
        QTRY_VERIFY(t.window->width() <= 512 && t.window->height() <= 350);
    else
        t.window->resize(512, 350);
    DeclaredPage* page = OpenWithTheWorkedExample(t);
    auto* scroll = t.control<QScrollArea>((std::string(kWindingPage.key) + "PageScroll").c_str());
    QCOMPARE(scroll->widget(), page);
    QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
    // Every figure and the plot lie within the scrolled page.
    for (const ResultRow& row : kWindingPage.results)
        QVERIFY(page->rect().contains(ValueLabel(page, row.caption)->geometry()));
    for (const VerdictRow& row : kWindingPage.verdicts)
        QVERIFY(page->rect().contains(ValueLabel(page, row.caption)->geometry()));
    QVERIFY(page->rect().contains(page->findChild<FrequencyPlot*>()->geometry()));
    // Scrolled to the end, Shift+Tab back to the first entry brings it into view.
    QLineEdit* second = Entry(t, kWindingPage.entries[1].key);
    second->setFocus(Qt::TabFocusReason);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QLineEdit* first = page->FirstEntry();
    const auto inView = [&] {
        return scroll->viewport()->rect().contains(
            QRect(first->mapTo(scroll->viewport(), QPoint(0, 0)), first->size()));
    };
    QVERIFY(!inView());
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), first);
    QTRY_VERIFY(inView());
}

OTCALC_UI_TEST_MAIN(WindingPageTest)
#include "winding_page_test.moc"
