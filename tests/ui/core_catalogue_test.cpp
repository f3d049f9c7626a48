// The catalogue's cores in the window: chosen from the list or found for the
// design, filled into the entries of both pages as if typed, named on the page
// of the core and on the winding sheet until an entry they filled changes.

#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "adviser_dialog.h"
#include "catalogue_dialog.h"
#include "core_adviser.h"
#include "core_page.h"
#include "declared_page.h"
#include "results_list.h"
#include "ui_test_support.h"
#include "utf8_text.h"

namespace {

// The entries a core fills, in the order the core lists them: page 1's area,
// bobbin length and wall and window height, then the page of the core's.
const char* const kFilledEntries[] = {
    "Edit4", "Edit7", "Edit8", "Edit10", "TongueWidth", "Stack", "MagneticPathLength"};

// EI-100 at 1,5a, the steel taking its usual 0,95 of the stack: the area is
// 25,4 × 38,1 × 0,95 ÷ 100 = 9,19359 cm².
const QStringList kEi100At15{QStringLiteral("9,194"), QStringLiteral("37,1"), QStringLiteral("1"),
                             QStringLiteral("12,7"),  QStringLiteral("25,4"), QStringLiteral("38,1"),
                             QStringLiteral("141,5")};

// The worked example on page 1 and on the page of the core, the core page's
// steel share given as typed.
void TypeDesign(const WindowUnderTest& t, const QString& stackingFactor)
{
    t.typeEntries(WorkedExample());
    ShowPage(t, kCorePage);
    QStringList core = CoreExample(QStringLiteral(","));
    core[qsizetype(CoreEntry::StackingFactor)] = stackingFactor;
    for (std::size_t i = 0; i < kCorePage.entries.size(); ++i)
        t.control<QLineEdit>(std::string(kCorePage.entries[i].key).c_str())->setText(core[qsizetype(i)]);
}

QStringList FilledTexts(const WindowUnderTest& t)
{
    QStringList texts;
    for (const char* key : kFilledEntries)
        texts.append(t.control<QLineEdit>(key)->text());
    return texts;
}

QTreeWidgetItem* Row(QTreeWidget* list, const QString& name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i);
    qFatal("no row %s", qPrintable(name));
}

template <typename Dialog> Dialog* OpenDialog(const WindowUnderTest& t, const char* action)
{
    t.control<QAction>(action)->trigger();
    auto* dialog = t.window->findChild<Dialog*>();
    if (dialog == nullptr || !dialog->isVisible())
        return nullptr;
    return dialog;
}

// The remark above the figures of the page of the core; empty while hidden.
QString Remark(const WindowUnderTest& t)
{
    const auto* remark = t.window->BuiltPage(kCorePage)->findChild<QLabel*>(QStringLiteral("PageRemark"));
    return remark->isVisible() ? remark->text() : QString();
}

// Every figure the window shows after a calculation: the report and each
// value label of the declared pages.
QStringList Figures(const WindowUnderTest& t)
{
    QStringList figures{t.view()->toPlainText()};
    for (const PageDeclaration* page : DeclaredPages())
        if (DeclaredPage* built = ShowPage(t, *page))
            for (const QLabel* label : built->findChildren<QLabel*>())
                figures.append(label->accessibleName());
    return figures;
}

const QString kEi100Notice = QStringLiteral("Заполнено по сердечнику EI-100, набор 38,1 мм");

} // namespace

class CoreCatalogueTest : public UiTestCase {
    Q_OBJECT

private slots:
    void chosenCoreFillsBothPages_data();
    void chosenCoreFillsBothPages();
    void leftWithoutAChoice();
    void commandsByKeyboard();
    void adviserListsTheCoresThatWork();
    void adviserNeedsItsEntries_data();
    void adviserNeedsItsEntries();
};

void CoreCatalogueTest::chosenCoreFillsBothPages_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter on the row") << "enter";
    QTest::newRow("double click") << "double click";
    QTest::newRow("stack typed, OK") << "typed";
}

