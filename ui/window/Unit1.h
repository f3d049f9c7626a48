#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculate_command.h"
#include "calculation.h"
#include "calculation_entries.h"
#include "design_files.h"
#include "failure.h"
#include "focus_keeping_boxes.h"
#include "sketch_figures.h"
#include "transformer_design.h"

class CloseQuestion;
class CoreCommands;
class DeclaredPage;
class DeclaredPageTabs;
class FileDialogs;
class MessageBoxes;
class QKeyEvent;
class QLabel;
class ReportPrinter;
class SpokenNotice;
class WindingSheetCommands;
struct PagesBasis;
struct PageDeclaration;
struct SheetBasis;

namespace Ui {
class TForm1;
}

// The program's one window: ten entries, the results of a calculation, the
// report on a second page, the declared pages after them, and the menu.
class TForm1 final : public QMainWindow, private CalculateObserver, private DesignFields {
    Q_OBJECT

public:
    using DecimalSymbolSource = std::function<QString()>;

    // With Qt's own file dialogs.
    TForm1(MessageBoxes& boxes, ReportPrinter& printer, DecimalSymbolSource decimalSymbol, QWidget* parent = nullptr);
    TForm1(MessageBoxes& boxes, ReportPrinter& printer, FileDialogs& dialogs, DecimalSymbolSource decimalSymbol,
           QWidget* parent = nullptr);
    ~TForm1() override;

    const TransformerDesign& Design() const { return design_; }
    // A declared page, built when its tab is first shown; null until then.
    DeclaredPage* BuiltPage(const PageDeclaration& declaration) const;
    char DecimalSeparator() const { return decimalSeparator_; }
    // Opens a design as Файл → Открыть does, without asking for the file.
    void OpenDesign(const QString& path) { files_.OpenFile(path); }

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

    void EntryStored(std::size_t row) override;
    void EntryRefused(std::size_t row, double keptValue) override;
    void ResultReady(ShownResult which, double storedValue) override;
    void VerdictDecided(Winding winding, bool fits) override;
    DesignTexts FieldTexts() const override;
    void CalculateFrom(const DesignTexts& texts) override;

    void EmptyEntriesAndResults();
    // After any entry's edit, typed or filled in.
    void EntriesEdited();
    // Page 1's texts as typed, in the order of its entry rows.
    std::vector<std::string> PageOneTexts() const;
    // Puts a text into its entry on any page as if typed.
    void FillEntry(std::string_view page, std::string_view entry, const QString& text);
    // False when the report could not be read, which the error box has said.
    bool LoadReportView();
    void SaySummary(PerWinding<bool> fits);
    void OpenResultsList();
    void NameEntriesAndPages();
    void ShowFailure(const Failure& failure);
    void ReadDecimalSeparator();
    // Frames a field of page 1 in red while the last calculation kept its
    // earlier value in place of its text, and gives it its tooltip.
    void MarkCalculationEntry(std::size_t i, std::optional<double> keptValue);
    void PlaceWindowFrame();
    void TieResultsToCaptions();
    void LetPage1Scroll();
    void ShowVerdict(QLabel* label, bool fits, const char* text, const std::string& toolTip);
    // What the declared pages and the winding sheet are made of now.
    PagesBasis BasisOfPages() const;
    SheetBasis BasisOfSheet() const;
    // Whether an entry of page 1 differs from what the last calculation read.
    bool PageOneChanged() const;

    std::unique_ptr<Ui::TForm1> ui;
    FocusKeepingBoxes boxes_;
    ReportPrinter& printer_;
    DecimalSymbolSource decimalSymbol_;
    char decimalSeparator_ = '.';
    // The separator of the command in progress, fixed for the whole command.
    char commandSeparator_ = '.';
    TransformerDesign design_;
    SketchedWindow sketched_;
    // Whether the record holds a calculation that ran all of its steps, which
    // is what the declared pages and the winding sheet work from.
    bool designComplete_ = false;
    // Page 1's texts as the last calculation read them.
    std::array<QString, kCalculationEntries.size()> calculatedTexts_;
    // What the last calculation kept for each field of page 1 it refused.
    std::array<std::optional<double>, kCalculationEntries.size()> keptValues_{};
    SpokenNotice* notice_ = nullptr;
    bool framePlaced_ = false;
    DesignFiles files_;
    std::unique_ptr<DeclaredPageTabs> pages_;
    std::unique_ptr<WindingSheetCommands> sheets_;
    std::unique_ptr<CoreCommands> cores_;
    std::unique_ptr<CloseQuestion> closeQuestion_;
};

// Sets a label's text and sizes it to that text, as a caption label does;
// an empty label keeps the width of one blank so its colour stays visible.
// A result's name for screen readers follows its text.
void SetLabelText(QLabel* label, const QString& text);
