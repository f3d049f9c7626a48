/*
 * Paints a response curve over the widget's whole rectangle, with grid, tick labels and marks.
 * Show stores the figures and requests a repaint, and paintEvent passes them to
 * PaintFrequencyPlot, which reads no widget state. That function derives the plot area from the
 * bounds, maps figures to pixels with toPoint, and layers the grid, labels, marks and curve in
 * that order.
 */
#include "frequency_plot.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kLeft = 44;
constexpr int kRight = 12;
constexpr int kTop = 8;
constexpr int kBottom = 20;

} // namespace

FrequencyPlot::FrequencyPlot(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Частотная характеристика"));
    setMinimumSize(240, 150);
}

void FrequencyPlot::Show(const std::optional<ResponsePlotFigures>& figures, const QString& description)
{
    figures_ = figures;
    setAccessibleDescription(description);
    update();
}

void FrequencyPlot::paintEvent(QPaintEvent*)
{
    if (!figures_)
        return;
    QPainter painter(this);
    QFont small = font();
    small.setBold(false);
    painter.setFont(small);
    PaintFrequencyPlot(painter, rect(), *figures_, palette());
}

void PaintFrequencyPlot(QPainter& painter, const QRectF& bounds, const ResponsePlotFigures& plot,
                        const QPalette& colours)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // At the minimum size of 240 by 150 this leaves 184 by 122 for the plot; the rest holds the
    // tick labels.
    const QRectF area(bounds.left() + kLeft, bounds.top() + kTop, bounds.width() - kLeft - kRight,
                      bounds.height() - kTop - kBottom);
    // The level falls from topDb at the top edge: between 6 and -18 dB, a level of 0 lies a
    // quarter of the way down. The limits must differ, as their distance is the divisor.
    const auto toPoint = [&](double x, double db) {
        return QPointF(area.left() + x * area.width(),
                       area.top() + (plot.topDb - db) / (plot.topDb - plot.bottomDb) * area.height());
    };

    painter.fillRect(area, colours.color(QPalette::Base));

    painter.setPen(QPen(colours.color(QPalette::Mid), 1, Qt::DotLine));
    for (const PlotTick& tick : plot.frequencyTicks)
        painter.drawLine(toPoint(tick.at, plot.topDb), toPoint(tick.at, plot.bottomDb));
    for (const PlotTick& tick : plot.levelTicks)
        painter.drawLine(toPoint(0, tick.at), toPoint(1, tick.at));

    painter.setPen(colours.color(QPalette::WindowText));
    painter.drawRect(area);
    const int textHeight = painter.fontMetrics().height();
    for (const PlotTick& tick : plot.frequencyTicks) {
        const QString text = QString::fromStdString(tick.text);
        const int textWidth = painter.fontMetrics().horizontalAdvance(text);
        // Near the edges the label shifts inwards instead of running past the bounds.
        const double x =
            std::clamp(toPoint(tick.at, 0).x() - textWidth / 2.0, bounds.left(), bounds.right() - textWidth);
        painter.drawText(QPointF(x, area.bottom() + textHeight), text);
    }
    for (const PlotTick& tick : plot.levelTicks) {
        const QString text = QString::fromStdString(tick.text);
        const QPointF at = toPoint(0, tick.at);
        // Right-aligned in the strip left of the plot, ending 4 pixels short of it and centred on
        // its grid line.
        painter.drawText(QRectF(bounds.left(), at.y() - textHeight / 2.0, kLeft - 4, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // The marks, each with its text on a row of its own so that close ones stay legible.
    painter.setPen(QPen(colours.color(QPalette::Link), 1, Qt::DashLine));
    int row = 0;
    for (const PlotTick& mark : plot.marks) {
        const QPointF top = toPoint(mark.at, plot.topDb);
        painter.drawLine(top, toPoint(mark.at, plot.bottomDb));
        const QString text = QString::fromStdString(mark.text);
        const int textWidth = painter.fontMetrics().horizontalAdvance(text);
        // Rows run down to a last baseline 4 pixels above the area's bottom: three marks with
        // 14-pixel text stand 32, 18 and 4 above it.
        const double y = area.bottom() - 4 - (static_cast<int>(plot.marks.size()) - 1 - row) * textHeight;
        const double x = std::clamp(top.x() + 3, area.left(), area.right() - textWidth);
        // The matching restore brings back the dashed pen for the next mark's line.
        painter.save();
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(QPointF(x, y), text);
        painter.restore();
        ++row;
    }

    QPainterPath curve;
    for (std::size_t i = 0; i < plot.curve.size(); ++i) {
        const QPointF point = toPoint(plot.curve[i].x, plot.curve[i].db);
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    // Clips the curve alone, since the tick labels lie outside the area.
    painter.setClipRect(area);
    painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
    painter.drawPath(curve);
    painter.restore();
}
