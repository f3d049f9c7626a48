#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "page_declaration.h"

class QAbstractButton;
class QHBoxLayout;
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
    // The last control in the page's Tab order: its last command, else its last entry.
    QWidget* LastControl() const;
    // Sets the entry of that key as if typed; nothing when its text is already that.
    void SetEntryText(std::string_view key, const QString& text);
    // A command of the window's own, in a row under the entries and after them
    // in the Tab order.
    void AddCommand(QAbstractButton* button);
    // A line of the window's own above the figures, which the page's view does
    // not replace; hidden while empty.
    void ShowRemark(const QString& text);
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
    std::vector<QAbstractButton*> commands_;
    QHBoxLayout* commandRow_ = nullptr;
    QLabel* remark_ = nullptr;
    QLabel* notice_ = nullptr;
    FrequencyPlot* plot_ = nullptr;
    std::optional<std::pair<FrequencyResponse, char>> plotted_;
};
