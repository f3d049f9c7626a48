#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page_declaration.h"

class QLabel;
class QLineEdit;
class FrequencyPlot;

// A page built from its declaration: its entries, and the figures its work
// words from the entries of every page and the last complete calculation. It
// only shows what it is given.
class DeclaredPage final : public QWidget {
    Q_OBJECT

public:
    DeclaredPage(const PageDeclaration& declaration, char decimalSeparator, QWidget* parent = nullptr);

    std::vector<std::string> EntryTexts() const;
    std::vector<QString> EntryQTexts() const;
    void SetEntryTexts(const std::vector<QString>& texts);
    QLineEdit* FirstEntry() const { return entries_.front(); }
    QLineEdit* LastEntry() const { return entries_.back(); }
    // Shows the page's view, as its declaration worked it with the texts of every page.
    void Show(const PageView& view, char decimalSeparator);
    // Placeholders and hints follow the user's decimal symbol.
    void UseDecimalSeparator(char decimalSeparator);

signals:
    void EntryEdited();

private:
    const PageDeclaration& declaration_;
    std::vector<QLineEdit*> entries_;
    std::vector<QLabel*> results_;
    std::vector<QLabel*> verdicts_;
    QLabel* notice_ = nullptr;
    FrequencyPlot* plot_ = nullptr;
    std::optional<std::pair<FrequencyResponse, char>> plotted_;
};
