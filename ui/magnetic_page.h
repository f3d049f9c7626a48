#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "core_page.h"

class QLabel;
class QLineEdit;
class FrequencyPlot;

// The page of the core, the valve and the winding order: its entries, and the
// figures the core words from them and the last complete calculation. It only
// shows what it is given.
class MagneticPage final : public QWidget {
    Q_OBJECT

public:
    explicit MagneticPage(char decimalSeparator, QWidget* parent = nullptr);

    std::array<std::string, kCoreEntryCount> EntryTexts() const;
    void SetEntryTexts(const std::array<QString, kCoreEntryCount>& texts);
    QLineEdit* FirstEntry() const { return entries_.front(); }
    QLineEdit* LastEntry() const { return entries_.back(); }
    void Show(const CorePageView& view, char decimalSeparator);
    // Placeholders and hints follow the user's decimal symbol.
    void UseDecimalSeparator(char decimalSeparator);

signals:
    void EntryEdited();

private:
    std::array<QLineEdit*, kCoreEntryCount> entries_{};
    std::array<QLabel*, 14> results_{};
    std::array<QLabel*, 2> verdicts_{};
    QLabel* notice_ = nullptr;
    FrequencyPlot* plot_ = nullptr;
    std::optional<std::pair<FrequencyResponse, char>> plotted_;
};
