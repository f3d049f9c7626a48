#pragma once

#include <QRectF>
#include <QRgb>
#include <QWidget>

#include "sketch_figures.h"
#include "verdict_colour.h"

class QPainter;

// Colours the builder reads the sketch by.
namespace sketch_colour {
inline constexpr QRgb kIron = qRgb(160, 160, 160);
inline constexpr QRgb kWindow = qRgb(255, 255, 255);
inline constexpr QRgb kWall = qRgb(222, 184, 135);
inline constexpr QRgb kWinding1 = qRgb(205, 127, 50);
inline constexpr QRgb kWinding2 = qRgb(70, 130, 180);
// A winding that does not fit takes its verdict's colour.
inline constexpr QRgb kNoFit = kNoFitRed;
inline constexpr QRgb kOverflow = qRgb(255, 170, 0);
} // namespace sketch_colour

// Where each part of the sketch is drawn; a part that is not shown is empty.
struct SketchLayout {
    QRectF window;
    QRectF wall;
    PerWinding<QRectF> windings;
    // The part of the windings that rises above the window height, and the bar
    // beside the column that marks it.
    QRectF overflow;
    QRectF overflowMarker;
};

// Where each part of a sketch is drawn within the area.
SketchLayout LayoutSketch(const SketchFigures& figures, const QRectF& area);

// Paints the sketch within the area, its texts and lines in the given colour:
// the window's text colour on screen, black on paper.
void PaintWindowSketch(QPainter& painter, const QRectF& area, const SketchFigures& figures, const QColor& textColour);

// The core window drawn to scale: its height, the bobbin wall and the windings
// stacked on it, with the legend beside.
class WindowSketch final : public QWidget {
    Q_OBJECT

public:
    explicit WindowSketch(QWidget* parent = nullptr);

    void Show(const SketchFigures& figures);
    void Clear();

    const SketchFigures& Figures() const { return figures_; }
    SketchLayout Layout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SketchFigures figures_;
};
