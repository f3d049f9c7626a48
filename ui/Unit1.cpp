#include "Unit1.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "accessible_names.h"
#include "decimal_symbol.h"
#include "message_boxes.h"
#include "number_text.h"
#include "report_file.h"
#include "report_printer.h"
#include "window_fill.h"
#include "window_placement.h"
#include "window_sketch.h"
#include "working.h"

// OTCALC_AUTHOR and OTCALC_CONTACT come from the build settings.

namespace {

constexpr QSize kOuterSize(726, 480);
constexpr QPoint kOuterPosition(323, 149);

const QColor kNoFitColour(255, 0, 0);

struct EntryRow {
    double TransformerDesign::*field;
    const char* notice;
};

const std::array<EntryRow, 10> kEntryRows{{
    {&TransformerDesign::OutputPower, "Не верно введены параметры Выходной Мощности!"},
    {&TransformerDesign::LoadResistance, "Не верно введены параметры Сопротивление нагрузки!"},
    {&TransformerDesign::AnodeLoadResistance, "Не верно введены параметры Анодной нагрузки!"},
    {&TransformerDesign::CoreArea, "Не верно введены параметры Площади сечения сердечника!"},
    {&TransformerDesign::LowestFrequency, "Не верно введены параметры Низшей рабочей частоты!"},
    {&TransformerDesign::AnodeCurrent, "Не верно введены параметры Анодного тока!"},
    {&TransformerDesign::BobbinLength, "Не верно введены параметры Длинны каркаса!"},
    {&TransformerDesign::BobbinWall, "Не верно введены параметры Толщены материала каркаса!"},
    {&TransformerDesign::LayerInsulation, "Не верно введены параметры, Толщены изоляции между слоями!"},
    {&TransformerDesign::WindowHeight, "Не верно введены параметры Высоты окна!"},
}};

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
    QMainWindow(parent),
    boxes_(boxes),
    printer_(printer),
    decimalSymbol_(std::move(decimalSymbol))
{
    ui.setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/otcalc.png")));
    ReadDecimalSeparator();
    TieResultsToCaptions();

    for (QLabel* label : ui.TabSheet1->findChildren<QLabel*>())
        SetLabelText(label, label->text());

    connect(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui.New, &QAction::triggered, this, &TForm1::NewClick);
    connect(ui.Print, &QAction::triggered, this, &TForm1::PrintClick);
    connect(ui.NClose, &QAction::triggered, this, &TForm1::NCloseClick);
    connect(ui.About, &QAction::triggered, this, &TForm1::AboutClick);
    connect(ui.PageControl1, &QTabWidget::currentChanged, this, &TForm1::FocusFirstControlOf);

    qApp->installEventFilter(this);
    ui.Edit1->setFocus();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

void TForm1::Button1Click()
{
    commandSeparator_ = decimalSeparator_;
    const std::array<QLineEdit*, 10> entries = Entries();

    // A local, so the file is closed however the command ends.
    ReportFile report;
    if (MaybeFailure failure = report.CreateReport())
        return ShowFailure(*failure);

    for (std::size_t row = 0; row < entries.size(); ++row) {
        const QByteArray text = entries[row]->text().toUtf8();
        const EntryReading reading =
            EntryToNumber(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), commandSeparator_);
        if (const double* value = std::get_if<double>(&reading))
            design_.*kEntryRows[row].field = *value;
        else if (std::holds_alternative<EntryNotANumber>(reading))
            boxes_.showNotice(QString::fromUtf8(kEntryRows[row].notice));
        else
            return ShowFailure(std::get<Failure>(reading));
    }

    if (MaybeFailure failure = CalculateDesign(design_, *this))
        return ShowFailure(*failure);
    if (MaybeFailure failure = report.WriteReport(design_))
        return ShowFailure(*failure);
    LoadReportView();
}

void TForm1::ResultReady(ShownResult which, double storedValue)
{
    QLabel* label = nullptr;
    switch (which) {
    case ShownResult::TurnsRatio: label = ui.Label25; break;
    case ShownResult::AmplitudeVoltage: label = ui.Label26; break;
    case ShownResult::Turns1: label = ui.Label27; break;
    case ShownResult::Turns2: label = ui.Label28; break;
    case ShownResult::Current2: label = ui.Label29; break;
    case ShownResult::WireDiameter1: label = ui.Label30; break;
    case ShownResult::WireDiameter2: label = ui.Label31; break;
    case ShownResult::TurnsPerLayer1: label = ui.Label33; break;
    case ShownResult::Layers1: label = ui.Label34; break;
    case ShownResult::TurnsPerLayer2: label = ui.Label35; break;
    case ShownResult::Layers2: label = ui.Label36; break;
    }
    if (label == nullptr)
        return;
    SetLabelText(label, FromUtf8(NumberToDisplayText(storedValue, commandSeparator_)));
    label->setToolTip(FromUtf8(ResultToolTip(which, design_, commandSeparator_)));
}

void TForm1::VerdictDecided(int winding, bool fits)
{
    QLabel* label = winding == 1 ? ui.Label37 : ui.Label38;
    if (fits) {
        SetLabelColour(label, ui.Label1->palette().color(ui.Label1->backgroundRole()));
        SetLabelText(label, QStringLiteral("Поместится"));
    } else {
        SetLabelColour(label, kNoFitColour);
        SetLabelText(label, QStringLiteral("Нет. Поменяйте сердечник"));
    }
    label->setToolTip(FromUtf8(VerdictToolTip(winding, design_, commandSeparator_)));
    ui.WindowSketch1->ShowWinding(winding, design_.WindowHeight, design_.BobbinWall, StackOf(design_, winding), fits,
                                  commandSeparator_);
}

void TForm1::LoadReportView()
{
    auto loaded = ReadReportText();
    if (const Failure* failure = std::get_if<Failure>(&loaded))
        return ShowFailure(*failure);
    QStringList lines;
    for (const std::string& line : std::get<ReportText>(loaded).lines)
        lines.append(FromUtf8(line));
    ui.RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
}

std::array<QLineEdit*, 10> TForm1::Entries() const
{
    return {ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.Edit5, ui.Edit6, ui.Edit7, ui.Edit8, ui.Edit9, ui.Edit10};
}

void TForm1::NewClick()
{
    for (QLineEdit* entry : Entries())
        entry->clear();
    // The verdict labels keep their colour: only their text goes.
    for (QLabel* label : {ui.Label25, ui.Label26, ui.Label27, ui.Label28, ui.Label29, ui.Label30, ui.Label31,
                          ui.Label33, ui.Label34, ui.Label35, ui.Label36, ui.Label37, ui.Label38}) {
        SetLabelText(label, QString());
        label->setToolTip(QString());
    }
    ui.WindowSketch1->Clear();
}

void TForm1::PrintClick()
{
    if (MaybeFailure failure = printer_.printReport(ui.RichEdit1->toPlainText(), ui.RichEdit1->font()))
        ShowFailure(*failure);
}

void TForm1::NCloseClick()
{
    close();
}

void TForm1::AboutClick()
{
    boxes_.showInformation(QStringLiteral("Эту программу написал ") + QStringLiteral(OTCALC_AUTHOR)
                           + QStringLiteral(". По вопросам пишите ") + QStringLiteral(OTCALC_CONTACT)
                           + QStringLiteral(" в теме укажите Расчет. Спасибо."));
}

void TForm1::ShowFailure(const Failure& failure)
{
    boxes_.showError(FromUtf8(ErrorBoxText(failure.message)));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange && watched == qApp)
        ReadDecimalSeparator();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QApplication::focusWidget()
        && static_cast<QWidget*>(watched)->window() == this)
        return FormKeyPress(static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::FormKeyPress(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    QWidget* focus = QApplication::focusWidget();
    // Only the controls of the pages take part; the menu bar in keyboard mode
    // keeps Enter for its own items.
    if (focus == nullptr || !ui.PageControl1->isAncestorOf(focus))
        return false;
    if (focus == ui.Button1 && !(event->modifiers() & Qt::ShiftModifier)) {
        ui.Button1->click();
        return true;
    }
    focusNextPrevChild(true);
    return true;
}

void TForm1::FocusFirstControlOf(int page)
{
    // The focus was moved off the page that went away; it starts again at the
    // top of the new one.
    QWidget* pageWidget = ui.PageControl1->widget(page);
    QWidget* focus = QApplication::focusWidget();
    if (pageWidget == nullptr || focus == nullptr || !pageWidget->isAncestorOf(focus))
        return;
    if (pageWidget == ui.TabSheet1)
        ui.Edit1->setFocus(Qt::TabFocusReason);
    else
        ui.RichEdit1->setFocus(Qt::TabFocusReason);
}

void TForm1::ReadDecimalSeparator()
{
    decimalSeparator_ = DecimalSeparatorFrom(decimalSymbol_ ? decimalSymbol_() : QString());
}

void TForm1::changeEvent(QEvent* event)
{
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

void TForm1::TieResultsToCaptions()
{
    const std::pair<QLabel*, const QLabel*> rows[] = {
        {ui.Label25, ui.Label11}, {ui.Label26, ui.Label12}, {ui.Label27, ui.Label13}, {ui.Label28, ui.Label14},
        {ui.Label29, ui.Label15}, {ui.Label30, ui.Label16}, {ui.Label31, ui.Label17}, {ui.Label33, ui.Label19},
        {ui.Label34, ui.Label20}, {ui.Label35, ui.Label21}, {ui.Label36, ui.Label22}, {ui.Label37, ui.Label23},
        {ui.Label38, ui.Label24},
    };
    for (const auto& [value, caption] : rows)
        TieToCaption(value, caption);
}
