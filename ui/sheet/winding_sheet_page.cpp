/*
 * Lays the winding sheet out on one page and paints it, on a given painter or into a PDF held in
 * memory. PaintWindingSheet scales the painter to tenths of a millimetre, then runs LayOut without
 * painting at falling text heights until the content fits, and once more with painting at the
 * height found. LayOut passes a y position from step to step of SheetLayout, each returning the
 * bottom of what it used. Both kinds of run take the same path through the code, so what was
 * measured is what gets painted.
 */
#include "winding_sheet_page.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>

#include "frequency_plot.h"
#include "utf8_text.h"
#include "window_sketch.h"

namespace {

// The page is laid out in tenths of a millimetre.
constexpr double kUnitsPerMm = 10;
constexpr double kMargin = 15 * kUnitsPerMm;
constexpr double kColumnGap = 6 * kUnitsPerMm;
constexpr double kCellGap = 2 * kUnitsPerMm;
// The height of a figure's drawing is fixed, so shrinking the text gains room only in the
// headings, lines and captions.
constexpr double kFigureHeight = 55 * kUnitsPerMm;
// The window's painters count the pixels of a 96 dpi screen.
constexpr double kScreenPixel = 25.4 / 96 * kUnitsPerMm;
// Text heights tried in turn, in mm: 8.5 points down to 6.
constexpr std::array<double, 6> kTextHeights{3.0, 2.8, 2.6, 2.4, 2.2, 2.1};

const QColor kNoteColour(85, 85, 85);

// Lays the sheet out at one text height, and paints it when asked to; each
// step returns where the next one starts.
class SheetLayout {
public:
    // With paint false, the steps measure and return positions but draw nothing. They still change
    // the painter's font, so each step sets the font it needs before it measures.
    SheetLayout(QPainter& painter, const QFont& font, double textMm, bool paint) :
        painter_(painter),
        paint_(paint),
        textUnits_(textMm * kUnitsPerMm)
    {
        regular_ = Sized(font, 1, false);
        bold_ = Sized(font, 1, true);
        note_ = Sized(font, 0.85, false);
        heading_ = Sized(font, 1.1, true);
        title_ = Sized(font, 1.5, true);
    }

    // The date is measured first, because the title may wrap only in the width the date and the
    // gap leave free.
    double Title(const WindingSheet& sheet, double left, double width, double y)
    {
        painter_.setFont(title_);
        const QRectF date = Measure(QRectF(left, y, width, 0), Qt::AlignRight, FromUtf8(sheet.date));
        const QRectF title =
            Text(QRectF(left, y, width - date.width() - kColumnGap, 0), Qt::TextWordWrap, FromUtf8(sheet.title));
        Text(QRectF(left, y, width, 0), Qt::AlignRight, FromUtf8(sheet.date));
        // Either text may be the taller one, as a long title wraps to several rows, so the next
        // step starts below the lower of the two.
        return std::max(title.bottom(), date.bottom()) + textUnits_;
    }

    // The section's lines in as many columns side by side as asked, filled
    // down one column before the next.
    double Section(const SheetSection& section, double left, double width, double y, int columns = 1)
    {
        y = Heading(FromUtf8(section.title), left, width, y);
        const double columnWidth = (width - (columns - 1) * kColumnGap) / columns;
        // Rounded up, so that no line is left over: 7 lines in 2 columns give (7 + 1) / 2 = 4,
        // hence 4 and 3. An empty section gives 0 and leaves just its heading.
        const std::size_t perColumn = (section.lines.size() + columns - 1) / columns;
        double bottom = y;
        for (int column = 0; column < columns; ++column) {
            double lineTop = y;
            const double columnLeft = left + column * (columnWidth + kColumnGap);
            for (std::size_t i = column * perColumn; i < std::min(section.lines.size(), (column + 1) * perColumn); ++i)
                lineTop = Line(section.lines[i], columnLeft, columnWidth, lineTop);
            // The columns may end at different heights, as their lines wrap differently; the
            // section ends with the longest.
            bottom = std::max(bottom, lineTop);
        }
        return bottom + textUnits_ * 0.6;
    }

    // A drawing by one of the window's painters, scaled from screen pixels,
    // with its heading above and its caption below.
    template <typename Draw>
    double Figure(const QString& heading, const QString& caption, double left, double width, double y, Draw draw)
    {
        y = Heading(heading, left, width, y);
        // The painter's translation, scale and font are changed for the drawing alone; restore
        // brings back the page's units for the caption.
        if (paint_) {
            painter_.save();
            painter_.translate(left, y);
            painter_.scale(kScreenPixel, kScreenPixel);
            QFont font = regular_;
            // The font size has to be in screen pixels too, as the scale is now theirs: 3.0 mm is
            // 30 units, and 30 / 2.646 rounds to 11 pixels.
            font.setPixelSize(static_cast<int>(std::lround(textUnits_ / kScreenPixel)));
            painter_.setFont(font);
            draw(painter_, QRectF(0, 0, width / kScreenPixel, kFigureHeight / kScreenPixel));
            painter_.restore();
        }
        // Added whether or not anything was drawn, so a measuring run finds the same bottom.
        y += kFigureHeight;
        if (!caption.isEmpty()) {
            painter_.setFont(note_);
            painter_.setPen(kNoteColour);
            y = Text(QRectF(left, y, width, 0), Qt::TextWordWrap, caption).bottom();
            // Later steps take the pen as they find it and count on black, so each step that greys
            // it sets it back.
            painter_.setPen(Qt::black);
        }
        return y + textUnits_ * 0.6;
    }