void CoreCatalogueTest::chosenCoreFillsBothPages()
{
    QFETCH(QString, how);
    WindowUnderTest t;
    TypeDesign(t, QString());
    auto* dialog = OpenDialog<CatalogueDialog>(t, "CoreFromCatalogue");
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->accessibleName(), QStringLiteral("Сердечник из каталога"));
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Laminations"));
    QTreeWidgetItem* ei100 = Row(list, QStringLiteral("EI-100"));
    QCOMPARE(ei100->data(0, Qt::AccessibleTextRole).toString(),
             QStringLiteral("EI-100: a 25,4 мм, окно 12,7 × 38,1 мм"));
    list->setCurrentItem(ei100);
    auto* usual15 = dialog->findChild<QRadioButton*>(QStringLiteral("Stack2"));
    QCOMPARE(usual15->text(), QStringLiteral("1,5a = 38,1 мм"));
    usual15->setChecked(true);
    if (how == QLatin1String("enter")) {
        QTest::keyClick(list, Qt::Key_Return);
    } else if (how == QLatin1String("double click")) {
        const QPoint at = list->visualItemRect(ei100).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("TypedStack"));
        QTest::keyClicks(typed, QStringLiteral("38,1"));
        QTest::keyClick(typed, Qt::Key_Return);
    }
    QVERIFY(!dialog->isVisible());
    QCOMPARE(FilledTexts(t), kEi100At15);
    QCOMPARE(Remark(t), kEi100Notice);

    // Calculated, the filled entries give what the same texts typed give.
    t.calculate();
    const QStringList filled = Figures(t);
    WindowUnderTest typed;
    TypeDesign(typed, QString());
    for (qsizetype i = 0; i < kEi100At15.size(); ++i)
        typed.control<QLineEdit>(kFilledEntries[i])->setText(kEi100At15[i]);
    typed.calculate();
    QCOMPARE(Figures(typed), filled);
    QCOMPARE(typed.boxes.shown, QList<ShownBox>{});
}

// Escape, "Отмена", and a stack the page would refuse, leave every entry as it was.
void CoreCatalogueTest::leftWithoutAChoice()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral("1"));
    const QStringList before = FilledTexts(t);
    auto* dialog = OpenDialog<CatalogueDialog>(t, "CoreFromCatalogue");
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Laminations"));
    list->setCurrentItem(Row(list, QStringLiteral("EI-150")));
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(FilledTexts(t), before);

    QCOMPARE(OpenDialog<CatalogueDialog>(t, "CoreFromCatalogue"), dialog);
    auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("TypedStack"));
    QTest::keyClicks(typed, QStringLiteral("0,5"));
    QTest::keyClick(typed, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QCOMPARE(typed->toolTip(), QStringLiteral("Толщина набора не принята: должно быть от 1 до 500 мм"));
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Отмена"))
            button->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(FilledTexts(t), before);
    QCOMPARE(Remark(t), QString());
}

