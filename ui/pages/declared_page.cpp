/*
 * Builds a page of entries, results and verdicts from a declaration and shows the views it is
 * given. The constructor adds one widget per declared row, so position i in entries_, results_ and
 * verdicts_ stands for row i of the declaration, and Show, UseDecimalSeparator and the text
 * setters rely on that. Edits leave through the EntryEdited signal, and new figures come in
 * through Show. Commands are added after construction, below the entries and behind them in the
 * tab order.
 */
#include "declared_page.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "accessible_names.h"
#include "entry_field.h"
#include "entry_mark.h"
#include "frequency_plot.h"
#include "response_plot.h"
#include "spoken_words.h"
#include "utf8_text.h"
#include "verdict_colour.h"

namespace {

QLabel* CaptionLabel(std::string_view text, QWidget* parent)
{
    return new QLabel(FromUtf8(text), parent);
}

// A value label is named for a screen reader by its caption and what it shows.
QLabel* ValueLabel(QLabel* caption, QWidget* parent)
{
    auto* value = new QLabel(parent);
    // Without this the label would not paint the background colour that ShowFigure sets.
    value->setAutoFillBackground(true);
    // A long figure or verdict wraps rather than widening the page past the window.
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::NoTextInteraction);
    TieToCaption(value, caption);
    return value;
}

void ShowFigure(QLabel* label, const ShownFigure& figure, const QColor& background)
{
    // Only what changed is set: each change costs the label a new layout or polish.
    const QString text = FromUtf8(figure.text);
    if (label->text() != text) {
        label->setText(text);
        // Comes after the text, because the accessible name includes what the label shows.
        KeepAccessibleNameInStep(label);
    }
    const QString toolTip = FromUtf8(figure.toolTip);
    if (label->toolTip() != toolTip)
        label->setToolTip(toolTip);
    // Starting from the plain background lets an alarm or caution colour go away once the concern
    // does.
    QColor colour = background;
    if (figure.concern == Concern::Alarm)
        colour = QColor(kNoFitRed);
    else if (figure.concern == Concern::Caution)
        colour = QColor(kApproximateAmber);
    if (label->palette().color(label->backgroundRole()) != colour) {
        QPalette palette = label->palette();
        palette.setColor(label->backgroundRole(), colour);
        label->setPalette(palette);
    }
}

} // namespace

DeclaredPage::DeclaredPage(const PageDeclaration& declaration, char decimalSeparator, QWidget* parent) :
    QWidget(parent),
    declaration_(declaration)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);

    auto* entryGrid = new QGridLayout;
    entryGrid->setHorizontalSpacing(8);
    entryGrid->setVerticalSpacing(3);
    for (std::size_t i = 0; i < declaration_.entries.size(); ++i) {
        const EntryRow& row = declaration_.entries[i];
        QLabel* caption = CaptionLabel(row.caption, this);
        auto* entry = new EntryField(this);
        entry->setObjectName(FromUtf8(row.key));
        entry->setFixedWidth(100);
        entry->SetPlaceholderUsedWhenEmpty(row.placeholderUsedWhenEmpty);
        caption->setBuddy(entry);
        entry->setAccessibleName(FromUtf8(EntryFieldName(row.caption, row.unit)));
        entries_.push_back(entry);
        entryGrid->addWidget(caption, static_cast<int>(i), 0);
        entryGrid->addWidget(entry, static_cast<int>(i), 1);
        entryGrid->addWidget(CaptionLabel(row.unit, this), static_cast<int>(i), 2);
        // textChanged also fires on setText, so filling the entries from code emits EntryEdited
        // too, for texts that differ.
        connect(entry, &QLineEdit::textChanged, this, &DeclaredPage::EntryEdited);
    }
    UseDecimalSeparator(decimalSeparator);

    auto* left = new QVBoxLayout;
    left->addLayout(entryGrid);
    commandRow_ = new QHBoxLayout;
    // This stretch stays last in the row; AddCommand inserts in front of it.
    commandRow_->addStretch(1);
    left->addLayout(commandRow_);
    if (declaration_.plotsResponse) {
        plot_ = new FrequencyPlot(this);
        QFont plain = font();
        plain.setBold(false);
        plot_->setFont(plain);
        left->addWidget(plot_, 1);
    } else {
        left->addStretch(1);
    }

    auto* resultGrid = new QGridLayout;
    resultGrid->setHorizontalSpacing(12);
    resultGrid->setVerticalSpacing(3);
    auto* lines = new QVBoxLayout;
    remark_ = new QLabel(this);
    remark_->setObjectName(QStringLiteral("PageRemark"));
    remark_->setWordWrap(true);
    remark_->hide();
    lines->addWidget(remark_);
    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    lines->addWidget(notice_);
    resultGrid->addLayout(lines, 0, 0, 1, 2);
    // Row 0 is taken by the remark and the notice, which span both columns.
    int line = 1;
    const auto addRow = [&](std::string_view captionText, std::vector<QLabel*>& values) {
        QLabel* caption = CaptionLabel(captionText, this);
        values.push_back(ValueLabel(caption, this));
        resultGrid->addWidget(caption, line, 0);
        resultGrid->addWidget(values.back(), line, 1);
        ++line;
    };
    for (const ResultRow& row : declaration_.results)
        addRow(row.caption, results_);
    for (const VerdictRow& row : declaration_.verdicts)
        addRow(row.caption, verdicts_);
    // With 5 results and 2 verdicts the rows are 1 to 7 and line has reached 8, an empty row that
    // takes up the spare height.
    resultGrid->setRowStretch(line, 1);
    resultGrid->setColumnStretch(1, 1);

    grid->addLayout(left, 0, 0);
    grid->addLayout(resultGrid, 0, 1);
    grid->setColumnStretch(1, 1);
}

