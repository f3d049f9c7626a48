#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "accessible_names.h"
#include "decimal_symbol.h"
#include "declared_page.h"
#include "entry_mark.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "number_text.h"
#include "page_declaration.h"
#include "report_file.h"
#include "report_printer.h"
#include "results_list.h"
#include "spoken_notice.h"
#include "spoken_words.h"
#include "ui_Unit1.h"
#include "utf8_text.h"
#include "verdict_colour.h"
#include "window_fill.h"
#include "window_placement.h"
#include "window_sketch.h"
#include "working.h"

// OTCALC_AUTHOR and OTCALC_CONTACT come from the build settings.

namespace {

constexpr QSize kOuterSize(726, 480);
constexpr QPoint kOuterPosition(323, 149);

// A row of the entry grid, in the order the entries are read.
struct EntryFieldRow {
    EntryField* Ui_TForm1::*field;
    double TransformerDesign::*member;
    const char* notice;
    QLabel* Ui_TForm1::*caption;
    QLabel* Ui_TForm1::*unit;
};

const std::array<EntryFieldRow, 10> kEntryRows{{
    {&Ui_TForm1::Edit1, &TransformerDesign::OutputPower, "Не верно введены параметры Выходной Мощности!",
     &Ui_TForm1::Label1, &Ui_TForm1::Label39},
    {&Ui_TForm1::Edit2, &TransformerDesign::LoadResistance, "Не верно введены параметры Сопротивление нагрузки!",
     &Ui_TForm1::Label2, &Ui_TForm1::Label40},
    {&Ui_TForm1::Edit3, &TransformerDesign::AnodeLoadResistance, "Не верно введены параметры Анодной нагрузки!",
     &Ui_TForm1::Label3, &Ui_TForm1::Label41},
    {&Ui_TForm1::Edit4, &TransformerDesign::CoreArea, "Не верно введены параметры Площади сечения сердечника!",
     &Ui_TForm1::Label4, &Ui_TForm1::Label42},
    {&Ui_TForm1::Edit5, &TransformerDesign::LowestFrequency, "Не верно введены параметры Низшей рабочей частоты!",
     &Ui_TForm1::Label5, &Ui_TForm1::Label43},
    {&Ui_TForm1::Edit6, &TransformerDesign::AnodeCurrent, "Не верно введены параметры Анодного тока!",
     &Ui_TForm1::Label6, &Ui_TForm1::Label44},
    {&Ui_TForm1::Edit7, &TransformerDesign::BobbinLength, "Не верно введены параметры Длинны каркаса!",
     &Ui_TForm1::Label7, &Ui_TForm1::Label45},
    {&Ui_TForm1::Edit8, &TransformerDesign::BobbinWall, "Не верно введены параметры Толщены материала каркаса!",
     &Ui_TForm1::Label8, &Ui_TForm1::Label46},
    {&Ui_TForm1::Edit9, &TransformerDesign::LayerInsulation,
     "Не верно введены параметры, Толщены изоляции между слоями!", &Ui_TForm1::Label9, &Ui_TForm1::Label47},
    {&Ui_TForm1::Edit10, &TransformerDesign::WindowHeight, "Не верно введены параметры Высоты окна!",
     &Ui_TForm1::Label10, &Ui_TForm1::Label48},
}};

// What a row of the result column shows: a result, a winding's verdict, or
// the verdict for both windings together.
using RowShows = std::variant<ShownResult, Winding, BothWindings>;

// A row of the result column: what it shows, its value label and its caption
// label.
struct ResultLabelRow {
    RowShows shows;
    QLabel* Ui_TForm1::*value;
    QLabel* Ui_TForm1::*caption;
};

constexpr auto kResultRows = std::to_array<ResultLabelRow>({
    {ShownResult::TurnsRatio, &Ui_TForm1::Label25, &Ui_TForm1::Label11},
    {ShownResult::AmplitudeVoltage, &Ui_TForm1::Label26, &Ui_TForm1::Label12},
    {ShownResult::Turns1, &Ui_TForm1::Label27, &Ui_TForm1::Label13},
    {ShownResult::Turns2, &Ui_TForm1::Label28, &Ui_TForm1::Label14},
    {ShownResult::Current2, &Ui_TForm1::Label29, &Ui_TForm1::Label15},
    {ShownResult::WireDiameter1, &Ui_TForm1::Label30, &Ui_TForm1::Label16},
    {ShownResult::WireDiameter2, &Ui_TForm1::Label31, &Ui_TForm1::Label17},
    {ShownResult::TurnsPerLayer1, &Ui_TForm1::Label33, &Ui_TForm1::Label19},
    {ShownResult::Layers1, &Ui_TForm1::Label34, &Ui_TForm1::Label20},
    {ShownResult::TurnsPerLayer2, &Ui_TForm1::Label35, &Ui_TForm1::Label21},
    {ShownResult::Layers2, &Ui_TForm1::Label36, &Ui_TForm1::Label22},
    {Winding::First, &Ui_TForm1::Label37, &Ui_TForm1::Label23},
    {Winding::Second, &Ui_TForm1::Label38, &Ui_TForm1::Label24},
    {BothWindings{}, &Ui_TForm1::Label50, &Ui_TForm1::Label49},
});

// The value label of the row that shows the result or verdict; every one
// announced has its row.
QLabel* ValueLabelOf(const Ui_TForm1& form, RowShows shows)
{
    const auto row =
        std::find_if(kResultRows.begin(), kResultRows.end(), [&](const ResultLabelRow& r) { return r.shows == shows; });
    return form.*(row->value);
}

// A page's controls keep their size; where the window is too small for them
// the page scrolls rather than cutting them off. Where they fit, the scroll
// area shows nothing of its own.
QScrollArea* PageScroll(const QString& name)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    return scroll;
}

