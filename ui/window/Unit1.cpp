/*
 * Carries page 1's texts through a calculation and spreads the outcome over the result labels, the
 * sketch, the report view and the declared pages. Button1Click hands the texts to the calculate
 * command together with this window as its observer, and the observer methods show entries,
 * results and verdicts from the shared record design_. decimalSeparator_ follows the user's
 * settings, while commandSeparator_ is fixed when a calculation starts and serves all that is
 * shown of it. The constructor's order matters: signal handlers and callbacks reach pages_, cores_
 * and notice_, which are made one after another.
 */
#include "Unit1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "accessible_names.h"
#include "calculation_page.h"
#include "close_question.h"
#include "core_commands.h"
#include "decimal_symbol.h"
#include "declared_page_tabs.h"
#include "entry_mark.h"
#include "file_dialogs.h"
#include "menu_mnemonics.h"
#include "message_boxes.h"
#include "number_text.h"
#include "page_scroll.h"
#include "report_file.h"
#include "report_printer.h"
#include "results_list.h"
#include "spoken_notice.h"
#include "spoken_words.h"
#include "ui_Unit1.h"
#include "utf8_text.h"
#include "verdict_colour.h"
#include "winding_sheet_commands.h"
#include "window_fill.h"
#include "window_placement.h"
#include "window_sketch.h"
#include "working.h"

// OTCALC_AUTHOR and OTCALC_CONTACT come from the build settings.

namespace {

constexpr QSize kOuterSize(726, 480);
constexpr QPoint kOuterPosition(323, 149);

// The widgets of page 1's entry rows, in the order of kCalculationEntries.
struct EntryWidgets {
    // Pointers to members, so the table can be a constant made before any form exists;
    // (*ui).*(row.field) then gives the widget of one form.
    EntryField* Ui_TForm1::*field;
    QLabel* Ui_TForm1::*caption;
    QLabel* Ui_TForm1::*unit;
};

constexpr auto kEntryWidgets = std::to_array<EntryWidgets>({
    {&Ui_TForm1::Edit1, &Ui_TForm1::Label1, &Ui_TForm1::Label39},
    {&Ui_TForm1::Edit2, &Ui_TForm1::Label2, &Ui_TForm1::Label40},
    {&Ui_TForm1::Edit3, &Ui_TForm1::Label3, &Ui_TForm1::Label41},
    {&Ui_TForm1::Edit4, &Ui_TForm1::Label4, &Ui_TForm1::Label42},
    {&Ui_TForm1::Edit5, &Ui_TForm1::Label5, &Ui_TForm1::Label43},
    {&Ui_TForm1::Edit6, &Ui_TForm1::Label6, &Ui_TForm1::Label44},
    {&Ui_TForm1::Edit7, &Ui_TForm1::Label7, &Ui_TForm1::Label45},
    {&Ui_TForm1::Edit8, &Ui_TForm1::Label8, &Ui_TForm1::Label46},
    {&Ui_TForm1::Edit9, &Ui_TForm1::Label9, &Ui_TForm1::Label47},
    {&Ui_TForm1::Edit10, &Ui_TForm1::Label10, &Ui_TForm1::Label48},
});
// Checks the number of rows only. Their order has to be kept by hand, because row i is used with
// kCalculationEntries[i] for its notice, key and tooltip.
static_assert(kEntryWidgets.size() == kCalculationEntries.size(), "a row of widgets for each entry");

// The labels of a row of the result column: its value and its caption.
struct ResultLabelRow {
    QLabel* Ui_TForm1::*value;
    QLabel* Ui_TForm1::*caption;
};

// In the order of kCalculationResultRows, which says what each row shows.
constexpr auto kResultRows = std::to_array<ResultLabelRow>({
    {&Ui_TForm1::Label25, &Ui_TForm1::Label11},
    {&Ui_TForm1::Label26, &Ui_TForm1::Label12},
    {&Ui_TForm1::Label27, &Ui_TForm1::Label13},
    {&Ui_TForm1::Label28, &Ui_TForm1::Label14},
    {&Ui_TForm1::Label29, &Ui_TForm1::Label15},
    {&Ui_TForm1::Label30, &Ui_TForm1::Label16},
    {&Ui_TForm1::Label31, &Ui_TForm1::Label17},
    {&Ui_TForm1::Label33, &Ui_TForm1::Label19},
    {&Ui_TForm1::Label34, &Ui_TForm1::Label20},
    {&Ui_TForm1::Label35, &Ui_TForm1::Label21},
    {&Ui_TForm1::Label36, &Ui_TForm1::Label22},
    {&Ui_TForm1::Label37, &Ui_TForm1::Label23},
    {&Ui_TForm1::Label38, &Ui_TForm1::Label24},
    {&Ui_TForm1::Label50, &Ui_TForm1::Label49},
});
static_assert(kResultRows.size() == kCalculationResultRows.size(), "a row of labels for each result row");

// The value label of the row that shows the result or verdict; every one
// announced has its row.
QLabel* ValueLabelOf(const Ui_TForm1& form, const ResultRowShows& shows)
{
    // The position found in one table picks the label in the other: a match in the third row gives
    // kResultRows[2], whose value label is Label27. Moving a row in one table alone would show a
    // result beside the wrong caption.
    const auto row = std::find_if(kCalculationResultRows.begin(), kCalculationResultRows.end(),
                                  [&](const CalculationResultRow& r) { return r.shows == shows; });
    return form.*(kResultRows[static_cast<std::size_t>(row - kCalculationResultRows.begin())].value);
}

QtFileDialogs& QtDialogs()
{
    // Made at first use and kept until the program ends, so it outlives a window that holds a
    // reference to it.
    static QtFileDialogs dialogs;
    return dialogs;
}

// A result's tooltip ends with the key that lists every result.
void SetResultToolTip(QLabel* label, const std::string& toolTip)
{
    label->setToolTip(FromUtf8(WithResultsListHint(toolTip)));
}

ShownRow RowOf(const Ui_TForm1& form, const ResultLabelRow& row)
{
    return {(form.*(row.caption))->text().toStdString(), (form.*(row.value))->text().toStdString()};
}

void SetLabelColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    // The label is asked for its own background role, the same way ShowVerdict reads the plain
    // colour from Label1.
    palette.setColor(label->backgroundRole(), colour);
    label->setPalette(palette);
}

} // namespace

void SetLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    const QFontMetrics metrics(label->font());
    const int width = metrics.horizontalAdvance(text.isEmpty() ? QStringLiteral(" ") : text);
    label->resize(width, label->height());
    KeepAccessibleNameInStep(label);
}

TForm1::TForm1(MessageBoxes& boxes, ReportPrinter& printer, DecimalSymbolSource decimalSymbol, QWidget* parent) :
    TForm1(boxes, printer, QtDialogs(), std::move(decimalSymbol), parent)
{
}

// files_ is given the member boxes_, not the parameter, so boxes_ has to stay declared before
// files_ in the class: members are built in the order of declaration.
TForm1::TForm1(MessageBoxes& boxes, ReportPrinter& printer, FileDialogs& dialogs, DecimalSymbolSource decimalSymbol,
               QWidget* parent) :
    QMainWindow(parent),
    ui(std::make_unique<Ui::TForm1>()),
    boxes_(boxes),
    printer_(printer),
    decimalSymbol_(std::move(decimalSymbol)),
    files_(*this, this, boxes_, dialogs)
{
    ui->setupUi(this);
    files_.KeepCaption();
    files_.OfferRecentIn(ui->N1, ui->Save);
    setWindowIcon(QIcon(QStringLiteral(":/icons/otcalc.png")));
    // No field has a kept value yet, so this also gives every entry of page 1 its first tooltip.
    // pages_ is still null here and is passed over.
    ReadDecimalSeparator();
    TieResultsToCaptions();

    for (QLabel* label : ui->TabSheet1->findChildren<QLabel*>())
        SetLabelText(label, label->text());
    // Comes after the labels have their widths, since it measures the page by its children, and
    // before the pages are named, since from here on page 1's tab holds the scroll area in place
    // of TabSheet1.
    LetPage1Scroll();
    NameEntriesAndPages();
    notice_ = new SpokenNotice(this);
    // Needs notice_ to exist already. The basis is passed as a callback, so each request gets the
    // window's state of that moment.
    pages_ = std::make_unique<DeclaredPageTabs>(ui->PageControl1, ui->TabSheet1->font(), *notice_,
                                                [this] { return BasisOfPages(); });
    pages_->EnterPageAt(ui->TabSheet1, ui->Edit1);
    pages_->EnterPageAt(ui->TabSheet2, ui->RichEdit1);
    connect(pages_.get(), &DeclaredPageTabs::EntryEdited, this, &TForm1::EntriesEdited);
    boxes_.KeepFocusWithin(ui->PageControl1);
    for (std::size_t i = 0; i < kEntryWidgets.size(); ++i) {
        // textChanged also comes when the program changes the text, so clearing the entries or
        // opening a design runs through here as typing does.
        connect((*ui).*(kEntryWidgets[i].field), &QLineEdit::textChanged, this, [this, i] {
            // Editing a refused entry takes back what its mark says of it.
            MarkCalculationEntry(i, std::nullopt);
            pages_->Refresh();
            EntriesEdited();
        });
    }

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->New, &QAction::triggered, this, &TForm1::NewClick);
    connect(ui->Open, &QAction::triggered, this, [this] { files_.Open(); });
    connect(ui->Save, &QAction::triggered, this, [this] { files_.Save(); });
    connect(ui->SaveAs, &QAction::triggered, this, [this] { files_.SaveAs(); });
    connect(ui->Print, &QAction::triggered, this, &TForm1::PrintClick);
    connect(ui->NClose, &QAction::triggered, this, &TForm1::NCloseClick);
    connect(ui->About, &QAction::triggered, this, &TForm1::AboutClick);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, &TForm1::OpenResultsList);
    sheets_ = std::make_unique<WindingSheetCommands>(this, ui->N1, ui->Print, ui->NClose, boxes_, dialogs, printer,
                                                     [this] { return BasisOfSheet(); });
    closeQuestion_ = std::make_unique<CloseQuestion>(this, files_);
    cores_ = std::make_unique<CoreCommands>(
        this, ui->N1, ui->Print, boxes_, *notice_, *pages_,
        CoreCommandsAccess{[this] { return pages_->EntryTexts(PageOneTexts()); }, [this] { return decimalSeparator_; },
                           [this](const FilledEntry& e) { FillEntry(e.page, e.entry, FromUtf8(e.text)); }});

    // Changes are counted from the entries as the window starts with them.
    files_.Forget();
    // Installed on the application, the filter is offered the events of every object in it;
    // eventFilter picks out the few that concern this window.
    qApp->installEventFilter(this);
    ui->Edit1->setFocus();
}

