#include <QAccessible>
#include <QListWidget>
#include <QTabWidget>

#include "spoken_notice.h"
#include "spoken_words.h"

#include "ui_test_support.h"

namespace {

// What a screen reader is told a control is called.
QString AnnouncedName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

QStringList ResultNames(const WindowUnderTest& t)
{
    QStringList names;
    for (const ResultColumnRow& row : kResultColumn)
        names.append(AnnouncedName(t.label(row.value)));
    return names;
}

// Each row's caption, then what its value label shows, when it shows anything.
QStringList CaptionedTexts(const QStringList& shown)
{
    QStringList names;
    for (std::size_t i = 0; i < std::size(kResultColumn); ++i) {
        const QString caption = QString::fromUtf8(kResultColumn[i].caption);
        const QString& text = shown[qsizetype(i)];
        names.append(text.isEmpty() ? caption : caption + QStringLiteral(": ") + text);
    }
    return names;
}

} // namespace

class AccessibilityTest : public UiTestCase {
    Q_OBJECT

private slots:
    void entriesAreNamedByTheirCaptionsAndUnits();
    void entryReadWholeAndEmptyAsEmpty();
    void reportViewSaysWhatItHolds();
    void resultNamesFollowTheirTexts();
    void summarySaidOnlyAfterACompleteCalculation();
    void resultsListedOnF6OutsideTheTabOrder();
    void pagesNamedByTheirTabs();
};

void AccessibilityTest::entriesAreNamedByTheirCaptionsAndUnits()
{
    WindowUnderTest t;
    const QStringList captions{
        QStringLiteral("Выходная мощность"),       QStringLiteral("Соп-ие нагрузки"),
        QStringLiteral("Соп-ие анодной нагрузки"), QStringLiteral("Площадь сердечника"),
        QStringLiteral("Низшая рабочая частота"),  QStringLiteral("Ток анодный"),
        QStringLiteral("Длина каркаса "),          QStringLiteral("Тол-на мат-ла кар-са"),
        QStringLiteral("Толщ. из-ля меж. слоями"), QStringLiteral("Высота окна"),
    };
    const QStringList units{
        QStringLiteral("Вт"), QStringLiteral("оМ"), QStringLiteral("оМ"), QStringLiteral("кв. см"),
        QStringLiteral("Гц"), QStringLiteral("А"),  QStringLiteral("мм"), QStringLiteral("мм"),
        QStringLiteral("мм"), QStringLiteral("мм"),
    };
    for (int row = 1; row <= 10; ++row) {
        QCOMPARE(AnnouncedName(t.edit(row)), captions[row - 1].trimmed() + QStringLiteral(", ") + units[row - 1]);
        // The caption stays the field's label for the eye, but no longer
        // stands in for its name.
        QCOMPARE(t.label(row)->text(), captions[row - 1]);
        QCOMPARE(t.label(row)->buddy(), t.edit(row));
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(t.edit(row));
        QVERIFY(field->relations(QAccessible::Label).isEmpty());
    }
    // The name does not hide what was typed.
    t.edit(1)->setText(QStringLiteral("5"));
    QCOMPARE(QAccessible::queryAccessibleInterface(t.edit(1))->text(QAccessible::Value), QStringLiteral("5"));
}

void AccessibilityTest::entryReadWholeAndEmptyAsEmpty()
{
    WindowUnderTest t;
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(t.edit(7));
    QAccessibleTextInterface* text = field->textInterface();
    QVERIFY(text != nullptr && field->editableTextInterface() != nullptr);
    // Then what the entry means, as its tooltip says.
    const QString hint = t.edit(7)->toolTip();
    QCOMPARE(field->text(QAccessible::Description), QStringLiteral("пусто. ") + hint);
    QCOMPARE(text->characterCount(), 0);

    // A screen reader splits the text where its attributes change: one run
    // over the whole text, from any offset in it, keeps the last character.
    t.edit(7)->setFocus(Qt::TabFocusReason);
    for (const QString& value : {QStringLiteral("50"), QStringLiteral("1,5"), QStringLiteral("0,05")}) {
        t.edit(7)->setText(value);
        t.edit(7)->selectAll();
        for (int offset = 0; offset < value.size(); ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(text->text(start, end), value);
        }
        int start = -1;
        int end = -1;
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), value);
        QCOMPARE(field->text(QAccessible::Description), t.edit(7)->toolTip());
    }

    // A refused empty field says it is empty, then why it was refused, then
    // what it means.
    t.edit(7)->clear();
    t.calculate();
    QCOMPARE(field->text(QAccessible::Description),
             QStringLiteral("пусто. Не принято: в расчете использовано прежнее значение 0\n") + hint);

    // On the page of the core an empty field offers its example after saying
    // it is empty; its value is empty, not the example it shows in grey.
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(2);
    QAccessibleInterface* permeability =
        QAccessible::queryAccessibleInterface(t.window->findChild<QLineEdit*>(QStringLiteral("Permeability")));
    QCOMPARE(permeability->text(QAccessible::Name), QStringLiteral("Проницаемость приращения μΔ"));
    QCOMPARE(permeability->text(QAccessible::Value), QString());
    QCOMPARE(permeability->textInterface()->text(0, -1), QString());
    QVERIFY(permeability->text(QAccessible::Description).startsWith(QStringLiteral("пусто, например 1000. ")));
}

