#pragma once

#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

#include "response_plot.h"

class QPainter;
class QPalette;

// Paints the plot within the bounds, in the painter's font and the palette's
// colours: the user's on screen, black on white on paper.
void PaintFrequencyPlot(QPainter& painter, const QRectF& bounds, const ResponsePlotFigures& plot,
                        const QPalette& colours);

// The transformer's frequency response, drawn in the user's palette; it takes
// no focus and tells a screen reader the cutoffs in its description.
class FrequencyPlot final : public QWidget {
    Q_OBJECT

public:
    explicit FrequencyPlot(QWidget* parent = nullptr);

    // Nothing is drawn without figures.
    void Show(const std::optional<ResponsePlotFigures>& figures, const QString& description);
    const std::optional<ResponsePlotFigures>& Figures() const { return figures_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ResponsePlotFigures> figures_;
};