    // Placed upwards from the given bottom, so the text is measured first to find its top.
    void Footer(const QString& text, double left, double width, double bottom)
    {
        painter_.setFont(note_);
        painter_.setPen(kNoteColour);
        const QRectF area = Measure(QRectF(left, 0, width, 0), Qt::AlignLeft, text);
        Text(QRectF(left, bottom - area.height(), width, area.height()), Qt::AlignLeft | Qt::AlignBottom, text);
        painter_.setPen(Qt::black);
    }

    // The room the content must leave free above the bottom margin: one row of the note font and
    // one text height of space.
    double FooterHeight() { return QFontMetricsF(note_, painter_.device()).height() + textUnits_; }

private:
    // Pixel sizes count in the painter's scaled units, so one pixel is a tenth of a millimetre: at
    // 3.0 mm, scale 1.5 gives 45. The floor of 1 is there because Qt refuses a pixel size of zero.
    // Weight and slant are set outright, so those of the given font do not carry over.
    QFont Sized(const QFont& font, double scale, bool bold) const
    {
        QFont sized = font;
        sized.setPixelSize(std::max(1, static_cast<int>(std::lround(textUnits_ * scale))));
        sized.setBold(bold);
        sized.setItalic(false);
        return sized;
    }

    // The height of the area is ignored and replaced by one that no text reaches, so the result is
    // as tall as the text needs. It uses the painter's current font, which must be set before.
    QRectF Measure(const QRectF& area, int flags, const QString& text)
    {
        return painter_.boundingRect(QRectF(area.left(), area.top(), area.width(), 1e6), flags, text);
    }

    // An area of height 0 means as tall as the text needs. Text aligned to the bottom needs an
    // area with a real height, and its returned position must not be used, because it was measured
    // against the bottom of the huge area in Measure.
    QRectF Text(const QRectF& area, int flags, const QString& text)
    {
        QRectF used = Measure(area, flags, text);
        // A word wider than the line, such as a design's name without spaces,
        // is broken where the line ends rather than run off the paper.
        if ((flags & Qt::TextWordWrap) != 0 && used.width() > area.width()) {
            flags = (flags & ~Qt::TextWordWrap) | Qt::TextWrapAnywhere;
            // Breaking inside words changes the number of rows, so the height is taken again.
            used = Measure(area, flags, text);
        }
        if (paint_)
            painter_.drawText(area.height() > 0 ? area : QRectF(area.left(), area.top(), area.width(), used.height()),
                              flags, text);
        return used;
    }

    double Heading(const QString& text, double left, double width, double y)
    {
        painter_.setFont(heading_);
        const double bottom = Text(QRectF(left, y, width, 0), Qt::TextWordWrap, text).bottom();
        if (paint_) {
            painter_.save();
            // The rule under the heading is 0.2 mm thick, 2 units; save and restore keep this pen
            // from the texts that follow.
            painter_.setPen(QPen(Qt::black, 0.2 * kUnitsPerMm));
            painter_.drawLine(QPointF(left, bottom), QPointF(left + width, bottom));
            painter_.restore();
        }
        return bottom + textUnits_ * 0.3;
    }

    // The caption on the left; on the right the figure, and its note after it
    // on the same row where there is room, else below.
    double Line(const SheetLine& line, double left, double width, double y)
    {
        // Over the full A4 width of 1800 units, the caption gets (1800 - 20) * 0.45 = 801 and the
        // value the remaining 979.
        const double captionWidth = (width - kCellGap) * 0.45;
        const double valueLeft = left + captionWidth + kCellGap;
        const double valueWidth = left + width - valueLeft;
        painter_.setFont(regular_);
        const QRectF caption = Text(QRectF(left, y, captionWidth, 0), Qt::TextWordWrap, FromUtf8(line.caption));
        painter_.setFont(bold_);
        const QRectF value = Text(QRectF(valueLeft, y, valueWidth, 0), Qt::TextWordWrap, FromUtf8(line.text));
        double bottom = std::max(caption.bottom(), value.bottom());
        if (!line.note.empty()) {
            const QString note = FromUtf8(line.note);
            painter_.setFont(note_);
            painter_.setPen(kNoteColour);
            const double noteWidth = painter_.fontMetrics().horizontalAdvance(note);
            // One and a half rows tell a single row from two without depending on exact heights.
            const double singleRow = QFontMetricsF(bold_, painter_.device()).height() * 1.5;
            // Beside the value, the note takes the value's own height and is aligned to its
            // bottom, so it adds nothing to the line's height. Below, it wraps in the value's
            // column and moves the bottom down.
            if (value.height() < singleRow && value.width() + kCellGap + noteWidth <= valueWidth)
                Text(QRectF(value.right() + kCellGap, y, valueWidth - value.width() - kCellGap, value.height()),
                     Qt::AlignLeft | Qt::AlignBottom, note);
            else
                bottom = std::max(
                    bottom, Text(QRectF(valueLeft, value.bottom(), valueWidth, 0), Qt::TextWordWrap, note).bottom());
            painter_.setPen(Qt::black);
        }
        return bottom + textUnits_ * 0.15;
    }

