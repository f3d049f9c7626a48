#include "window_sketch.h"

#include <QPainter>
#include <algorithm>
#include <string>

#include "figure_text.h"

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

QString PerCent(double share)
{
    const std::string text = FixedText(WholePerCent(share), 0, '.');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())) + QStringLiteral(" %");
}

QColor WindingColour(int index, bool fits)
{
    if (!fits)
        return QColor(sketch_colour::kNoFit);
    return QColor(index == 0 ? sketch_colour::kWinding1 : sketch_colour::kWinding2);
}

} // namespace

WindowSketch::WindowSketch(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void WindowSketch::ShowWinding(int winding, double windowHeight, double bobbinWall, const WindingStack& stack,
                               bool fits, char decimalSeparator)
{
    contents_.windowHeight = windowHeight;
    contents_.bobbinWall = bobbinWall;
    contents_.windings[winding - 1] = stack;
    fits_[winding - 1] = fits;
    Describe(decimalSeparator);
    update();
}

void WindowSketch::Clear()
{
    contents_ = WindowContents{};
    fits_ = {true, true};
    Describe('.');
    update();
}

void WindowSketch::Describe(char decimalSeparator)
{
    shares_.clear();
    overflowText_.clear();
    undrawable_.clear();
    const bool anything = contents_.windings[0] || contents_.windings[1];
    if (!anything) {
        setAccessibleDescription(QString());
        return;
    }
    if (!Drawable(contents_)) {
        undrawable_ = QStringLiteral("Эскиз не построить: высоты и число слоёв должны быть больше нуля.");
        setAccessibleDescription(undrawable_);
        return;
    }

    const WindowFill fill = WindowFillOf(contents_);
    QStringList sentence;
    for (int i = 0; i < 2; ++i) {
        if (!fill.alone[i])
            continue;
        const QString perCent = PerCent(*fill.alone[i]);
        shares_.append(QStringLiteral("Обм. %1 с каркасом: %2").arg(i + 1).arg(perCent));
        sentence.append(sentence.isEmpty()
                            ? QStringLiteral("Обмотка %1 с каркасом занимает %2 высоты окна").arg(i + 1).arg(perCent)
                            : QStringLiteral("обмотка %1 с каркасом — %2").arg(i + 1).arg(perCent));
    }
    if (fill.together) {
        const QString perCent = PerCent(*fill.together);
        shares_.append(QStringLiteral("Обе с каркасом: %1").arg(perCent));
        sentence.append(QStringLiteral("обе обмотки вместе с каркасом — %1").arg(perCent));
    }
    setAccessibleDescription(sentence.join(QStringLiteral(", ")) + QLatin1Char('.'));

    const double over = StackTop() - contents_.windowHeight;
    if (over > 0) {
        const std::string text = FixedText(over, 2, decimalSeparator);
        overflowText_ = QStringLiteral("Выше окна на %1 мм")
                            .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

double WindowSketch::StackTop() const
{
    const auto& [first, second] = contents_.windings;
    if (first && second)
        return HeightTogether(contents_.bobbinWall, *first, *second);
    if (first || second)
        return HeightWithWall(contents_.bobbinWall, first ? *first : *second);
    return contents_.bobbinWall;
}

SketchLayout WindowSketch::Layout() const
{
    SketchLayout layout;
    if (!(contents_.windings[0] || contents_.windings[1]) || !Drawable(contents_))
        return layout;

    const double top = StackTop();
    const double scale = (height() - 2 * kMargin) / std::max(contents_.windowHeight, top);
    const double base = height() - kMargin;
    const auto band = [&](double from, double to) {
        return QRectF(kColumnLeft, base - to * scale, kColumnWidth, (to - from) * scale);
    };

    layout.window = band(0, contents_.windowHeight);
    layout.wall = band(0, contents_.bobbinWall);
    double level = contents_.bobbinWall;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!contents_.windings[i])
            continue;
        const double next = level + WindingHeight(*contents_.windings[i]);
        layout.windings[i] = band(level, next);
        level = next;
    }
    if (top > contents_.windowHeight) {
        layout.overflow = band(contents_.windowHeight, top);
        layout.overflowMarker = layout.overflow;
        layout.overflowMarker.moveLeft(kColumnLeft + kColumnWidth + kIron + kMarkerGap);
        layout.overflowMarker.setWidth(kMarkerWidth);
    }
    return layout;
}

void WindowSketch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!undrawable_.isEmpty()) {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, undrawable_);
        return;
    }
    if (!(contents_.windings[0] || contents_.windings[1]))
        return;
    // A window far lower than the windings may shrink below a pixel; the rest is still drawn.
    const SketchLayout layout = Layout();

    painter.fillRect(layout.window.adjusted(-kIron, -kIron, kIron, kIron), QColor(sketch_colour::kIron));
    painter.fillRect(layout.window, QColor(sketch_colour::kWindow));
    painter.fillRect(layout.wall, QColor(sketch_colour::kWall));

    for (std::size_t i = 0; i < 2; ++i) {
        const QRectF& winding = layout.windings[i];
        if (winding.isEmpty())
            continue;
        const QColor colour = WindingColour(static_cast<int>(i), fits_[i]);
        painter.fillRect(winding, colour);
        const double pitch = winding.height() / contents_.windings[i]->layers;
        if (pitch < kThinnestLayer)
            continue;
        painter.setPen(colour.darker(150));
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
    int share = 0;
    for (std::size_t i = 0; i < 2; ++i)
        if (contents_.windings[i])
            line(shares_.value(share++), WindingColour(static_cast<int>(i), fits_[i]));
    if (share < shares_.size())
        line(shares_.value(share), std::nullopt);
    if (!overflowText_.isEmpty())
        line(overflowText_, QColor(sketch_colour::kOverflow));
}