std::vector<std::string> DeclaredPage::EntryTexts() const
{
    std::vector<std::string> texts;
    for (const QLineEdit* entry : entries_)
        texts.push_back(entry->text().toStdString());
    return texts;
}

std::vector<QString> DeclaredPage::EntryQTexts() const
{
    std::vector<QString> texts;
    for (const QLineEdit* entry : entries_)
        texts.push_back(entry->text());
    return texts;
}

// Entries beyond the given texts are emptied and surplus texts are ignored: 3 texts for 5 entries
// clear the last two.
void DeclaredPage::SetEntryTexts(const std::vector<QString>& texts)
{
    // A text set again as it is would still tell a screen reader that the
    // cursor moved, which it takes for the focus landing there unannounced.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (const QString text = i < texts.size() ? texts[i] : QString(); entries_[i]->text() != text)
            entries_[i]->setText(text);
}

// Without commands there must be at least one entry, since back() needs a non-empty vector.
QWidget* DeclaredPage::LastControl() const
{
    if (!commands_.empty())
        return commands_.back();
    return entries_.back();
}

void DeclaredPage::SetEntryText(std::string_view key, const QString& text)
{
    const std::size_t i = RowIndex(declaration_.entries, key);
    // A key whose index lies outside the entries is ignored.
    if (i < entries_.size() && entries_[i]->text() != text)
        entries_[i]->setText(text);
}

void DeclaredPage::AddCommand(QAbstractButton* button)
{
    button->setParent(this);
    // LastControl is asked before the button joins commands_, or it would name the button itself.
    // The parent is set first because the tab order needs both widgets in one window.
    QWidget::setTabOrder(LastControl(), button);
    commandRow_->insertWidget(commandRow_->count() - 1, button);
    commands_.push_back(button);
}

void DeclaredPage::ShowRemark(const QString& text)
{
    if (remark_->text() != text)
        remark_->setText(text);
    remark_->setVisible(!text.isEmpty());
}

void DeclaredPage::UseDecimalSeparator(char decimalSeparator)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const EntryRow& row = declaration_.entries[i];
        entries_[i]->setPlaceholderText(FromUtf8(EntryPlaceholder(row, decimalSeparator)));
        entries_[i]->setToolTip(FromUtf8(EntryHint(row, decimalSeparator)));
    }
}

// The view must hold at least as many results, verdicts and entry marks as the page has rows, as
// they are read by the same index.
void DeclaredPage::Show(const PageView& view, char decimalSeparator)
{
    notice_->setText(FromUtf8(view.notice));
    notice_->setVisible(!view.notice.empty());
    const QColor background = palette().color(QPalette::Window);
    for (std::size_t i = 0; i < results_.size(); ++i)
        ShowFigure(results_[i], view.results[i], background);
    for (std::size_t i = 0; i < verdicts_.size(); ++i)
        ShowFigure(verdicts_[i], view.verdicts[i], background);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // A copy, so that the hint can take the place of the reason without touching the view.
        EntryMark mark = view.entries[i];
        // An entry that is not refused keeps its hint, if it has one.
        if (!mark.refused)
            mark.reason = EntryHint(declaration_.entries[i], decimalSeparator);
        MarkEntry(entries_[i], mark.refused, FromUtf8(mark.reason));
    }
    if (plot_ == nullptr)
        return;
    // The curve is worked out again only when its figures change.
    const QString description = FromUtf8(view.responseDescription);
    // Clearing the plot leaves plotted_ as it was. If the same response then returns, the
    // comparison finds no change, and the check for missing figures is what draws it again.
    if (!view.response)
        plot_->Show(std::nullopt, description);
    else if (plotted_ != std::make_pair(*view.response, decimalSeparator) || !plot_->Figures()) {
        // The separator is remembered with the response because it too goes into making the plot's
        // figures.
        plotted_ = std::make_pair(*view.response, decimalSeparator);
        plot_->Show(ResponsePlotOf(*view.response, decimalSeparator), description);
    }
}
