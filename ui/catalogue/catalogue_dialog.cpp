/*
 * Lets the user pick a lamination and a stack height and emits both through Chosen. The
 * constructor makes the rows and radio buttons, but leaves blank the texts that hold figures;
 * OpenWith writes those in the decimal symbol of the moment, and ShowStacks rewrites the usual
 * stacks whenever another row becomes current. On accept a usual stack is worked out from the
 * tongue, while a typed one is read by the rules of the core page's own entry and, if refused,
 * keeps the dialog open.
 */
#include "catalogue_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue_words.h"
#include "core_page.h"
#include "design_words.h"
#include "ei_laminations.h"
#include "entry_mark.h"
#include "entry_reading.h"
#include "number_text.h"
#include "spoken_notice.h"
#include "spoken_words.h"
#include "utf8_text.h"

namespace {

// The order must match kCatalogueColumns, whose texts become the headers by position. ColumnCount
// comes last so that it equals the number of columns.
enum Column { Name, Tongue, Window, AlsoKnownAs, ColumnCount };

// The core page's own row for the stack gives this dialog its caption, unit and reading rules, so
// both places take and refuse the same texts.
const EntryRow& StackRow()
{
    return kCorePage.entries[RowIndex(kCorePage.entries, "Stack")];
}

// The laminations in the order a builder looks for one: by the tongue, and
// the name between two of one tongue.
std::vector<std::size_t> ByTongue()
{
    const auto all = EiLaminations();
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Only the tongue is compared, and the stable sort leaves equal tongues in the table's order,
    // which is where their order by name must come from. Tongues of 20, 16 and 20 at indexes 0, 1
    // and 2 give 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return all[x].a < all[y].a; });
    return order;
}

} // namespace

CatalogueDialog::CatalogueDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CatalogueDialog"));
    setWindowTitle(FromUtf8(kCatalogueDialogTitle));
    setAccessibleName(windowTitle());

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("Laminations"));
    list_->setAccessibleName(FromUtf8(kCatalogueListName));
    list_->setColumnCount(ColumnCount);
    QStringList columns;
    for (const std::string_view column : kCatalogueColumns)
        columns.append(FromUtf8(column));
    list_->setHeaderLabels(columns);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    const auto all = EiLaminations();
    for (const std::size_t i : ByTongue()) {
        auto* item = new QTreeWidgetItem(list_);
        // Sorting has parted the row's number from the lamination's place in the table, so the row
        // carries the table index; ShowRows and Selected find the lamination by it.
        item->setData(Name, Qt::UserRole, static_cast<qulonglong>(i));
        item->setText(Name, FromUtf8(all[i].name));
        item->setText(AlsoKnownAs, FromUtf8(all[i].alsoKnownAs));
    }
    // currentItemChanged is not connected yet, so this choice does not fill in the stack buttons;
    // OpenWith does that by calling ShowStacks itself.
    list_->setCurrentItem(list_->topLevelItem(0));

    auto* stacks = new QGroupBox(FromUtf8(StackRow().caption), this);
    auto* stackRow = new QHBoxLayout(stacks);
    for (std::size_t i = 0; i < usual_.size(); ++i) {
        usual_[i] = new QRadioButton(stacks);
        usual_[i]->setObjectName(QStringLiteral("Stack%1").arg(i));
        stackRow->addWidget(usual_[i]);
    }
    // Radio buttons of one parent exclude each other, so with one checked here there is always
    // exactly one checked, the typed choice included. accept counts on it, as its stack would
    // otherwise stay 0.
    usual_.front()->setChecked(true);
    typed_ = new QRadioButton(FromUtf8(kOtherStackLabel), stacks);
    typed_->setObjectName(QStringLiteral("TypedStackChosen"));
    stackRow->addWidget(typed_);
    typedStack_ = new QLineEdit(stacks);
    typedStack_->setObjectName(QStringLiteral("TypedStack"));
    typedStack_->setFixedWidth(70);
    typedStack_->setAccessibleName(FromUtf8(EntryFieldName(StackRow().caption, StackRow().unit)));
    stackRow->addWidget(typedStack_);
    stackRow->addWidget(new QLabel(FromUtf8(StackRow().unit), stacks));
    stackRow->addStretch(1);

    refusal_ = new QLabel(this);
    refusal_->setWordWrap(true);
    refusal_->hide();
    spoken_ = new SpokenNotice(this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* fill = buttons->addButton(FromUtf8(kFillButtonText), QDialogButtonBox::AcceptRole);
    fill->setDefault(true);
    buttons->addButton(FromUtf8(kCancelButtonText), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(stacks);
    layout->addWidget(refusal_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CatalogueDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CatalogueDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CatalogueDialog::accept);
    connect(list_, &QTreeWidget::currentItemChanged, this, &CatalogueDialog::ShowStacks);
    // Typing a stack is choosing it.
    connect(typedStack_, &QLineEdit::textEdited, this, [this] { typed_->setChecked(true); });
}

void CatalogueDialog::OpenWith(char decimalSeparator)
{
    separator_ = decimalSeparator;
    ShowRows();
    ShowStacks();
    // Only the traces of an earlier refusal are cleared. The typed text, the chosen button and the
    // current row stay from the last opening.
    MarkEntry(typedStack_, false, QString());
    refusal_->clear();
    refusal_->hide();
    list_->setFocus();
    list_->scrollToItem(list_->currentItem());
    open();
}

void CatalogueDialog::ShowRows()
{
    const auto all = EiLaminations();
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list_->topLevelItem(row);
        // The names were set once in the constructor; only the cells with figures, and the spoken
        // sentence, depend on the decimal symbol and are written anew.
        const Lamination& l = all[item->data(Name, Qt::UserRole).toULongLong()];
        item->setText(Tongue, FromUtf8(NumberToDisplayText(l.a, separator_)));
        item->setText(Window, FromUtf8(WindowText(l, separator_)));
        // The row is heard as one sentence as the focus moves onto it.
        item->setData(Name, Qt::AccessibleTextRole, FromUtf8(LaminationWords(l, separator_)));
    }
    for (int column = 0; column < ColumnCount; ++column)
        list_->resizeColumnToContents(column);
}

