#include <QImage>

#include "ui_test_support.h"
#include "window_sketch.h"

namespace {

QStringList WorkedExampleWithWindow(const QString& windowHeight)
{
    QStringList texts = WorkedExample();
    texts.last() = windowHeight;
    return texts;
}

WindowSketch* Sketch(const WindowUnderTest& t)
{
    return t.control<WindowSketch>("WindowSketch1");
}

// Share of the pixels down the middle of the rectangle that have the colour.
double ShareOfColour(const QImage& image, const QRectF& rect, QRgb colour)
{
    const int x = static_cast<int>(rect.center().x());
    int matching = 0;
    int all = 0;
    for (int y = static_cast<int>(std::ceil(rect.top())) + 1; y < static_cast<int>(rect.bottom()) - 1; ++y, ++all)
        matching += image.pixel(x, y) == colour ? 1 : 0;
    return all == 0 ? 0 : double(matching) / all;
}

int CountOfColour(const QImage& image, const QRectF& rect, QRgb colour)
{
    int count = 0;
    const QRect area = rect.toAlignedRect() & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

class WindowSketchTest : public UiTestCase {
    Q_OBJECT

private slots:
    void verdictsAndOverflowInColour_data();
    void verdictsAndOverflowInColour();
    void keepsClearOfEveryControlAndTakesNoFocus();
};

void WindowSketchTest::verdictsAndOverflowInColour_data()
{
    QTest::addColumn<QString>("windowHeight");
    QTest::addColumn<bool>("fits1");
    QTest::addColumn<bool>("fits2");
    // How far both windings with the wall rise above the window, as a share of it.
    QTest::addColumn<double>("overflow");

    QTest::newRow("both fit") << QStringLiteral("15") << true << true << 0.0;
    QTest::newRow("winding 1 does not fit") << QStringLiteral("5") << false << true << 0.280296;
    QTest::newRow("each fits alone, not both together") << QStringLiteral("6") << true << true << 0.066914;
}

void WindowSketchTest::verdictsAndOverflowInColour()
{
    QFETCH(QString, windowHeight);
    QFETCH(bool, fits1);
    QFETCH(bool, fits2);
    QFETCH(double, overflow);

    WindowUnderTest t;
    t.typeEntries(WorkedExampleWithWindow(windowHeight));
    t.calculate();
    QCOMPARE(t.boxes.shown, QList<ShownBox>{});
    WindowSketch* sketch = Sketch(t);
    const QImage image = sketch->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const SketchLayout layout = sketch->Layout();

    // Everything drawn fits in the widget.
    const QRectF all =
        layout.window | layout.windings[Winding::First] | layout.windings[Winding::Second] | layout.overflow;
    QVERIFY2(QRectF(sketch->rect()).contains(all),
             qPrintable(QStringLiteral("%1 %2").arg(all.top()).arg(all.bottom())));

    // Each winding in its colour or in the verdict's red, under its layer lines and
    // the hatching of what rises above the window.
    const PerWinding<QRgb> expected{{fits1 ? sketch_colour::kWinding1 : sketch_colour::kNoFit,
                                     fits2 ? sketch_colour::kWinding2 : sketch_colour::kNoFit}};
    for (Winding winding : kWindings)
        QVERIFY2(ShareOfColour(image, layout.windings[winding], expected[winding]) >= 0.5,
                 qPrintable(QString::number(WindingNumber(winding))));
    // Red only for a winding that does not fit.
    QCOMPARE(CountOfColour(image, image.rect(), sketch_colour::kNoFit) > 0, !(fits1 && fits2));

    if (overflow == 0) {
        QVERIFY(layout.overflow.isEmpty());
        QCOMPARE(CountOfColour(image, image.rect(), sketch_colour::kOverflow), 0);
    } else {
        QCOMPARE(layout.overflow.bottom(), layout.window.top());
        QVERIFY(std::abs(layout.overflow.height() - overflow * layout.window.height()) < 1);
        QVERIFY(ShareOfColour(image, layout.overflowMarker, sketch_colour::kOverflow) >= 0.9);
        // The part above the window is hatched over the windings' colours.
        QVERIFY(CountOfColour(image, layout.overflow, qRgb(0, 0, 0)) > 0);
    }
    // A screen reader hears what the core has worded.
    QCOMPARE(sketch->accessibleDescription(), QString::fromStdString(sketch->Figures().description));
}

void WindowSketchTest::keepsClearOfEveryControlAndTakesNoFocus()
{
    WindowUnderTest t;
    // The longest texts the result column shows: the verdict that does not fit.
    t.typeEntries(WorkedExampleWithWindow(QStringLiteral("2")));
    t.calculate();
    QCOMPARE(t.label(37)->text(), QStringLiteral("Нет. Поменяйте сердечник"));
    QCOMPARE(t.label(38)->text(), QStringLiteral("Нет. Поменяйте сердечник"));

    WindowSketch* sketch = Sketch(t);
    QWidget* page = t.control<QWidget>("TabSheet1");
    QCOMPARE(sketch->parentWidget(), page);
    QVERIFY(page->rect().contains(sketch->geometry()));
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != sketch)
            QVERIFY2(!control->geometry().intersects(sketch->geometry()), qPrintable(control->objectName()));

    QCOMPARE(sketch->focusPolicy(), Qt::NoFocus);
    QCOMPARE(sketch->accessibleName(), QStringLiteral("Эскиз окна сердечника"));
}

OTCALC_UI_TEST_MAIN(WindowSketchTest)
#include "window_sketch_test.moc"
