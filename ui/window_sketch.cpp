/*
 * Draws the core window, the wall and the windings as a scaled column with a legend beside it.
 * Show stores the figures and asks for a repaint; painting then takes its rectangles from Layout,
 * which works them out afresh from the stored figures and the widget's current height. Nothing is
 * cached between the two, so a resize needs no extra step.
 */
#include "window_sketch.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr double kColumnLeft = 28;
constexpr double kColumnWidth = 96;
constexpr double kIron = 8;
constexpr double kMargin = 12;
constexpr double kMarkerGap = 4;
constexpr double kMarkerWidth = 8;
// Comes to 152. The overflow marker spans 136 to 144, so it fits between the iron and the legend.
constexpr double kTextLeft = kColumnLeft + kColumnWidth + kIron + 20;
constexpr int kLinePitch = 18;
constexpr int kSwatch = 10;
// Layers closer than this are drawn as one block.
constexpr double kThinnestLayer = 3;

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Not fitting outranks the winding's own colour. The drawing and the legend both ask here, so
// their colours agree.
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

// Goes through Show so that the accessible description is replaced along with the picture.
void WindowSketch::Clear()
{
    Show(SketchFigures{});
}

SketchLayout WindowSketch::Layout() const
{
    SketchLayout layout;
    if (!figures_.Drawn())
        return layout;

    // The taller of window and stack fills the height between the margins, so an overflowing stack
    // still stays inside the widget. At a height of 224, a window of 40 and a stack of 50 give a
    // scale of 200 / 50 = 4.
    const double scale = (height() - 2 * kMargin) / std::max(figures_.windowHeight, figures_.stackTop);
    const double base = height() - kMargin;
    const auto place = [&](const SketchBand& band) {
        // Figures count upwards from the base but y grows downwards, so the band's upper end gives
        // the top edge. With base 212 and scale 4, a band from 0 to 40 starts at y 52 and is 160
        // high.
        return QRectF(kColumnLeft, base - band.to * scale, kColumnWidth, (band.to - band.from) * scale);
    };

    layout.window = place({0, figures_.windowHeight});
    layout.wall = place(figures_.wall);
    for (Winding winding : kWindings)
        if (const std::optional<SketchWinding>& drawn = figures_.windings[winding])
            layout.windings[winding] = place(drawn->band);
    if (figures_.overflow) {
        layout.overflow = place(*figures_.overflow);
        // The copy keeps the overflow's top and height; only the left edge and the width change.
        layout.overflowMarker = layout.overflow;
        layout.overflowMarker.moveLeft(kColumnLeft + kColumnWidth + kIron + kMarkerGap);
        layout.overflowMarker.setWidth(kMarkerWidth);
    }
    return layout;
}

void WindowSketch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!figures_.undrawable.empty()) {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, FromUtf8(figures_.undrawable));
        return;
    }
    if (!figures_.Drawn())
        return;
    // A window far lower than the windings may shrink below a pixel; the rest is still drawn.
    const SketchLayout layout = Layout();

    // The iron goes down first and the window over it, leaving a rim of 8 pixels. The margin of 12
    // keeps that rim inside the widget.
    painter.fillRect(layout.window.adjusted(-kIron, -kIron, kIron, kIron), QColor(sketch_colour::kIron));
    painter.fillRect(layout.window, QColor(sketch_colour::kWindow));
    painter.fillRect(layout.wall, QColor(sketch_colour::kWall));

    for (Winding which : kWindings) {
        const QRectF& winding = layout.windings[which];
        const std::optional<SketchWinding>& drawn = figures_.windings[which];
        if (winding.isEmpty() || !drawn)
            continue;
        const QColor colour = WindingColour(which, drawn->fits);
        painter.fillRect(winding, colour);
        // A winding 40 pixels high with 4 layers has a pitch of 10; one 25 high with 10 layers has
        // 2.5 and stays a plain block.
        const double pitch = winding.height() / drawn->stack.layers;
        if (pitch < kThinnestLayer)
            continue;
        painter.setPen(colour.darker(150));
        // Lines go between layers only, three for four layers. The half pixel keeps rounding from
        // adding one on the top edge.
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

    painter.setPen(palette().color(QPalette::WindowText));
    int y = static_cast<int>(kMargin);
    const auto line = [&](const QString& text, std::optional<QColor> swatch) {
        if (swatch)
            painter.fillRect(QRect(static_cast<int>(kTextLeft), y + (kLinePitch - kSwatch) / 2, kSwatch, kSwatch),
                             *swatch);
        painter.drawText(QRect(static_cast<int>(kTextLeft) + kSwatch + 6, y, width(), kLinePitch),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y += kLinePitch;
    };
    // A line that names a winding needs that winding among the figures, because its fit is read
    // without a test.
    for (const LegendLine& legend : figures_.legend) {
        std::optional<QColor> swatch;
        if (legend.winding)
            swatch = WindingColour(*legend.winding, figures_.windings[*legend.winding]->fits);
        else if (legend.overflow)
            swatch = QColor(sketch_colour::kOverflow);
        else if (legend.wall)
            swatch = QColor(sketch_colour::kWall);
        line(FromUtf8(legend.text), swatch);
    }
}