TForm1::~TForm1()
{
    // The members are destroyed after this body. Events sent while they go would otherwise still
    // reach the filter, which uses ui.
    qApp->removeEventFilter(this);
}

void TForm1::Button1Click()
{
    // A change of settings while the command runs alters decimalSeparator_ alone, so one
    // calculation's figures, tooltips and summary all keep the same symbol.
    commandSeparator_ = decimalSeparator_;
    std::array<QString, kEntryWidgets.size()> typed;
    CalculationTexts texts;
    for (std::size_t i = 0; i < kEntryWidgets.size(); ++i) {
        // Kept as QString besides the converted copy, because PageOneChanged later compares it
        // with the fields directly.
        typed[i] = ((*ui).*(kEntryWidgets[i].field))->text();
        texts[i] = typed[i].toStdString();
    }

    const CalculateOutcome outcome = RunCalculateCommand(design_, texts, commandSeparator_, *this);
    // Leaves before anything is recorded: calculatedTexts_ and designComplete_ stay as the
    // previous calculation left them. An outcome without a report is relied on to carry its
    // failure.
    if (!outcome.reportCreated)
        return ShowFailure(*outcome.failure);
    calculatedTexts_ = typed;
    // The declared pages show the record only once the calculation has run to
    // its end, and show it again however the command ended.
    designComplete_ = outcome.designComplete;
    // The guard fires as the function is left, by any of the returns below, and so after the error
    // box or the spoken summary.
    const auto refreshAtTheEnd = qScopeGuard([this] { pages_->Refresh(); });
    if (outcome.failure)
        return ShowFailure(*outcome.failure);
    // The summary is spoken only when the report was read; otherwise LoadReportView has already
    // put up an error box.
    if (LoadReportView())
        SaySummary(outcome.fits);
}

