#pragma once

#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>

#include "window_fill.h"

// Colours the builder reads the sketch by.
namespace sketch_colour {
inline constexpr QRgb kIron = qRgb(160, 160, 160);
inline constexpr QRgb kWindow = qRgb(255, 255, 255);
inline constexpr QRgb kWall = qRgb(222, 184, 135);
inline constexpr QRgb kWinding1 = qRgb(205, 127, 50);
inline constexpr QRgb kWinding2 = qRgb(70, 130, 180);
// The same red as a verdict label that says the winding does not fit.
inline constexpr QRgb kNoFit = qRgb(255, 0, 0);
inline constexpr QRgb kOverflow = qRgb(255, 170, 0);
} // namespace sketch_colour

// Where each part of the sketch is drawn; a part that is not shown is empty.
struct SketchLayout {
    QRectF window;
    QRectF wall;
    std::array<QRectF, 2> windings;
    // The part of the windings that rises above the window height, and the bar
    // beside the column that marks it.
    QRectF overflow;
    QRectF overflowMarker;
};

// The core window drawn to scale: its height, the bobbin wall and the windings
// stacked on it, with the shares of the window height they take written beside.
// Each winding comes in when its verdict is decided, so a calculation that stops
// halfway leaves the rest as it was.
class WindowSketch final : public QWidget {
    Q_OBJECT

public:
    explicit WindowSketch(QWidget* parent = nullptr);

    void ShowWinding(int winding, double windowHeight, double bobbinWall, const WindingStack& stack, bool fits,
                     char decimalSeparator);
    void Clear();

    const WindowContents& contents() const { return contents_; }
    SketchLayout Layout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Describe(char decimalSeparator);
    double StackTop() const;

    WindowContents contents_;
    std::array<bool, 2> fits_{true, true};
    // The lines beside the drawing, or the sentence that stands in its place.
    QStringList shares_;
    QString overflowText_;
    QString undrawable_;
};
