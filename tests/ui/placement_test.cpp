/*
 * Checks the placing of the window frame twice: FrameWithinScreen alone, against a table of free
 * areas and expected frames, and then a real window on the screen the test runs on. The second
 * check runs only when the environment names the expected frame.
 */
#include <QScreen>

#include "ui_test_support.h"
#include "window_placement.h"

class PlacementTest : public UiTestCase {
    Q_OBJECT

private slots:
    void frameWithinScreen_data();
    void frameWithinScreen();
    void windowFrameOnThisScreen();
};

void PlacementTest::frameWithinScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");

    const QRect asked(323, 149, 726, 480);
    QTest::newRow("fits: as asked") << QRect(0, 0, 1280, 800) << asked;
    QTest::newRow("fits to the last pixel") << QRect(323, 149, 726, 480) << asked;
    QTest::newRow("panels leave room") << QRect(0, 32, 1280, 736) << asked;
    // The frame moves just far enough to fit: 800 - 726 = 74 and 600 - 480 = 120.
    QTest::newRow("800x600: moved left and up") << QRect(0, 0, 800, 600) << QRect(74, 120, 726, 480);
    QTest::newRow("1024x600: moved up, a little left") << QRect(0, 0, 1024, 600) << QRect(298, 120, 726, 480);
    QTest::newRow("1600x1000 at scale 2") << QRect(0, 0, 800, 500) << QRect(74, 20, 726, 480);
    QTest::newRow("panel on top of a low screen") << QRect(0, 40, 1024, 560) << QRect(298, 120, 726, 480);
    // The asked frame ends at 323 + 726 = 1049, one beyond 1048, so only x changes.
    QTest::newRow("one pixel too far right") << QRect(0, 0, 1048, 800) << QRect(322, 149, 726, 480);
    QTest::newRow("screen right of the first") << QRect(1280, 0, 1024, 768) << QRect(1280, 149, 726, 480);
    // This area ends at y = 0, so the lowest top that fits is 0 - 480 = -480.
    QTest::newRow("screen above the first") << QRect(0, -768, 1024, 768) << QRect(298, -480, 726, 480);
    // Only the width is cut, because 149 + 480 = 629 still fits into 1024.
    QTest::newRow("narrower than the frame: shrunk to its width") << QRect(0, 0, 640, 1024) << QRect(0, 149, 640, 480);
    QTest::newRow("smaller both ways: fills it") << QRect(0, 0, 640, 400) << QRect(0, 0, 640, 400);
    QTest::newRow("no free area known") << QRect() << asked;
}

void PlacementTest::frameWithinScreen()
{
    QFETCH(QRect, available);
    QFETCH(QRect, placed);

    QCOMPARE(FrameWithinScreen(QRect(323, 149, 726, 480), available), placed);
}

// Run on screens of several sizes; the build says which frame to expect.
void PlacementTest::windowFrameOnThisScreen()
{
    const QList<QByteArray> expected = qgetenv("OTCALC_EXPECT_FRAME").split(',');
    // An unset variable does not split into four parts either, so an ordinary run skips here.
    if (expected.size() != 4)
        QSKIP("OTCALC_EXPECT_FRAME=x,y,width,height names the frame expected on this screen");
    const QRect frame(expected[0].toInt(), expected[1].toInt(), expected[2].toInt(), expected[3].toInt());

    WindowUnderTest t;
    QCOMPARE(t.window->frameGeometry(), frame);
    QVERIFY(t.window->screen()->availableGeometry().contains(t.window->frameGeometry()));
}

OTCALC_UI_TEST_MAIN(PlacementTest)
#include "placement_test.moc"
