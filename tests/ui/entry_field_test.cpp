/*
 * Sends synthetic key presses and clicks to the entry fields of page 1 and checks where the focus
 * lands, what is selected, what text is left and what the tooltips say. The tests of keys and
 * mouse fill the fields with known texts, focus one field and then act, so a stray edit shows in
 * the text. A slot ending in _data supplies the rows for the slot of the same name, which builds a
 * new window for each row. The tooltip test instead types the worked example with one bad entry
 * and calculates.
 */
#include <QMenu>
#include <QMenuBar>

#include "ui_test_support.h"

namespace {

// The number in the text tells the fields apart: field 2 holds "x2", so a comparison also proves
// which field was reached.
void FillEntries(const WindowUnderTest& t)
{
    for (int number = 1; number <= 10; ++number)
        t.edit(number)->setText(QStringLiteral("x%1").arg(number));
}

} // namespace

class EntryFieldTest : public UiTestCase {
    Q_OBJECT

private slots:
    void keyboardSelectsAllAfterTheFocusMove_data();
    void keyboardSelectsAllAfterTheFocusMove();
    void keyTypedRightBehindTabReplacesText();
    void mouseSelectsNothing();
    void altWithALetterNeverTypes_data();
    void altWithALetterNeverTypes();
    void fieldsSayWhatTheyMean();
};

void EntryFieldTest::keyboardSelectsAllAfterTheFocusMove_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");

    // Keys and modifiers travel as int and are cast back to the Qt types in the test. The backward
    // row starts at field 3, so all three rows must end on field 2.
    QTest::newRow("Tab") << 1 << int(Qt::Key_Tab) << int(Qt::NoModifier) << 2;
    QTest::newRow("Shift+Tab") << 3 << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << 2;
    QTest::newRow("Enter") << 1 << int(Qt::Key_Return) << int(Qt::NoModifier) << 2;
}

void EntryFieldTest::keyboardSelectsAllAfterTheFocusMove()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);

    WindowUnderTest t;
    FillEntries(t);
    t.edit(from)->setFocus();

    QTest::keyClick(t.edit(from), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Qt announces the new focus as the move ends; a selection made while it
    // is under way reaches a screen reader first and silences the announcement.
    QCOMPARE(QApplication::focusWidget(), t.edit(to));
    // This must run before the event loop turns: the selection may not exist yet here, and
    // QTRY_COMPARE below then runs the loop until it appears.
    QVERIFY(!t.edit(to)->hasSelectedText());
    QTRY_COMPARE(t.edit(to)->selectedText(), QStringLiteral("x%1").arg(to));
}

void EntryFieldTest::keyTypedRightBehindTabReplacesText()
{
    WindowUnderTest t;
    FillEntries(t);
    t.edit(1)->setFocus();

    // Both keys are handled before the event loop turns, as for a fast typist.
    QTest::keyClick(t.edit(1), Qt::Key_Tab);
    // A wait before this line would let the postponed selection happen and hide the case under
    // test. Without a selection the digit would join "x2" instead of replacing it.
    QTest::keyClicks(t.edit(2), QStringLiteral("7"));

    QCOMPARE(t.edit(2)->text(), QStringLiteral("7"));
}

void EntryFieldTest::mouseSelectsNothing()
{
    WindowUnderTest t;
    FillEntries(t);
    t.edit(1)->setFocus();

    QTest::mouseClick(t.edit(2), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), t.edit(2));
    // An absent selection can't be polled for, since the check would pass at once; the wait gives
    // a late one time to show itself.
    QTest::qWait(50);

    QVERIFY(!t.edit(2)->hasSelectedText());
}

OTCALC_UI_TEST_MAIN(EntryFieldTest)

#include "entry_field_test.moc"

// On a Latin keyboard layout the key that carries a menu's Russian letter
// opens that menu; no Alt+letter edits the field, menu or none.
void EntryFieldTest::altWithALetterNeverTypes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opensFile");

    QTest::newRow("Alt+A, the key of Ф") << int(Qt::Key_A) << QStringLiteral("a") << true;
    QTest::newRow("Alt+H, the key of Р, no menu's") << int(Qt::Key_H) << QStringLiteral("h") << false;
    QTest::newRow("Alt+Shift+H") << int(Qt::Key_H) << QStringLiteral("H") << false;
}

void EntryFieldTest::altWithALetterNeverTypes()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, opensFile);

    WindowUnderTest t;
    FillEntries(t);
    t.edit(3)->setFocus();
    // With everything selected, a letter that got through would replace the whole of "x3", so the
    // text comparison below can't miss it.
    t.edit(3)->selectAll();
    // Shift follows from the case of the row's text: "H" is sent with Alt+Shift, "h" with Alt
    // alone.
    const Qt::KeyboardModifiers modifiers =
        text.at(0).isUpper() ? Qt::AltModifier | Qt::ShiftModifier : Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Press, t.edit(3), Qt::Key(key), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, t.edit(3), Qt::Key(key), text, modifiers);

    QCOMPARE(t.edit(3)->text(), QStringLiteral("x3"));
    auto* menuBar = t.control<QMenuBar>("MainMenu1");
    auto* file = t.control<QMenu>("N1");
    // Comparing two booleans covers both kinds of row: the File menu must be active where
    // opensFile is true and must not be where it is false.
    QCOMPARE(menuBar->activeAction() == file->menuAction(), opensFile);
    if (opensFile) {
        QTRY_VERIFY(file->isVisible());
        file->close();
    }
}

// Every field of page 1 says what it means and a usual value; one the last
// calculation refused says first what it kept.
void EntryFieldTest::fieldsSayWhatTheyMean()
{
    for (const QString& symbol : {QStringLiteral(","), QStringLiteral(".")}) {
        WindowUnderTest t(symbol);
        for (int number = 1; number <= 10; ++number)
            QVERIFY2(!t.edit(number)->toolTip().isEmpty(), qPrintable(QString::number(number)));
        const QString hint = t.edit(10)->toolTip();
        QVERIFY2(hint.contains(QStringLiteral("ширина окна")), qPrintable(hint));
        QVERIFY2(hint.contains(QStringLiteral("12") + symbol + QStringLiteral("7 мм, а не 38") + symbol
                               + QStringLiteral("1 мм")),
                 qPrintable(hint));

        QStringList entries = WorkedExample(symbol);
        // Index 9 is field 10. This window has calculated nothing before, so the value kept in
        // place of "abc" is 0.
        entries[9] = QStringLiteral("abc");
        t.typeEntries(entries);
        t.calculate();
        const QString refused = t.edit(10)->toolTip();
        QVERIFY2(refused.startsWith(QStringLiteral("Не принято: в расчете использовано прежнее значение 0\n")),
                 qPrintable(refused));
        QVERIFY2(refused.endsWith(hint), qPrintable(refused));
        // The edit alone restores the plain hint; no calculation runs in between.
        t.edit(10)->setText(QStringLiteral("15"));
        QCOMPARE(t.edit(10)->toolTip(), hint);
    }
}
