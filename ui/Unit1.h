#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "calculation.h"
#include "failure.h"
#include "sketch_figures.h"
#include "transformer_design.h"

class QKeyEvent;
class QLabel;
class MagneticPage;
class MessageBoxes;
class ReportPrinter;

namespace Ui {
class TForm1;
}

// The program's one window: ten entries, the results of a calculation, the
// report on a second page, and the menu.
class TForm1 final : public QMainWindow, private DesignObserver {
    Q_OBJECT

public:
    using DecimalSymbolSource = std::function<QString()>;

    TForm1(MessageBoxes& boxes, ReportPrinter& printer, DecimalSymbolSource decimalSymbol, QWidget* parent = nullptr);
    ~TForm1() override;

    const TransformerDesign& Design() const { return design_; }
    // The page of the core, built when it is first shown; null until then.
    MagneticPage* Magnetic() const { return magneticPage_; }
    char DecimalSeparator() const { return decimalSeparator_; }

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
    void VerdictDecided(Winding winding, bool fits) override;

    void LoadReportView();
    void ShowFailure(const Failure& failure);
    void ReadDecimalSeparator();
    void PlaceWindowFrame();
    void TieResultsToCaptions();
    void FocusFirstControlOf(int page);
    void RefreshMagneticPage();

    std::unique_ptr<Ui::TForm1> ui;
    MessageBoxes& boxes_;
    ReportPrinter& printer_;
    DecimalSymbolSource decimalSymbol_;
    char decimalSeparator_ = '.';
    // The separator of the command in progress, fixed for the whole command.
    char commandSeparator_ = '.';
    TransformerDesign design_;
    SketchedWindow sketched_;
    // Whether the record holds a calculation that ran all of its steps, which
    // is what the page of the core works from.
    bool designComplete_ = false;
    MagneticPage* magneticPage_ = nullptr;
    bool framePlaced_ = false;
};

// Sets a label's text and sizes it to that text, as a caption label does;
// an empty label keeps the width of one blank so its colour stays visible.
// A result's name for screen readers follows its text.
void SetLabelText(QLabel* label, const QString& text);
