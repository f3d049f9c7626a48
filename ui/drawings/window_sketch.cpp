/*
 * Draws a cross-section to scale beside a legend with colour swatches. LayoutSketch turns the
 * figures into rectangles and PaintWindowSketch fills them; both work within whatever area they
 * are given, so the widget merely supplies its stored figures, its rectangle and its text colour.
 * Painting runs from back to front: later fills lie over earlier ones, so the order of the steps
 * is part of the picture.
 */
#include "window_sketch.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <string>

#include "utf8_text.h"

namespace {

constexpr double kColumnLeft = 28;
constexpr double kColumnWidth = 96;
constexpr double kIron = 8;
constexpr double kMargin = 12;
constexpr double kMarkerGap = 4;
constexpr double kMarkerWidth = 8;
constexpr double kTextLeft = kColumnLeft + kColumnWidth + kIron + 20;
constexpr int kLinePitch = 18;
constexpr int kSwatch = 10;
// Layers closer than this are drawn as one block.
constexpr double kThinnestLayer = 3;

// Used for both the sketch and its legend, so that a swatch changes colour together with its
// winding.
QColor WindingColour(Winding winding, bool fits)
{
    if (!fits)
        return QColor(sketch_colour::kNoFit);
    return QColor(winding == Winding::First ? sketch_colour::kWinding1 : sketch_colour::kWinding2);
}

} // namespace

WindowSketch::WindowSketch(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void WindowSketch::Show(const SketchFigures& figures)
{
    figures_ = figures;
    setAccessibleDescription(FromUtf8(figures_.description));
    update();
}

void WindowSketch::Clear()
{
    Show(SketchFigures{});
}

SketchLayout WindowSketch::Layout() const
{
    return LayoutSketch(figures_, rect());
}

SketchLayout LayoutSketch(const SketchFigures& figures, const QRectF& area)
{
    SketchLayout layout;
    if (!figures.Drawn())
        return layout;

    // The taller of window and stack fills the height between the margins. In an area 224 high, a
    // window of 40 with a stack to 50 gives (224 - 24) / 50 = 4 pixels a unit: the window is 160
    // high and the stack rises 40 above it.
    const double scale = (area.height() - 2 * kMargin) / std::max(figures.windowHeight, figures.stackTop);
    const double base = area.bottom() - kMargin;
    const double left = area.left() + kColumnLeft;
    // Bands are measured upwards from the base while y grows downwards, so a band's upper end
    // gives the rectangle's top.
    const auto place = [&](const SketchBand& band) {
        return QRectF(left, base - band.to * scale, kColumnWidth, (band.to - band.from) * scale);
    };

    layout.window = place({0, figures.windowHeight});
    layout.wall = place(figures.wall);
    for (Winding winding : kWindings)
        if (const std::optional<SketchWinding>& drawn = figures.windings[winding])
            layout.windings[winding] = place(drawn->band);
    if (figures.overflow) {
        layout.overflow = place(*figures.overflow);
        layout.overflowMarker = layout.overflow;
        // Level with the overflow, but past the iron: 108 to 116 pixels from the column's left
        // edge, short of the legend at 124.
        layout.overflowMarker.moveLeft(left + kColumnWidth + kIron + kMarkerGap);
        layout.overflowMarker.setWidth(kMarkerWidth);
    }
    return layout;
}

void WindowSketch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintWindowSketch(painter, rect(), figures_, palette().color(QPalette::WindowText));
}

void PaintWindowSketch(QPainter& painter, const QRectF& area, const SketchFigures& figures, const QColor& textColour)
{
    painter.setPen(textColour);
    if (!figures.undrawable.empty()) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, FromUtf8(figures.undrawable));
        return;
    }
    if (!figures.Drawn())
        return;
    // A window far lower than the windings may shrink below a pixel; the rest is still drawn.
    const SketchLayout layout = LayoutSketch(figures, area);

    // The iron is a larger block under the window, and its uncovered 8-pixel rim remains as the
    // frame.
    painter.fillRect(layout.window.adjusted(-kIron, -kIron, kIron, kIron), QColor(sketch_colour::kIron));
    painter.fillRect(layout.window, QColor(sketch_colour::kWindow));
    painter.fillRect(layout.wall, QColor(sketch_colour::kWall));

    for (Winding which : kWindings) {
        const QRectF& winding = layout.windings[which];
        const std::optional<SketchWinding>& drawn = figures.windings[which];
        if (winding.isEmpty() || !drawn)
            continue;
        const QColor colour = WindingColour(which, drawn->fits);
        painter.fillRect(winding, colour);
        // A tap's segment starts a new layer: a heavier line where it does.
        painter.setPen(QPen(colour.darker(250), 2));
        for (const double at : drawn->segmentBreaks) {
            // A break at 7 in a band from 2 to 12 lies halfway up. A band without height was
            // skipped above, so the divisor is not zero.
            const double y =
                winding.bottom() - (at - drawn->band.from) / (drawn->band.to - drawn->band.from) * winding.height();
            painter.drawLine(QPointF(winding.left(), y), QPointF(winding.right(), y));
        }
        const double pitch = winding.height() / drawn->stack.layers;
        if (pitch < kThinnestLayer)
            continue;
        painter.setPen(colour.darker(150));
        // The half pixel keeps rounding from adding a line on the top edge.
        for (double y = winding.bottom() - pitch; y > winding.top() + 0.5; y -= pitch)
            painter.drawLine(QPointF(winding.left(), y), QPointF(winding.right(), y));
    }

    if (!layout.overflow.isEmpty()) {
        painter.fillRect(layout.overflow, QBrush(Qt::black, Qt::BDiagPattern));
        painter.fillRect(layout.overflowMarker, QColor(sketch_colour::kOverflow));
    }
    // The window height, plain across the column, so what rises above it shows.
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawLine(QPointF(layout.window.left() - kIron, layout.window.top()),
                     QPointF(layout.window.right() + kIron, layout.window.top()));

    painter.setPen(textColour);
    const double textLeft = area.left() + kTextLeft;
    double y = area.top() + kMargin;
    const auto line = [&](const QString& text, std::optional<QColor> swatch) {
        if (swatch)
            painter.fillRect(QRectF(textLeft, y + (kLinePitch - kSwatch) / 2.0, kSwatch, kSwatch), *swatch);
        painter.drawText(QRectF(textLeft + kSwatch + 6, y, area.right() - textLeft, kLinePitch),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y += kLinePitch;
    };
    for (const LegendLine& legend : figures.legend) {
        std::optional<QColor> swatch;
        // A line naming a winding needs that winding present in the figures, since its fit is read
        // directly. The first kind that applies decides the swatch; a line of no kind has none.
        if (legend.winding)
            swatch = WindingColour(*legend.winding, figures.windings[*legend.winding]->fits);
        else if (legend.overflow)
            swatch = QColor(sketch_colour::kOverflow);
        else if (legend.wall)
            swatch = QColor(sketch_colour::kWall);
        line(FromUtf8(legend.text), swatch);
    }
}