// Each command by its key from an entry, and the page's buttons in its Tab
// order after the entries, each pressed by Enter. The core is named until an
// entry it filled is edited.
void CoreCatalogueTest::commandsByKeyboard()
{
    WindowUnderTest t;
    TypeDesign(t, QString());
    DeclaredPage* page = t.window->BuiltPage(kCorePage);
    page->FirstEntry()->setFocus();
    QTest::keyClick(page->FirstEntry(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    auto* dialog = t.window->findChild<CatalogueDialog*>();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("Laminations"));
    list->setCurrentItem(Row(list, QStringLiteral("EI-100")));
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(dialog->focusWidget() != list);
    dialog->findChild<QRadioButton*>(QStringLiteral("Stack2"))->setChecked(true);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    QCOMPARE(FilledTexts(t), kEi100At15);
    QCOMPARE(Remark(t), kEi100Notice);

    // The last entry, then the two commands, then the results list.
    auto* catalogue = t.control<QPushButton>("CoreFromCatalogueButton");
    auto* adviser = t.control<QPushButton>("CoreAdviserButton");
    page->LastEntry()->setFocus();
    QTest::keyClick(page->LastEntry(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), catalogue);
    QTest::keyClick(catalogue, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), adviser);
    QTest::keyClick(adviser, Qt::Key_Tab);
    QVERIFY(qobject_cast<ResultsList*>(QApplication::focusWidget()) != nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    catalogue->setFocus();
    QTest::keyClick(catalogue, Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(Remark(t), kEi100Notice);

    // The sheet names the core while the entries are as it filled them.
    t.calculate();
    const QString pdf = InWorkingDir(QStringLiteral("sheet.pdf"));
    const auto sheetNamesTheCore = [&] {
        t.dialogs.answer = pdf;
        t.control<QAction>("SheetPdf")->trigger();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("EI-100, набор 38,1 мм"));
    };
    QVERIFY(sheetNamesTheCore());
    t.control<QLineEdit>("TongueWidth")->setText(QStringLiteral("25,5"));
    QCOMPARE(Remark(t), QString());
    QVERIFY(!sheetNamesTheCore());
    // Typed back as it was, the entry is the user's now.
    t.control<QLineEdit>("TongueWidth")->setText(QStringLiteral("25,4"));
    QCOMPARE(Remark(t), QString());
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
}

void CoreCatalogueTest::adviserListsTheCoresThatWork()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral("1"));
    auto* dialog = OpenDialog<AdviserDialog>(t, "CoreAdviser");
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->accessibleName(), QStringLiteral("Подбор сердечника"));
    // Worked through every core, and still no report.
    QVERIFY(!QFile::exists(InWorkingDir(QStringLiteral("Результат.txt"))));
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("FittingCores"));
    QVERIFY(list->topLevelItemCount() > 1);
    QTreeWidgetItem* first = list->topLevelItem(0);
    QCOMPARE(first->data(0, Qt::AccessibleTextRole).toString(),
             QStringLiteral("EI-100, набор 31,8 мм: 2773 вит., окно 81 %, fн 12,0 Гц, 1,1 кг"));
    QCOMPARE(first->text(0), QStringLiteral("EI-100, набор 31,8 мм"));
    QCOMPARE(first->text(1), QStringLiteral("2773"));
    QCOMPARE(list->currentItem(), first);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!dialog->isVisible());

    const Lamination& ei100 = *FindLamination("EI-100");
    QStringList expected;
    for (const FilledEntry& entry : FilledEntries(FillOf(ei100, 1.25 * ei100.a, 1), ','))
        expected.append(FromUtf8(entry.text));
    QCOMPARE(FilledTexts(t), expected);
    QCOMPARE(Remark(t), QStringLiteral("Заполнено по сердечнику EI-100, набор 31,8 мм"));
    QVERIFY(!QFile::exists(InWorkingDir(QStringLiteral("Результат.txt"))));

    // Saved, the design opens to the same entries.
    const QString file = InWorkingDir(QStringLiteral("ei100.otcalc"));
    t.dialogs.answer = file;
    t.control<QAction>("SaveAs")->trigger();
    t.control<QAction>("New")->trigger();
    for (const char* key : kFilledEntries)
        t.control<QLineEdit>(key)->clear();
    // The entries cleared since New are asked about; they go unsaved.
    t.boxes.answers = {SaveAnswer::Discard};
    t.control<QAction>("Open")->trigger();
    QCOMPARE(FilledTexts(t), expected);
    QCOMPARE(t.boxes.shown,
             (QList<ShownBox>{{ShownBox::Question, QStringLiteral("Сохранить изменения в новом расчете?")}}));
}

void CoreCatalogueTest::adviserNeedsItsEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("whyNone");
    QTest::newRow("not a number") << 1 << "пять"
                                  << "Для подбора нужно число в поле «Выходная мощность» на странице «Расчет»"
                                  << "";
    QTest::newRow("no core is large enough") << 1 << "5000"
                                             << ""
                                             << "Ни один сердечник каталога не подходит. Самый большой, ";
}

void CoreCatalogueTest::adviserNeedsItsEntries()
{
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(QString, notice);
    QFETCH(QString, whyNone);
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral("1"));
    t.edit(entry)->setText(text);
    auto* dialog = OpenDialog<AdviserDialog>(t, "CoreAdviser");
    QCOMPARE(t.texts(ShownBox::Notice), notice.isEmpty() ? QStringList() : QStringList{notice});
    if (!whyNone.isEmpty()) {
        QVERIFY(dialog != nullptr);
        auto* words = dialog->findChild<QLabel*>(QStringLiteral("WhyNone"));
        QVERIFY2(words->isVisible() && words->text().startsWith(whyNone), qPrintable(words->text()));
        QVERIFY(!dialog->findChild<QTreeWidget*>(QStringLiteral("FittingCores"))->isVisible());
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    }
    QVERIFY(dialog == nullptr || !dialog->isVisible());
    QCOMPARE(t.edit(4)->text(), WorkedExample().at(3));
}

OTCALC_UI_TEST_MAIN(CoreCatalogueTest)
#include "core_catalogue_test.moc"