void CatalogueDialog::ShowStacks()
{
    const Lamination* l = Selected();
    if (l == nullptr)
        return;
    // Button i stands for kUsualStacks[i], the pairing by which accept turns the checked button
    // back into a height.
    for (std::size_t i = 0; i < usual_.size(); ++i)
        usual_[i]->setText(FromUtf8(UsualStackText(*l, kUsualStacks[i], separator_)));
}

const Lamination* CatalogueDialog::Selected() const
{
    const QTreeWidgetItem* item = list_->currentItem();
    if (item == nullptr)
        return nullptr;
    // This points into the table itself, and the pointer travels on through Chosen to receivers
    // that may keep it, so the table has to outlive them.
    return &EiLaminations()[item->data(Name, Qt::UserRole).toULongLong()];
}

void CatalogueDialog::accept()
{
    const Lamination* l = Selected();
    if (l == nullptr)
        return;
    // A usual stack is a multiple of the tongue: a multiple of 1.5 on a tongue of 20 mm would give
    // 30 mm. If the typed button is the checked one, the loop leaves 0 and the block below sets
    // the stack or returns.
    double stack = 0;
    for (std::size_t i = 0; i < usual_.size(); ++i)
        if (usual_[i]->isChecked())
            stack = kUsualStacks[i] * l->a;
    if (typed_->isChecked()) {
        const EntryRow& row = StackRow();
        EntryValue reading = ReadEntry(row, typedStack_->text().toStdString(), separator_);
        // A reading can come back with neither a value nor a refusal. The dialog cannot do without
        // a stack, so that case is turned into a refusal that gives the row's range.
        if (!reading.value && !reading.mark.refused) {
            std::string words(row.range.words);
            // The range's words are written with a point, so "0.5" becomes "0,5" for a user of the
            // comma. Every point is replaced, not only those within numbers.
            std::replace(words.begin(), words.end(), '.', separator_);
            reading = RefusedAs(words);
        }
        if (!reading.value) {
            const QString why = FromUtf8(NotGivenWords(row, reading));
            // The reason is shown at the field, in the label and in speech, and the focus returns
            // to the field. Returning before QDialog::accept is what keeps the dialog open.
            MarkEntry(typedStack_, true, why);
            refusal_->setText(why);
            refusal_->show();
            typedStack_->setFocus();
            spoken_->Say(why);
            return;
        }
        stack = *reading.value;
    }
    // Reached only with a stack settled; the dialog closes before receivers of Chosen start their
    // work.
    QDialog::accept();
    emit Chosen(l, stack);
}
