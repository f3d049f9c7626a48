#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculation.h"
#include "core_page.h"
#include "design_files.h"
#include "failure.h"
#include "focus_keeping_boxes.h"
#include "sketch_figures.h"
#include "transformer_design.h"
#include "winding_sheet_commands.h"

class QKeyEvent;
class QLabel;
class DeclaredPage;
struct PageDeclaration;
struct PageView;
class SpokenNotice;
class FileDialogs;
class MessageBoxes;
class ReportPrinter;

namespace Ui {
class TForm1;
}

// The program's one window: ten entries, the results of a calculation, the
// report on a second page, and the menu.
class TForm1 final : public QMainWindow, private DesignObserver, private DesignFields {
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
    void closeEvent(QCloseEvent* event) override;

private:
    // Sees every key typed into the window before the focused control does;
    // returns true when the key is used up here.
    bool FormKeyPress(QKeyEvent* event);

    void ResultReady(ShownResult which, double storedValue) override;
    void VerdictDecided(Winding winding, bool fits) override;
    DesignTexts FieldTexts() const override;
    void CalculateFrom(const DesignTexts& texts) override;

    void EmptyEntriesAndResults();
    // False when the report could not be read, which the error box has said.
    bool LoadReportView();
    void SaySummary();
    void OpenResultsList();
    void NameEntriesAndPages();
    QWidget* FirstControlOf(QWidget* page) const;
    void ShowFailure(const Failure& failure);
    void ReadDecimalSeparator();
    void PlaceWindowFrame();
    void TieResultsToCaptions();
    void LetPage1Scroll();
    void ShowVerdict(QLabel* label, bool fits, const char* text, const std::string& toolTip);
    void PageChanged(int page);
    void BuildPage(std::size_t index);
    void FocusFirstControlOf(int page);
    void RefreshPages();
    // The menu's winding sheet, and whether there is a calculation to make one of.
    void AddWindingSheetCommands();
    bool SheetReady();
    WindingSheet CurrentSheet() const;
    // Whether an entry of page 1 differs from what the last calculation read.
    bool PageOneChanged() const;
    void PageOneEdited();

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
    // is what the declared pages work from.
    bool designComplete_ = false;
    // A declared page on its tab, after the calculation's own two: built when
    // the tab is first shown, its texts kept here until then.
    struct PageOnTab {
        const PageDeclaration* declaration;
        QWidget* sheet;
        DeclaredPage* page = nullptr;
        std::vector<QString> texts;
        // The verdicts last told, which a turn is told against.
        std::vector<std::string> verdictsSaid;
    };
    std::vector<PageOnTab> pages_;
    void RefreshPage(PageOnTab& slot);
    void SayChangedVerdicts(PageOnTab& slot, const PageView& view);
    // Page 1's texts as the last calculation read them, and whether the
    // declared pages last said that they have changed since.
    std::array<QString, 10> calculatedTexts_;
    bool changeShown_ = false;
    SpokenNotice* notice_ = nullptr;
    bool framePlaced_ = false;
    DesignFiles files_;
    WindingSheetCommands sheets_;
};

// Sets a label's text and sizes it to that text, as a caption label does;
// an empty label keeps the width of one blank so its colour stays visible.
// A result's name for screen readers follows its text.
void SetLabelText(QLabel* label, const QString& text);