QtFileDialogs& QtDialogs()
{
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

TForm1::TForm1(MessageBoxes& boxes, ReportPrinter& printer, FileDialogs& dialogs, DecimalSymbolSource decimalSymbol,
               QWidget* parent) :
    QMainWindow(parent),
    ui(std::make_unique<Ui::TForm1>()),
    boxes_(boxes),
    printer_(printer),
    decimalSymbol_(std::move(decimalSymbol)),
    files_(*this, this, boxes_, dialogs),
    sheets_(this, boxes_, dialogs, printer)
{
    ui->setupUi(this);
    for (const PageDeclaration* declaration : DeclaredPages()) {
        QWidget* sheet = ui->PageControl1->widget(static_cast<int>(2 + pages_.size()));
        pages_.push_back({declaration, sheet, nullptr, std::vector<QString>(declaration->entries.size()), {}});
    }
    files_.KeepCaption();
    files_.OfferRecentIn(ui->N1, ui->Save);
    setWindowIcon(QIcon(QStringLiteral(":/icons/otcalc.png")));
    ReadDecimalSeparator();
    TieResultsToCaptions();

    for (QLabel* label : ui->TabSheet1->findChildren<QLabel*>())
        SetLabelText(label, label->text());
    LetPage1Scroll();
    NameEntriesAndPages();
    boxes_.KeepFocusWithin(ui->PageControl1);
    // Editing a refused entry takes back what its mark says of it.
    for (const EntryFieldRow& row : kEntryRows) {
        QLineEdit* entry = (*ui).*(row.field);
        connect(entry, &QLineEdit::textChanged, this, [this, entry] {
            MarkEntry(entry, false, QString());
            PageOneEdited();
            files_.EntriesEdited();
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
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageChanged);
    notice_ = new SpokenNotice(this);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, &TForm1::OpenResultsList);
    AddWindingSheetCommands();

    qApp->installEventFilter(this);
    ui->Edit1->setFocus();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

void TForm1::Button1Click()
{
    commandSeparator_ = decimalSeparator_;

    // A local, so the file is closed however the command ends.
    ReportFile report;
    if (MaybeFailure failure = report.CreateReport())
        return ShowFailure(*failure);
    for (std::size_t i = 0; i < kEntryRows.size(); ++i)
        calculatedTexts_[i] = ((*ui).*(kEntryRows[i].field))->text();
    // From here on the record may change; the declared pages show it again
    // only once the calculation has run to its end.
    designComplete_ = false;
    const auto refreshAtTheEnd = qScopeGuard([this] { RefreshPages(); });

    for (const EntryFieldRow& row : kEntryRows) {
        const std::string text = ((*ui).*(row.field))->text().toStdString();
        const EntryReading reading = EntryToNumber(text, commandSeparator_);
        QLineEdit* entry = (*ui).*(row.field);
        if (const double* value = std::get_if<double>(&reading)) {
            design_.*(row.member) = *value;
            MarkEntry(entry, false, QString());
        } else if (std::holds_alternative<EntryNotANumber>(reading)) {
            boxes_.ShowNotice(QString::fromUtf8(row.notice));
            MarkEntry(entry, true,
                      QString::fromStdString(RefusedEntryToolTip(design_.*(row.member), commandSeparator_)));
        } else {
            return ShowFailure(std::get<Failure>(reading));
        }
    }

    if (MaybeFailure failure = CalculateDesign(design_, *this))
        return ShowFailure(*failure);
    designComplete_ = true;
    if (MaybeFailure failure = report.WriteReport(design_))
        return ShowFailure(*failure);
    if (LoadReportView())
        SaySummary();
}

void TForm1::SaySummary()
{
    std::vector<ShownRow> verdicts;
    for (const ResultLabelRow& row : kResultRows)
        if (!std::holds_alternative<ShownResult>(row.shows))
            verdicts.push_back(RowOf(*ui, row));
    notice_->Say(FromUtf8(CalculationSummary(design_, verdicts, commandSeparator_)));
}

void TForm1::ResultReady(ShownResult which, double storedValue)
{
    QLabel* label = ValueLabelOf(*ui, which);
    SetLabelText(label, QString::fromStdString(NumberToDisplayText(storedValue, commandSeparator_)));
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
    AddWinding(sketched_, design_, winding, fits);
    ui->WindowSketch1->Show(SketchFiguresOf(sketched_, commandSeparator_));
}

void TForm1::ShowVerdict(QLabel* label, bool fits, const char* text, const std::string& toolTip)
{
    SetLabelColour(label, fits ? ui->Label1->palette().color(ui->Label1->backgroundRole()) : QColor(kNoFitRed));
    SetLabelText(label, QString::fromUtf8(text));
    SetResultToolTip(label, toolTip);
}

bool TForm1::LoadReportView()
{
    auto loaded = ReadReportText();
    if (const Failure* failure = std::get_if<Failure>(&loaded)) {
        ShowFailure(*failure);
        return false;
    }
    QStringList lines;
    for (const std::string& line : std::get<ReportText>(loaded).lines)
        lines.append(QString::fromStdString(line));
    ui->RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
    return true;
}

void TForm1::NewClick()
{
    if (!files_.MaySetAside())
        return;
    EmptyEntriesAndResults();
    files_.Forget();
}

void TForm1::EmptyEntriesAndResults()
{
    for (const EntryFieldRow& row : kEntryRows)
        ((*ui).*(row.field))->clear();
    // The verdict labels keep their colour: only their text goes.
    for (const ResultLabelRow& row : kResultRows) {
        QLabel* label = (*ui).*(row.value);
        SetLabelText(label, QString());
        SetResultToolTip(label, {});
    }
    sketched_ = SketchedWindow{};
    ui->WindowSketch1->Clear();
    // The declared pages' entries stay: they describe the core and the valve,
    // which a builder keeps while varying the rest.
    designComplete_ = false;
    RefreshPages();
}

DesignTexts TForm1::FieldTexts() const
{
    DesignTexts texts;
    texts.decimalSymbol = QString(QLatin1Char(decimalSeparator_));
    for (std::size_t i = 0; i < kEntryRows.size(); ++i)
        texts.entries[i] = ((*ui).*(kEntryRows[i].field))->text();
    for (const PageOnTab& page : pages_)
        texts.pages[std::string(page.declaration->key)] = page.page != nullptr ? page.page->EntryQTexts() : page.texts;
    return texts;
}

void TForm1::CalculateFrom(const DesignTexts& texts)
{
    EmptyEntriesAndResults();
    for (std::size_t i = 0; i < kEntryRows.size(); ++i)
        ((*ui).*(kEntryRows[i].field))->setText(texts.entries[i]);
    for (PageOnTab& page : pages_) {
        std::vector<QString> pageTexts = TextsOfPage(texts, *page.declaration);
        if (page.page != nullptr)
            page.page->SetEntryTexts(pageTexts);
        else
            page.texts = std::move(pageTexts);
    }
    Button1Click();
}

void TForm1::PrintClick()
{
    if (MaybeFailure failure = printer_.PrintReport(ui->RichEdit1->toPlainText(), ui->RichEdit1->font()))
        ShowFailure(*failure);
}

void TForm1::NCloseClick()
{
    close();
}

void TForm1::AboutClick()
{
    boxes_.ShowInformation(QStringLiteral("Эту программу написал ") + QStringLiteral(OTCALC_AUTHOR)
                           + QStringLiteral(". По вопросам пишите ") + QStringLiteral(OTCALC_CONTACT)
                           + QStringLiteral(" в теме укажите Расчет. Спасибо."));
}

void TForm1::ShowFailure(const Failure& failure)
{
    boxes_.ShowError(QString::fromStdString(ErrorBoxText(failure.message)));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QApplication::focusWidget()
        && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        // On a declared page the results list follows the entries.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)
            for (const PageOnTab& declared : pages_)
                if (declared.page != nullptr && watched == declared.page->LastEntry()) {
                    OpenResultsList();
                    return true;
                }
        return FormKeyPress(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::FormKeyPress(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget* focus = QApplication::focusWidget();
    // Only the controls of the pages take part; the menu bar in keyboard mode
    // keeps Enter for its own items.
    if (focus == nullptr || !ui->PageControl1->isAncestorOf(focus) || qobject_cast<ResultsList*>(focus) != nullptr)
        return false;
    if (focus == ui->Button1 && !(event->modifiers() & Qt::ShiftModifier)) {
        ui->Button1->click();
        return true;
    }
    focusNextPrevChild(true);
    return true;
}

DeclaredPage* TForm1::BuiltPage(const PageDeclaration& declaration) const
{
    for (const PageOnTab& page : pages_)
        if (page.declaration == &declaration)
            return page.page;
    return nullptr;
}

void TForm1::PageChanged(int page)
{
    // A declared page costs nothing at start: it is built when first shown.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (ui->PageControl1->widget(page) == pages_[i].sheet && pages_[i].page == nullptr)
            BuildPage(i);
    FocusFirstControlOf(page);
}

QWidget* TForm1::FirstControlOf(QWidget* page) const
{
    if (page->isAncestorOf(ui->TabSheet1))
        return ui->Edit1;
    if (page == ui->TabSheet2)
        return ui->RichEdit1;
    for (const PageOnTab& declared : pages_)
        if (declared.sheet == page && declared.page != nullptr)
            return declared.page->FirstEntry();
    return nullptr;
}

void TForm1::BuildPage(std::size_t index)
{
    PageOnTab& slot = pages_[index];
    QScrollArea* scroll = PageScroll(slot.sheet->objectName() + QStringLiteral("Scroll"));
    DeclaredPage* page = new DeclaredPage(*slot.declaration, decimalSeparator_);
    slot.page = page;
    page->SetEntryTexts(slot.texts);
    scroll->setWidget(page);
    slot.sheet->layout()->addWidget(scroll);
    // A layout would show it only on the next turn of the event loop, too
    // late for the focus to go in.
    scroll->show();
    connect(page, &DeclaredPage::EntryEdited, this, [this, index] {
        RefreshPage(pages_[index]);
        files_.EntriesEdited();
    });
    RefreshPage(slot);
}

void TForm1::FocusFirstControlOf(int page)
{
    // The focus was moved off the page that went away; it starts again at the
    // top of the new one. A screen reader does not hear a focus that lands on
    // a page still being shown, so it waits on the tabs, which the screen
    // reader names with the new page, and lands one turn of the event loop
    // later.
    QPointer<QWidget> pageWidget = ui->PageControl1->widget(page);
    QWidget* focus = QApplication::focusWidget();
    if (pageWidget == nullptr || focus == nullptr || !pageWidget->isAncestorOf(focus))
        return;
    QTabBar* tabs = ui->PageControl1->tabBar();
    tabs->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this, pageWidget, tabs] {
        // The user may have gone on meanwhile.
        if (pageWidget == nullptr || ui->PageControl1->currentWidget() != pageWidget
            || QApplication::focusWidget() != tabs)
            return;
        if (QWidget* first = FirstControlOf(pageWidget))
            first->setFocus(Qt::TabFocusReason);
    });
}

void TForm1::RefreshPages()
{
    for (PageOnTab& page : pages_)
        if (page.page != nullptr)
            RefreshPage(page);
}

void TForm1::RefreshPage(PageOnTab& slot)
{
    changeShown_ = designComplete_ && PageOneChanged();
    const PageView view = slot.page->Refresh(designComplete_ ? &design_ : nullptr, decimalSeparator_, changeShown_);
    SayChangedVerdicts(slot, view);
}

bool TForm1::PageOneChanged() const
{
    for (std::size_t i = 0; i < kEntryRows.size(); ++i)
        if (((*ui).*(kEntryRows[i].field))->text() != calculatedTexts_[i])
            return true;
    return false;
}

void TForm1::PageOneEdited()
{
    // The declared pages are worked again only when what they say of page 1 changes.
    if (designComplete_ && PageOneChanged() != changeShown_)
        RefreshPages();
}

void TForm1::SayChangedVerdicts(PageOnTab& slot, const PageView& view)
{
    // Figures change with every key; only a verdict that turns is worth a word,
    // and only while the user is on the page.
    const std::string words = TurnedVerdictWords(slot.verdictsSaid, *slot.declaration, view);
    if (!words.empty() && ui->PageControl1->currentWidget() == slot.sheet)
        notice_->Say(FromUtf8(words));
}

void TForm1::OpenResultsList()
{
    // The list lies within its page, so that going in and out of it is not
    // taken for a change of page.
    QWidget* page = ui->PageControl1->currentWidget();
    QWidget* holder = nullptr;
    QWidget* next = nullptr;
    QStringList rows;
    QRect over;
    if (page->isAncestorOf(ui->TabSheet1)) {
        holder = ui->TabSheet1;
        for (const ResultLabelRow& row : kResultRows) {
            rows.append(FromUtf8(RowWords(RowOf(*ui, row))));
            over |= ((*ui).*(row.caption))->geometry();
        }
        over.setRight(std::max(over.right(), ui->TabSheet1->width() - 8));
    } else {
        for (const PageOnTab& declared : pages_)
            if (page == declared.sheet && declared.page != nullptr) {
                holder = declared.sheet;
                // Worked out only when asked for, as the page shows it now.
                const PageView view =
                    declared.page->Work(designComplete_ ? &design_ : nullptr, decimalSeparator_, changeShown_);
                for (const std::string& row : PageRows(*declared.declaration, view))
                    rows.append(FromUtf8(row));
                over = declared.sheet->rect();
                over.setLeft(over.width() / 2);
                next = declared.page->FirstEntry();
            }
        if (holder == nullptr)
            return;
    }
    // A list of each page's own: a screen reader keeps the parent it first
    // saw, and would name the wrong page.
    auto* list = holder->findChild<ResultsList*>(QString(), Qt::FindDirectChildrenOnly);
    if (list == nullptr)
        list = new ResultsList(holder);
    list->Open(rows, over, next);
}

void TForm1::AddWindingSheetCommands()
{
    auto* pdf = new QAction(QStringLiteral("&Лист намотки (PDF)…"), this);
    pdf->setObjectName(QStringLiteral("SheetPdf"));
    // Not Ctrl+E, which an entry field takes as "end of line".
    pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    auto* print = new QAction(QStringLiteral("Печать листа намо&тки…"), this);
    print->setObjectName(QStringLiteral("SheetPrint"));
    // Held by the window, so the shortcut works before the menu is first opened.
    addAction(pdf);
    addAction(print);
    connect(pdf, &QAction::triggered, this, [this] {
        if (SheetReady())
            sheets_.SaveAsPdf(CurrentSheet(), files_.CurrentFile());
    });
    connect(print, &QAction::triggered, this, [this] {
        if (SheetReady())
            sheets_.Print(CurrentSheet());
    });
    // The menu takes them in when it is first opened, not at start.
    connect(ui->N1, &QMenu::aboutToShow, this, [this, pdf, print] {
        if (ui->N1->actions().contains(pdf))
            return;
        ui->N1->insertAction(ui->Print, pdf);
        ui->N1->insertAction(ui->NClose, print);
    });
}

bool TForm1::SheetReady()
{
    if (!designComplete_)
        boxes_.ShowNotice(FromUtf8(kSheetNeedsCalculation));
    return designComplete_;
}

WindingSheet TForm1::CurrentSheet() const
{
    const QDate today = QDate::currentDate();
    std::vector<std::string> coreTexts;
    for (const QString& text : TextsOfPage(FieldTexts(), kCorePage))
        coreTexts.push_back(text.toStdString());
    return WindingSheetOf({design_,
                           coreTexts,
                           SheetDesignName(files_.CurrentFile()).toStdString(),
                           {today.year(), today.month(), today.day()},
                           OTCALC_VERSION},
                          decimalSeparator_);
}

void TForm1::ReadDecimalSeparator()
{
    decimalSeparator_ = DecimalSeparatorFrom(decimalSymbol_ ? decimalSymbol_() : QString());
    for (const PageOnTab& page : pages_)
        if (page.page != nullptr)
            page.page->UseDecimalSeparator(decimalSeparator_);
    RefreshPages();
}

void TForm1::changeEvent(QEvent* event)
{
    // The application hands a change of the user's settings on to every window.
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    QMainWindow::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // However the window is closed, unsaved changes to a design's file are asked about first.
    if (files_.MaySetAside())
        event->accept();
    else
        event->ignore();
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
    framePlaced_ = true;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    QRect outer(kOuterPosition, kOuterSize);
    if (const QScreen* opensOn = screen())
        outer = FrameWithinScreen(outer, opensOn->availableGeometry());
    resize(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
    move(outer.topLeft());
}

void TForm1::LetPage1Scroll()
{
    // The controls of page 1 keep their fixed places.
    const int index = ui->PageControl1->indexOf(ui->TabSheet1);
    const QString title = ui->PageControl1->tabText(index);
    QScrollArea* scroll = PageScroll(QStringLiteral("TabSheet1Scroll"));
    const QRect controls = ui->TabSheet1->childrenRect();
    ui->TabSheet1->setMinimumSize(controls.right() + 1, controls.bottom() + 1);
    ui->PageControl1->removeTab(index);
    scroll->setWidget(ui->TabSheet1);
    ui->PageControl1->insertTab(index, scroll, title);
    ui->PageControl1->setCurrentIndex(index);
}

void TForm1::NameEntriesAndPages()
{
    for (const EntryFieldRow& row : kEntryRows)
        ((*ui).*(row.field))
            ->setAccessibleName(FromUtf8(EntryFieldName(((*ui).*(row.caption))->text().toStdString(),
                                                        ((*ui).*(row.unit))->text().toStdString())));
    // A screen reader names the page that the focus moves into.
    for (int i = 0; i < ui->PageControl1->count(); ++i)
        NamePage(ui->PageControl1->widget(i), ui->PageControl1->tabText(i));
    ui->Button1->setToolTip(FromUtf8(ResultsListHint()));
    for (const ResultLabelRow& row : kResultRows)
        SetResultToolTip((*ui).*(row.value), {});
}

void TForm1::TieResultsToCaptions()
{
    for (const ResultLabelRow& row : kResultRows)
        TieToCaption((*ui).*(row.value), (*ui).*(row.caption));
}