void TForm1::EntryStored(std::size_t row)
{
    // Takes off the mark that an earlier calculation's refusal may have left on this field.
    MarkCalculationEntry(row, std::nullopt);
}

void TForm1::EntryRefused(std::size_t row, double keptValue)
{
    boxes_.ShowNotice(FromUtf8(kCalculationEntries[row].notice));
    MarkCalculationEntry(row, keptValue);
}

void TForm1::SaySummary(PerWinding<bool> fits)
{
    notice_->Say(FromUtf8(SummaryOfCalculation(design_, fits, commandSeparator_)));
}

void TForm1::ResultReady(ShownResult which, double storedValue)
{
    QLabel* label = ValueLabelOf(*ui, which);
    SetLabelText(label, FromUtf8(NumberToDisplayText(storedValue, commandSeparator_)));
    SetResultToolTip(label, ResultToolTip(which, design_, commandSeparator_));
}

void TForm1::VerdictDecided(Winding winding, bool fits)
{
    ShowVerdict(ValueLabelOf(*ui, winding), fits, FitVerdictText(fits),
                VerdictToolTip(winding, design_, commandSeparator_));
    // With both windings known, so is whether they fit together.
    if (winding == Winding::Second) {
        const bool together = FitTogether(design_);
        ShowVerdict(ValueLabelOf(*ui, BothWindings{}), together, JointVerdictText(together),
                    JointVerdictToolTip(design_, commandSeparator_));
    }
    // sketched_ gathers the windings from call to call, so the sketch is shown anew after each
    // verdict with what is known so far.
    AddWinding(sketched_, design_, winding, fits);
    ui->WindowSketch1->Show(SketchFiguresOf(sketched_, commandSeparator_));
}

void TForm1::ShowVerdict(QLabel* label, bool fits, const char* text, const std::string& toolTip)
{
    // The colour for a fit is borrowed from Label1, a caption that no verdict colours, so a label
    // reddened by an earlier calculation returns to the form's own background.
    SetLabelColour(label, fits ? ui->Label1->palette().color(ui->Label1->backgroundRole()) : QColor(kNoFitRed));
    SetLabelText(label, FromUtf8(text));
    SetResultToolTip(label, toolTip);
}

bool TForm1::LoadReportView()
{
    // The view is changed only after a successful read; on a failure it keeps the text it had.
    auto loaded = ReadReportText();
    if (const Failure* failure = std::get_if<Failure>(&loaded)) {
        ShowFailure(*failure);
        return false;
    }
    ui->RichEdit1->setPlainText(FromUtf8(std::get<ReportText>(loaded).lines).join(QLatin1Char('\n')));
    return true;
}

void TForm1::NewClick()
{
    if (!files_.MayStartAnew())
        return;
    // Clearing the fields sends textChanged, which reports edits to files_. Forget therefore comes
    // last, or the emptied design would count as changed.
    EmptyEntriesAndResults();
    files_.Forget();
}

