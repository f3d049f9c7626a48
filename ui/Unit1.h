#pragma once

#include <array>

#include <QMainWindow>
#include <QString>
#include <functional>

#include "calculation.h"
#include "failure.h"
#include "transformer_design.h"
#include "ui_Unit1.h"

class QKeyEvent;
class QLabel;
class MessageBoxes;
class ReportPrinter;

// The program's one window: ten entries, the results of a calculation, the
// report on a second page, and the menu.
class TForm1 final : public QMainWindow, private DesignObserver {
    Q_OBJECT

public:
    using DecimalSymbolSource = std::function<QString()>;

    TForm1(MessageBoxes& boxes, ReportPrinter& printer, DecimalSymbolSource decimalSymbol, QWidget* parent = nullptr);
    ~TForm1() override;

    const TransformerDesign& design() const { return design_; }
    char decimalSeparator() const { return decimalSeparator_; }

public slots:
    void Button1Click();
    void NewClick();
    void PrintClick();
    void NCloseClick();
    void AboutClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Sees every key typed into the window before the focused control does;
    // returns true when the key is used up here.
    bool FormKeyPress(QKeyEvent* event);

    void ResultReady(ShownResult which, double storedValue) override;
    void VerdictDecided(int winding, bool fits) override;

    // The entry fields in row order, the order they are read in.
    std::array<QLineEdit*, 10> Entries() const;
    void LoadReportView();
    void ShowFailure(const Failure& failure);
    void ReadDecimalSeparator();
    void PlaceWindowFrame();
    void TieResultsToCaptions();
    void FocusFirstControlOf(int page);

    Ui::TForm1 ui;
    MessageBoxes& boxes_;
    ReportPrinter& printer_;
    DecimalSymbolSource decimalSymbol_;
    char decimalSeparator_ = '.';
    // The separator of the command in progress, fixed for the whole command.
    char commandSeparator_ = '.';
    TransformerDesign design_;
    bool framePlaced_ = false;
};

// Sets a label's text and sizes it to that text, as a caption label does;
// an empty label keeps the width of one blank so its colour stays visible.
// A result's name for screen readers follows its text.
void SetLabelText(QLabel* label, const QString& text);
