#include "ui_test_support.h"

namespace {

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
};

void EntryFieldTest::keyboardSelectsAllAfterTheFocusMove_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");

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
    QTest::qWait(50);

    QVERIFY(!t.edit(2)->hasSelectedText());
}

OTCALC_UI_TEST_MAIN(EntryFieldTest)

#include "entry_field_test.moc"