    QPainter& painter_;
    bool paint_;
    double textUnits_;
    QFont regular_, bold_, note_, heading_, title_;
};

// Fixed greys and black on white for the plot, so that these colours do not follow a dark desktop
// theme onto the paper.
QPalette PrintPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Mid, QColor(150, 150, 150));
    palette.setColor(QPalette::Link, QColor(90, 90, 90));
    palette.setColor(QPalette::Highlight, Qt::black);
    return palette;
}

// Lays the whole sheet out from the top margin; returns the bottom of its
// content.
double LayOut(SheetLayout& layout, const WindingSheet& sheet, const QSizeF& paper)
{
    // On A4, 2100 units wide, the width is 1800 and each half (1800 - 60) / 2 = 870; the right
    // half starts at 1080 and ends at 1950, on the margin.
    const double left = kMargin;
    const double width = paper.width() - 2 * kMargin;
    const double half = (width - kColumnGap) / 2;
    const double right = left + half + kColumnGap;
    double y = layout.Title(sheet, left, width, kMargin);
    y = layout.Section(sheet.entries, left, width, y, 2);
    for (const SheetSection& section : sheet.winding)
        y = layout.Section(section, left, width, y);
    // Both halves start from the same y and the taller decides where the next section begins. The
    // order in which the two calls run is open, which does no harm as each sets its own fonts and
    // leaves the pen black.
    y = std::max(layout.Section(sheet.core, left, half, y), layout.Section(sheet.expected, right, half, y));
    y = layout.Section(sheet.verdicts, left, width, y);

    const double sketch = layout.Figure(
        FromUtf8(kSheetSketchHeading), QString(), left, half, y,
        [&](QPainter& painter, const QRectF& area) { PaintWindowSketch(painter, area, sheet.sketch, Qt::black); });
    const double plot = layout.Figure(FromUtf8(kResponsePlotName), FromUtf8(sheet.plotCaption), right, half, y,
                                      [&](QPainter& painter, const QRectF& area) {
                                          // Without a plot, the heading, the caption and the empty
                                          // space remain, so the layout does not depend on it.
                                          if (sheet.plot)
                                              PaintFrequencyPlot(painter, area, *sheet.plot, PrintPalette());
                                      });
    return std::max(sketch, plot);
}

} // namespace

void PaintWindingSheet(QPainter& painter, const WindingSheet& sheet, const QFont& font)
{
    const QPaintDevice* device = painter.device();
    // Units in one device pixel: at 1200 dpi it is 254 / 1200, about 0.212. Each axis has its own,
    // since a printer's resolutions may differ.
    const double unitsPerPixelX = 25.4 * kUnitsPerMm / device->logicalDpiX();
    const double unitsPerPixelY = 25.4 * kUnitsPerMm / device->logicalDpiY();
    const QSizeF paper(device->width() * unitsPerPixelX, device->height() * unitsPerPixelY);

    painter.save();
    painter.scale(1 / unitsPerPixelX, 1 / unitsPerPixelY);
    painter.setPen(Qt::black);
    // The largest text at which the sheet fits; the smallest where none does.
    double textMm = kTextHeights.back();
    // The heights fall, so the first that fits is the largest.
    for (const double height : kTextHeights) {
        SheetLayout trial(painter, font, height, false);
        if (LayOut(trial, sheet, paper) <= paper.height() - kMargin - trial.FooterHeight()) {
            textMm = height;
            break;
        }
    }
    SheetLayout layout(painter, font, textMm, true);
    LayOut(layout, sheet, paper);
    // The footer stands outside LayOut, at a place fixed by the paper, which is why the trials
    // subtract its height.
    layout.Footer(FromUtf8(sheet.footer), kMargin, paper.width() - 2 * kMargin, paper.height() - kMargin);
    painter.restore();
}

QByteArray WindingSheetPdf(const WindingSheet& sheet, const QFont& font, const QString& title)
{
    // The order of declaration matters: the buffer writes into the bytes and the writer into the
    // buffer, so each must outlive the next. The inner block closes the writer before the bytes
    // are returned.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Without page margins, the device covers the whole paper, and the layout's own margin
        // counts from the paper's edge.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(title);
        writer.setCreator(FromUtf8(sheet.footer));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        PaintWindingSheet(painter, sheet, font);
        // Ended by hand to learn whether it succeeded; an empty result is how the caller hears of
        // a failure.
        if (!painter.end())
            return {};
    }
    return bytes;
}
