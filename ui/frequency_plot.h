#pragma once

#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

#include "response_plot.h"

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
    int PlaceMarkTexts(const QRectF& area, std::vector<QRectF>& places) const;

    std::optional<ResponsePlotFigures> figures_;
};