void TForm1::EmptyEntriesAndResults()
{
    for (const EntryWidgets& row : kEntryWidgets)
        ((*ui).*(row.field))->clear();
    // The verdict labels keep their colour: only their text goes.
    for (const ResultLabelRow& row : kResultRows) {
        QLabel* label = (*ui).*(row.value);
        SetLabelText(label, QString());
        SetResultToolTip(label, {});
    }
    // Emptied along with the picture, so no winding of the old design is left for the next
    // calculation to add to.
    sketched_ = SketchedWindow{};
    ui->WindowSketch1->Clear();
    // The declared pages' entries stay: they describe the core and the valve,
    // which a builder keeps while varying the rest.
    designComplete_ = false;
    // The clears above may have refreshed the pages while designComplete_ was still set. This last
    // refresh shows them that the record no longer counts.
    pages_->Refresh();
}

DesignTexts TForm1::FieldTexts() const
{
    DesignTexts texts;
    // The entries go out exactly as typed, so the symbol they were typed with goes along: "2,5" is
    // a number only where the comma is the decimal symbol.
    texts.decimalSymbol = QString(QLatin1Char(decimalSeparator_));
    for (std::size_t i = 0; i < kEntryWidgets.size(); ++i)
        texts.entries[i] = ((*ui).*(kEntryWidgets[i].field))->text();
    pages_->PutTexts(texts);
    return texts;
}

void TForm1::CalculateFrom(const DesignTexts& texts)
{
    // Emptying first sets designComplete_ to false, so the refreshes sent while the fields fill
    // one by one do not pair the old record with half of the new texts. Button1Click comes last
    // because it reads the fields.
    EmptyEntriesAndResults();
    for (std::size_t i = 0; i < kEntryWidgets.size(); ++i)
        ((*ui).*(kEntryWidgets[i].field))->setText(texts.entries[i]);
    pages_->TakeTexts(texts);
    Button1Click();
}

void TForm1::PrintClick()
{
    // Prints the text now in the report view, without reading the report again. An empty result
    // means there is no failure to tell.
    if (MaybeFailure failure = printer_.PrintReport(ui->RichEdit1->toPlainText(), ui->RichEdit1->font()))
        ShowFailure(*failure);
}

void TForm1::NCloseClick()
{
    // Goes through the window's close event, as closing it by its frame does, so whatever handles
    // that event has its say here too.
    close();
}

void TForm1::AboutClick()
{
    boxes_.ShowInformation(FromUtf8(AboutText(OTCALC_AUTHOR, OTCALC_CONTACT)));
}

