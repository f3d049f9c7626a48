#pragma once

#include <QDialog>
#include <array>

#include "core_choice.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class SpokenNotice;
struct Lamination;

// The catalogue's E-I laminations, the smallest tongue first, and the stack to
// build the chosen one to: one of the usual multiples of its tongue or one
// typed in mm. Enter, OK or a double click on a row chooses; Escape or
// "Отмена" leaves without a choice. A typed stack the core's page would refuse
// keeps the dialog open and says why.
class CatalogueDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CatalogueDialog(QWidget* parent);

    // Opens it over its window, the figures in the user's decimal symbol; the
    // last choice stays selected.
    void OpenWith(char decimalSeparator);
    void accept() override;

signals:
    void Chosen(const Lamination* lamination, double stack);

private:
    const Lamination* Selected() const;
    void ShowStacks();
    void ShowRows();

    QTreeWidget* list_;
    std::array<QRadioButton*, kUsualStacks.size()> usual_{};
    QRadioButton* typed_;
    QLineEdit* typedStack_;
    QLabel* refusal_;
    SpokenNotice* spoken_;
    char separator_ = ',';
};
