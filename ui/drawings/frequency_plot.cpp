/*
 * Draws a response curve with its grid, tick labels and marks, as a widget or through a painter
 * the caller supplies. Show stores the figures and asks for a repaint; paintEvent then fits the
 * plot's proportions to the widget and hands over to PaintFrequencyPlot, which works from its
 * arguments alone. There the mark texts are laid out first, because the number of rows they take
 * decides where the plot area begins. The curve comes last, clipped to that area.
 */
#include "frequency_plot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "utf8_text.h"

namespace {

// The plot's least size on screen, and its proportions at any size.
constexpr int kPlotWidth = 240;
constexpr int kPlotHeight = 190;
constexpr int kLeft = 44;
constexpr int kRight = 12;
constexpr int kTop = 8;
constexpr int kBottom = 20;
constexpr int kArrowLength = 12;

// Where each mark's text goes: rows above the plot, each text on the first
// row where it meets no other, so that neither a line nor another text
// crosses it. Returns the number of rows.
int PlaceMarkTexts(const std::vector<PlotMark>& marks, const QFontMetrics& metrics, const QRectF& area,
                   std::vector<QRectF>& places)
{
    const int textHeight = metrics.height();
    std::vector<double> rowEnds;
    places.clear();
    for (const PlotMark& mark : marks) {
        // For a mark outside the plot the width also covers the arrow and a 4-pixel gap, 16 pixels
        // in all, which the painting later takes off again to find the text.
        const double width =
            metrics.horizontalAdvance(FromUtf8(mark.text)) + (mark.place == MarkPlace::Within ? 0 : kArrowLength + 4);
        double left = area.left() + mark.at * area.width() + 3;
        if (mark.place == MarkPlace::AbovePlot)
            left = area.right() - width;
        // Keeps the text inside the area. The upper bound is not let below the lower one, as
        // std::clamp requires, so a text wider than the area starts at its left edge.
        left = std::clamp(left, area.left(), std::max(area.left(), area.right() - width));
        // With texts 50 wide at 100, 140 and 170, the first ends row 0 at 150; 156 is past 140, so
        // the second opens row 1; the third fits row 0 again, as 156 is not past 170.
        std::size_t row = 0;
        while (row < rowEnds.size() && rowEnds[row] + 6 > left)
            ++row;
        if (row == rowEnds.size())
            rowEnds.push_back(0);
        rowEnds[row] = left + width;
        // The tops count from zero, since the area's own top depends on the row count; the painter
        // shifts them down afterwards.
        places.emplace_back(left, static_cast<double>(row) * textHeight, width, textHeight);
    }
    return static_cast<int>(rowEnds.size());
}

} // namespace

FrequencyPlot::FrequencyPlot(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(FromUtf8(kResponsePlotName));
    setMinimumSize(kPlotWidth, kPlotHeight);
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
    // A taller or wider area than the plot's own proportions leaves room
    // beside or below it, so that a resized window never distorts the slopes.
    const QSizeF size = QSizeF(kPlotWidth, kPlotHeight).scaled(QSizeF(rect().size()), Qt::KeepAspectRatio);
    // A 480 by 300 widget gets a plot about 379 by 300, with the spare width left at the right;
    // 480 by 500 gets 480 by 380, with the spare height below.
    PaintFrequencyPlot(painter, QRectF(QPointF(0, 0), size), *figures_, palette());
}

void PaintFrequencyPlot(QPainter& painter, const QRectF& bounds, const ResponsePlotFigures& plot,
                        const QPalette& colours)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int textHeight = painter.fontMetrics().height();

    std::vector<QRectF> markTexts;
    const QRectF across(bounds.left() + kLeft, 0, bounds.width() - kLeft - kRight, 0);
    const int rows = PlaceMarkTexts(plot.marks, painter.fontMetrics(), across, markTexts);
    const double top = bounds.top() + kTop + rows * textHeight + 2;
    const QRectF area(bounds.left() + kLeft, top, bounds.width() - kLeft - kRight, bounds.bottom() - top - kBottom);
    // Maps x from 0 to 1 across the area and decibels downwards from topDb: between 0 and -40, a
    // level of -10 lies a quarter of the way down. The two limits must differ, as their distance
    // is the divisor.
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
    for (const PlotTick& tick : plot.frequencyTicks) {
        const QString text = FromUtf8(tick.text);
        const int textWidth = painter.fontMetrics().horizontalAdvance(text);
        const double x =
            std::clamp(toPoint(tick.at, 0).x() - textWidth / 2.0, bounds.left(), bounds.right() - textWidth);
        painter.drawText(QPointF(x, area.bottom() + textHeight), text);
    }
    for (const PlotTick& tick : plot.levelTicks) {
        const QString text = FromUtf8(tick.text);
        const QPointF at = toPoint(0, tick.at);
        painter.drawText(QRectF(bounds.left(), at.y() - textHeight / 2.0, kLeft - 4, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // A mark within the plot is a line across it; one past an edge is an
    // arrow at that edge pointing the way it lies, beside its text.
    const QColor markColour = colours.color(QPalette::Link);
    for (std::size_t i = 0; i < plot.marks.size(); ++i) {
        const PlotMark& mark = plot.marks[i];
        const QRectF place = markTexts[i].translated(0, bounds.top() + kTop);
        QRectF text = place;
        painter.setPen(QPen(markColour, 1, Qt::DashLine));
        if (mark.place == MarkPlace::Within) {
            painter.drawLine(toPoint(mark.at, plot.topDb), toPoint(mark.at, plot.bottomDb));
        } else {
            const bool below = mark.place == MarkPlace::BelowPlot;
            const double y = place.center().y();
            // For a mark below, a place starting at 44 has its tip at 44, its head strokes ending
            // at 48 and its tail at 56, and the text begins at 60. A mark above is the mirror
            // image, from the right edge.
            const double tip = below ? place.left() : place.right();
            const double tail = below ? tip + kArrowLength : tip - kArrowLength;
            const double head = below ? tip + 4 : tip - 4;
            painter.setPen(QPen(markColour, 1.5));
            painter.drawLine(QPointF(tail, y), QPointF(tip, y));
            painter.drawLine(QPointF(tip, y), QPointF(head, y - 3));
            painter.drawLine(QPointF(tip, y), QPointF(head, y + 3));
            text = below ? place.adjusted(kArrowLength + 4, 0, 0, 0) : place.adjusted(0, 0, -kArrowLength - 4, 0);
        }
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, FromUtf8(mark.text));
    }

    QPainterPath curve;
    for (std::size_t i = 0; i < plot.curve.size(); ++i) {
        const QPointF point = toPoint(plot.curve[i].x, plot.curve[i].db);
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    // Set this late so that the labels and mark texts outside the area are not cut off.
    painter.setClipRect(area);
    painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
    painter.drawPath(curve);
    painter.restore();
}
