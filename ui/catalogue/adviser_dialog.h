#pragma once

#include <QDialog>
#include <vector>

#include "core_adviser.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTreeWidget;
struct Lamination;

// The catalogue cores the design works on, the least steel first, with what
// each makes of it; when none does, the words why. Enter, OK or a double click
// on a row chooses; Escape or "Отмена" leaves without a choice.
class AdviserDialog final : public QDialog {
    Q_OBJECT

public:
    explicit AdviserDialog(QWidget* parent);

    // Opens it over its window, the figures in the user's decimal symbol.
    void OpenWith(const CoreAdvice& advice, char decimalSeparator);
    void accept() override;

signals:
    void Chosen(const Lamination* lamination, double stack);

private:
    QTreeWidget* list_;
    QLabel* whyNone_;
    QPushButton* choose_;
    QPushButton* cancel_;
    std::vector<CoreCandidate> fitting_;
};