void AccessibilityTest::reportViewSaysWhatItHolds()
{
    WindowUnderTest t;
    QCOMPARE(AnnouncedName(t.view()), QStringLiteral("Отчет о расчете трансформатора"));
}

void AccessibilityTest::resultNamesFollowTheirTexts()
{
    WindowUnderTest t;
    const QStringList nothingShown(qsizetype(std::size(kResultColumn)));
    QCOMPARE(ResultNames(t), CaptionedTexts(nothingShown));

    t.typeEntries(WorkedExample());
    t.calculate();
    QStringList shown;
    for (const ResultColumnRow& row : kResultColumn)
        shown.append(t.label(row.value)->text());
    QCOMPARE(shown.first(), QStringLiteral("0,044"));
    QCOMPARE(shown.last(), QStringLiteral("Поместится"));
    QCOMPARE(ResultNames(t), CaptionedTexts(shown));

    // A bobbin of 7 mm stops the run part-way, after one more label has
    // changed: each name still matches what its label shows.
    t.edit(7)->setText(QStringLiteral("7"));
    t.calculate();
    QCOMPARE(t.texts(ShownBox::Error).size(), 1);
    shown[7] = QStringLiteral("0");
    QCOMPARE(ResultNames(t), CaptionedTexts(shown));

    t.control<QAction>("New")->trigger();
    QCOMPARE(ResultNames(t), CaptionedTexts(nothingShown));
    // The captions and units keep their own texts as names; a result's
    // caption, which its value's name already says, is not read again when
    // the screen is reviewed.
    QCOMPARE(AnnouncedName(t.label(11)), QStringLiteral("Коэфф. тран."));
    QVERIFY(QAccessible::queryAccessibleInterface(t.label(11))->state().invisible);
    QCOMPARE(AnnouncedName(t.label(39)), QStringLiteral("Вт"));
    QVERIFY(!QAccessible::queryAccessibleInterface(t.label(39))->state().invisible);
}

void AccessibilityTest::summarySaidOnlyAfterACompleteCalculation()
{
    WindowUnderTest t;
    auto* notice = t.window->findChild<SpokenNotice*>();
    QVERIFY(notice != nullptr && notice->isHidden());
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);

    t.typeEntries(WorkedExample());
    t.calculate();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->Text(), QStringLiteral("Рассчитано. Витков 1 об-ки 2236, 2 об-ки 98. Для 1 об-ки: Поместится. "
                                            "Для 2 об-ки: Поместится. Для обеих об-ок: Поместятся."));
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), notice->Text());
    QCOMPARE(QApplication::focusWidget(), t.control<QWidget>("Button1"));

    // A run stopped by a fault is told by its box alone.
    notice->hide();
    t.edit(7)->setText(QStringLiteral("7"));
    t.calculate();
    QCOMPARE(t.texts(ShownBox::Error).size(), 1);
    QVERIFY(notice->isHidden());
}

void AccessibilityTest::resultsListedOnF6OutsideTheTabOrder()
{
    WindowUnderTest t;
    auto* button = t.control<QPushButton>("Button1");
    QCOMPARE(button->toolTip(), QString::fromStdString(ResultsListHint()));
    t.typeEntries(WorkedExample());
    t.calculate();
    QVERIFY(t.label(25)->toolTip().endsWith(QString::fromStdString(ResultsListHint())));

    QTest::keyClick(button, Qt::Key_F6);
    auto* list = qobject_cast<QListWidget*>(QApplication::focusWidget());
    QVERIFY(list != nullptr);
    QCOMPARE(list->accessibleName(), QStringLiteral("Результаты"));
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    QStringList shown;
    for (const ResultColumnRow& row : kResultColumn)
        shown.append(t.label(row.value)->text());
    QCOMPARE(rows.mid(0, qsizetype(std::size(kResultColumn))), CaptionedTexts(shown));
    QCOMPARE(rows.last(), QStringLiteral("Для обеих об-ок: Поместятся"));
    // The list is no stop of the page's Tab order, and Escape goes back.
    QCOMPARE(list->focusPolicy(), Qt::ClickFocus);
    QTest::keyClick(list, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(list->isHidden());
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), t.edit(1));
}

void AccessibilityTest::pagesNamedByTheirTabs()
{
    WindowUnderTest t;
    auto* pages = t.control<QTabWidget>("PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(pages->widget(i));
        QCOMPARE(page->role(), QAccessible::PageTab);
        QCOMPARE(page->text(QAccessible::Name), pages->tabText(i));
    }
}

OTCALC_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
