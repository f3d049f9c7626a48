/*
 * Lists the cores that fit a design, or tells why none does, and hands the row the user takes to
 * whoever listens to Chosen. The constructor builds the widgets once; OpenWith refills them at
 * every opening and decides which of the two faces shows. Each row carries its index into
 * fitting_, and accept follows that index back to the candidate, so rows and fitting_ must be
 * replaced together.
 */
#include "adviser_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalogue_words.h"
#include "design_words.h"
#include "utf8_text.h"

namespace {

// The core's name and the figures after it, which read best aligned right.
constexpr int kCoreColumn = 0;

} // namespace

AdviserDialog::AdviserDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AdviserDialog"));
    setWindowTitle(FromUtf8(kAdviserDialogTitle));
    setAccessibleName(windowTitle());

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("FittingCores"));
    list_->setAccessibleName(FromUtf8(kAdviserListName));
    const QStringList columns = FromUtf8(CandidateColumns());
    list_->setColumnCount(static_cast<int>(columns.size()));
    list_->setHeaderLabels(columns);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);

    whyNone_ = new QLabel(this);
    whyNone_->setObjectName(QStringLiteral("WhyNone"));
    whyNone_->setWordWrap(true);
    whyNone_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* buttons = new QDialogButtonBox(this);
    choose_ = buttons->addButton(FromUtf8(kFillButtonText), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(FromUtf8(kCancelButtonText), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(whyNone_);
    layout->addWidget(buttons);
    resize(900, 420);

    connect(buttons, &QDialogButtonBox::accepted, this, &AdviserDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AdviserDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &AdviserDialog::accept);
}

void AdviserDialog::OpenWith(const CoreAdvice& advice, char decimalSeparator)
{
    // A copy is kept because open() below returns at once: the caller's advice may be gone by the
    // time the user chooses.
    fitting_ = advice.fitting;
    list_->clear();
    for (std::size_t i = 0; i < fitting_.size(); ++i) {
        auto* item = new QTreeWidgetItem(list_, FromUtf8(CandidateCells(fitting_[i], decimalSeparator)));
        item->setData(kCoreColumn, Qt::UserRole, static_cast<qulonglong>(i));
        // The row is heard as one sentence as the focus moves onto it.
        item->setData(kCoreColumn, Qt::AccessibleTextRole, FromUtf8(CandidateWords(fitting_[i], decimalSeparator)));
        for (int column = kCoreColumn + 1; column < list_->columnCount(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Widths are taken from the contents, so this has to follow the filling of the rows.
    for (int column = 0; column < list_->columnCount(); ++column)
        list_->resizeColumnToContents(column);

    const bool any = !fitting_.empty();
    const QString whyNone = FromUtf8(advice.whyNone);
    list_->setVisible(any);
    whyNone_->setText(whyNone);
    whyNone_->setVisible(!any);
    // Heard as the dialog opens, as a box's text is.
    setAccessibleDescription(any ? QString() : whyNone);
    // With nothing to choose, the filling button goes and the other one becomes the default under
    // the word for closing, so Enter still has a button to press.
    choose_->setVisible(any);
    choose_->setDefault(any);
    cancel_->setText(FromUtf8(any ? kCancelButtonText : kCloseButtonText));
    cancel_->setDefault(!any);
    if (any) {
        // A current row from the start lets Enter take the first candidate without any move in the
        // list.
        list_->setCurrentItem(list_->topLevelItem(0));
        list_->setFocus();
    } else {
        cancel_->setFocus();
    }
    open();
}

void AdviserDialog::accept()
{
    // The button and a double click both end here. With no candidates or no current row there is
    // nothing to emit, so the dialog closes as if cancelled.
    const QTreeWidgetItem* item = list_->currentItem();
    if (fitting_.empty() || item == nullptr) {
        QDialog::reject();
        return;
    }
    const CoreCandidate& c = fitting_[item->data(kCoreColumn, Qt::UserRole).toULongLong()];
    // The dialog closes first, so a receiver of Chosen runs with it already off the screen.
    QDialog::accept();
    emit Chosen(c.lamination, c.stack);
}
