// The example page, which the tests add to their list of pages by one line:
// the window makes its tab, works it with the other pages' entries, lists its
// results for a screen reader and saves its entries, knowing nothing of it.

#include <QAccessible>
#include <QListWidget>
#include <QTabWidget>

#include "core_page.h"
#include "declared_page.h"
#include "example_page.h"
#include "spoken_words.h"
#include "ui_test_support.h"
#include "utf8_text.h"

namespace {

// The field's object name is its key in the declaration. Show the page first: BuiltPage gives null
// for a page not yet shown. The temporary string lives until the end of the return statement, long
// enough for the lookup.
QLineEdit* Entry(const WindowUnderTest& t, const PageDeclaration& page, std::size_t row)
{
    return t.control<QLineEdit>(std::string(page.entries[row].key).c_str());
}

// The worked example calculated, its core typed in, and the example's factor.
void FillIn(const WindowUnderTest& t, const QString& factor)
{
    t.typeEntries(WorkedExample());
    t.calculate();
    ShowPage(t, kCorePage);
    const QStringList core = CoreExample(QStringLiteral(","));
    for (std::size_t i = 0; i < kCorePage.entries.size(); ++i)
        Entry(t, kCorePage, i)->setText(core.value(qsizetype(i)));
    // Comes after the core's entries so that the example page is the current one when the caller
    // goes on.
    ShowPage(t, kExamplePage);
    Entry(t, kExamplePage, 0)->setText(factor);
}

// A label with no value is named by its caption alone, one with a value by "caption: value".
// Matching the colon too keeps a caption from finding a longer one that starts alike: "Зазор"
// matches "Зазор: В пределах" but no other word after it. Gives null when nothing matches.
QLabel* ValueLabel(DeclaredPage* page, std::string_view caption)
{
    const QString prefix = FromUtf8(caption);
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->accessibleName() == prefix || label->accessibleName().startsWith(prefix + QStringLiteral(": ")))
            return label;
    return nullptr;
}

} // namespace

class ExamplePageTest : public UiTestCase {
    Q_OBJECT

private slots:
    void tabMadeFromItsDeclaration();
    void workedFromThePageItReads();
    void resultsListedOnF6();
    void savedUnderItsKey();
};

void ExamplePageTest::tabMadeFromItsDeclaration()
{
    WindowUnderTest t;
    const int tab = TabOfPage(t, kExamplePage);
    QVERIFY(tab > TabOfPage(t, kCorePage));
    // The sheet is asked for its name before ShowPage, so the tab must be announced properly while
    // its page is still unbuilt, as the null check below confirms.
    QAccessibleInterface* sheet =
        QAccessible::queryAccessibleInterface(t.control<QTabWidget>("PageControl1")->widget(tab));
    QCOMPARE(sheet->text(QAccessible::Name), FromUtf8(kExamplePage.title));
    QCOMPARE(t.window->BuiltPage(kExamplePage), nullptr);

    DeclaredPage* page = ShowPage(t, kExamplePage);
    QVERIFY(page != nullptr);
    const EntryRow& row = kExamplePage.entries[0];
    QCOMPARE(Entry(t, kExamplePage, 0)->accessibleName(), FromUtf8(EntryFieldName(row.caption, row.unit)));
    // Polled because the focus may arrive in a later turn of the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), Entry(t, kExamplePage, 0));
    QVERIFY(ValueLabel(page, kExamplePage.results[0].caption) != nullptr);
    QVERIFY(ValueLabel(page, kExamplePage.verdicts[0].caption) != nullptr);
}

void ExamplePageTest::workedFromThePageItReads()
{
    WindowUnderTest t;
    FillIn(t, QStringLiteral("2"));
    DeclaredPage* page = t.window->BuiltPage(kExamplePage);
    QLabel* result = ValueLabel(page, kExamplePage.results[0].caption);
    QLabel* verdict = ValueLabel(page, kExamplePage.verdicts[0].caption);
    // The result is the width times the factor: 50,0 with factor 2 means a width of 25, and a
    // width of 30 below gives 60,0.
    QCOMPARE(result->text(), QStringLiteral("50,0 мм"));
    QCOMPARE(verdict->text(), QStringLiteral("В пределах"));

    // An entry of the page it reads, changed there, changes it at once.
    Entry(t, kCorePage, static_cast<std::size_t>(CoreEntry::TongueWidth))->clear();
    // The label was looked up once, before the edits, so the page has to rewrite it in place; a
    // replaced label would leave this pointer stale.
    QCOMPARE(result->text(), QStringLiteral("—"));
    QCOMPARE(result->toolTip(),
             QStringLiteral("Нет данных: на странице «Магнитопровод» не задана ширина среднего стержня"));
    Entry(t, kCorePage, static_cast<std::size_t>(CoreEntry::TongueWidth))->setText(QStringLiteral("30"));
    QCOMPARE(result->text(), QStringLiteral("60,0 мм"));
}

void ExamplePageTest::resultsListedOnF6()
{
    WindowUnderTest t;
    FillIn(t, QStringLiteral("2"));
    QLineEdit* factor = Entry(t, kExamplePage, 0);
    factor->setFocus();
    QTest::keyClick(factor, Qt::Key_F6);
    // The cast gives null if F6 left the focus on anything but a list, and the next check stops
    // the test before the list is used.
    auto* list = qobject_cast<QListWidget*>(QApplication::focusWidget());
    QVERIFY(list != nullptr);
    // Results come first and verdicts after them, each as its caption, a colon and the shown
    // value.
    QCOMPARE(list->item(0)->text(), QStringLiteral("Ширина стержня × k: 50,0 мм"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Зазор: В пределах"));
    QTest::keyClick(list, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), factor);
}

void ExamplePageTest::savedUnderItsKey()
{
    const QString file = InWorkingDir(QStringLiteral("example.otcalc"));
    {
        // The inner scope destroys the first window before the file is read, so what the reopened
        // window shows can come only from the file.
        WindowUnderTest t;
        FillIn(t, QStringLiteral("1,5"));
        t.dialogs.answer = file;
        t.control<QAction>("SaveAs")->trigger();
    }
    // The factor is stored as typed, comma included. The expected fragment runs on to the outer
    // closing brace, so this page's block has to be the last in the file.
    QVERIFY(Contents(file).contains("    \"example\": {\n        \"Factor\": \"1,5\"\n    }\n}\n"));

    WindowUnderTest reopened;
    reopened.dialogs.answer = file;
    reopened.control<QAction>("Open")->trigger();
    ShowPage(reopened, kExamplePage);
    QCOMPARE(Entry(reopened, kExamplePage, 0)->text(), QStringLiteral("1,5"));
    // 1,5 times the width of 25 gives 37,5, so the core page's width must have come back from the
    // file as well as the factor.
    QCOMPARE(ValueLabel(reopened.window->BuiltPage(kExamplePage), kExamplePage.results[0].caption)->text(),
             QStringLiteral("37,5 мм"));
}

OTCALC_UI_TEST_MAIN(ExamplePageTest)
#include "example_page_test.moc"