void TForm1::ShowFailure(const Failure& failure)
{
    boxes_.ShowError(FromUtf8(ErrorBoxText(failure.message)));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A key press that a widget ignores is passed on to its parent and comes through the filter
    // again. Comparing with the focus widget lets each press be handled once, at its first
    // receiver.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QApplication::focusWidget()
        && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The menu's mnemonics come first; FormKeyPress sees only the keys they leave. True stops
        // the event before the focused control gets it.
        return TakeMnemonicKey(key, ui->MainMenu1) || FormKeyPress(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::FormKeyPress(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // A results list lies within its page and would pass the ancestor test below, so it is left
    // out by type; it has key handling of its own.
    QWidget* focus = QApplication::focusWidget();
    // Only the controls of the pages take part; the menu bar in keyboard mode
    // keeps Enter for its own items.
    if (focus == nullptr || !ui->PageControl1->isAncestorOf(focus) || qobject_cast<ResultsList*>(focus) != nullptr)
        return false;
    // A button of the pages is pressed by Enter, as "Рассчитать" is.
    if (auto* button = qobject_cast<QAbstractButton*>(focus);
        button != nullptr && !(event->modifiers() & Qt::ShiftModifier)) {
        button->click();
        return true;
    }
    // Enter moves on as Tab does. Shift+Enter also goes forward, and on a button it passes to the
    // next control without pressing it.
    focusNextPrevChild(true);
    return true;
}

DeclaredPage* TForm1::BuiltPage(const PageDeclaration& declaration) const
{
    return pages_->Built(declaration);
}

std::vector<std::string> TForm1::PageOneTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(kEntryWidgets.size());
    for (const EntryWidgets& row : kEntryWidgets)
        texts.push_back(((*ui).*(row.field))->text().toStdString());
    return texts;
}

PagesBasis TForm1::BasisOfPages() const
{
    // A null record means that no complete calculation is there. Otherwise the pointer leads to
    // the window's own design_, which the next calculation changes in place. Edits are reported
    // only against a complete calculation, as there is nothing to differ from without one.
    return {designComplete_ ? &design_ : nullptr, PageOneTexts(), decimalSeparator_,
            designComplete_ && PageOneChanged()};
}

void TForm1::EntriesEdited()
{
    files_.EntriesEdited();
    // The fields are connected before cores_ is made, so an edit during construction can arrive
    // while it is still null.
    if (cores_)
        cores_->EntriesEdited();
}

void TForm1::FillEntry(std::string_view page, std::string_view entry, const QString& text)
{
    if (page != kCalculationPageKey)
        return pages_->SetEntryText(page, entry, text);
    for (std::size_t i = 0; i < kEntryWidgets.size(); ++i)
        if (kCalculationEntries[i].key == entry) {
            QLineEdit* field = (*ui).*(kEntryWidgets[i].field);
            // Setting even an equal text would move the cursor to the end and drop the selection
            // and the undo history, so a field that already has the text is left alone. A key that
            // matches no entry changes nothing on page 1.
            if (field->text() != text)
                field->setText(text);
        }
}

bool TForm1::PageOneChanged() const
{
    // Compares texts, not numbers: "2" edited to "2.0" counts as a change, and typing "2" again
    // takes the change back.
    for (std::size_t i = 0; i < kEntryWidgets.size(); ++i)
        if (((*ui).*(kEntryWidgets[i].field))->text() != calculatedTexts_[i])
            return true;
    return false;
}

void TForm1::OpenResultsList()
{
    // The declared pages are asked first. Page 1 is recognised as a descendant of the current tab,
    // because the tab itself holds the scroll area around it.
    if (pages_->OpenResultsList() || !ui->PageControl1->currentWidget()->isAncestorOf(ui->TabSheet1))
        return;
    QStringList rows;
    QRect over;
    for (const ResultLabelRow& row : kResultRows) {
        rows.append(FromUtf8(RowWords(RowOf(*ui, row))));
        over |= ((*ui).*(row.caption))->geometry();
    }
    // The rectangle so far spans the captions only, starting from a null one that the first union
    // replaces. It is widened to the right and never narrowed: on a page 400 wide its right edge
    // is at least 392.
    over.setRight(std::max(over.right(), ui->TabSheet1->width() - 8));
    ResultsList::OpenOn(ui->TabSheet1, rows, over, nullptr);
}

SheetBasis TForm1::BasisOfSheet() const
{
    DesignTexts texts = FieldTexts();
    // The declared pages' texts are taken as they stand, but page 1's are replaced by those last
    // calculated, so that they match design_. If a field went from 220 to 230 since then, the
    // sheet still gets 220. cores_ is used below without a test, so this must not be called before
    // the constructor has made it.
    std::copy(calculatedTexts_.begin(), calculatedTexts_.end(), texts.entries.begin());
    return {designComplete_ ? &design_ : nullptr,
            texts,
            commandSeparator_,
            files_.CurrentFile(),
            decimalSeparator_,
            cores_->FilledFrom()};
}

void TForm1::MarkCalculationEntry(std::size_t i, std::optional<double> keptValue)
{
    // Remembered so that ReadDecimalSeparator can tell refused fields from the others.
    keptValues_[i] = keptValue;
    // A refusal speaks of the calculation that made it, in its decimal symbol.
    const char separator = keptValue ? commandSeparator_ : decimalSeparator_;
    MarkEntry((*ui).*(kEntryWidgets[i].field), keptValue.has_value(),
              FromUtf8(CalculationEntryToolTip(kCalculationEntries[i], keptValue, separator)));
}

void TForm1::ReadDecimalSeparator()
{
    decimalSeparator_ = DecimalSeparatorFrom(decimalSymbol_ ? decimalSymbol_() : QString());
    // Tooltips are written with the decimal symbol, so they are made again for the new one.
    // Refused fields are passed over: theirs keep the symbol of the calculation that refused them.
    for (std::size_t i = 0; i < kEntryWidgets.size(); ++i)
        if (!keptValues_[i])
            MarkCalculationEntry(i, std::nullopt);
    // At start, before the declared pages are there, nothing is shown yet.
    if (pages_)
        pages_->UseDecimalSeparator(decimalSeparator_);
}

void TForm1::changeEvent(QEvent* event)
{
    // The application hands a change of the user's settings on to every window.
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    QMainWindow::changeEvent(event);
}

bool TForm1::event(QEvent* event)
{
    // The frame is only known once the window manager has framed the window;
    // then the outer size and place can be set.
    if (!framePlaced_ && event->type() == QEvent::WindowActivate)
        PlaceWindowFrame();
    return QMainWindow::event(event);
}

void TForm1::PlaceWindowFrame()
{
    // Set before anything else, so the window is placed at most once and a later activation does
    // not undo the user's own moving or sizing. A window first activated maximized, minimized or
    // full screen is not placed afterwards either.
    framePlaced_ = true;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    QRect outer(kOuterPosition, kOuterSize);
    if (const QScreen* opensOn = screen())
        outer = FrameWithinScreen(outer, opensOn->availableGeometry());
    // resize takes the size without the frame, while move takes the corner with it. With a frame
    // of 8 left, right and below and 31 above, an outer 726 by 480 leaves 710 by 441 inside.
    resize(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
    move(outer.topLeft());
}

void TForm1::LetPage1Scroll()
{
    // The controls of page 1 keep their fixed places.
    const int index = ui->PageControl1->indexOf(ui->TabSheet1);
    // Read before the tab is removed, since its title goes with it.
    const QString title = ui->PageControl1->tabText(index);
    QScrollArea* scroll = PageScroll(QStringLiteral("TabSheet1Scroll"));
    const QRect controls = ui->TabSheet1->childrenRect();
    // QRect's right() and bottom() name the last pixel inside, hence the added 1: controls ending
    // at pixel 699 need a width of 700. Without a minimum size the page could shrink below its
    // controls instead of scrolling.
    ui->TabSheet1->setMinimumSize(controls.right() + 1, controls.bottom() + 1);
    ui->PageControl1->removeTab(index);
    scroll->setWidget(ui->TabSheet1);
    ui->PageControl1->insertTab(index, scroll, title);
    // Taking out a tab can make another one current, so page 1 is chosen again.
    ui->PageControl1->setCurrentIndex(index);
}

void TForm1::NameEntriesAndPages()
{
    for (const EntryWidgets& row : kEntryWidgets)
        ((*ui).*(row.field))
            ->setAccessibleName(FromUtf8(EntryFieldName(((*ui).*(row.caption))->text().toStdString(),
                                                        ((*ui).*(row.unit))->text().toStdString())));
    // A screen reader names the page that the focus moves into.
    for (int i = 0; i < ui->PageControl1->count(); ++i)
        NamePage(ui->PageControl1->widget(i), ui->PageControl1->tabText(i));
    ui->Button1->setToolTip(FromUtf8(ResultsListHint()));
    // An empty tooltip still gets the hint about the results list, so the result labels offer it
    // before the first calculation.
    for (const ResultLabelRow& row : kResultRows)
        SetResultToolTip((*ui).*(row.value), {});
}

void TForm1::TieResultsToCaptions()
{
    for (const ResultLabelRow& row : kResultRows)
        TieToCaption((*ui).*(row.value), (*ui).*(row.caption));
}
