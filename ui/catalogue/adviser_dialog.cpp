#include "adviser_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "number_text.h"
#include "significant_text.h"
#include "utf8_text.h"
#include "window_fill.h"

namespace {

enum Column {
    Core,
    Turns,
    Wire1,
    Wire2,
    WindowFill,
    Gap,
    Inductance,
    LowCutoff,
    HighCutoff,
    Efficiency,
    Steel,
    Copper,
    ColumnCount
};

// Each figure as the pages show it: three significant digits, the gap
// rounded up as it is cut, whole turns and per cents, the wire as bought.
QStringList RowTexts(const CoreCandidate& c, char separator)
{
    const auto exact = [&](double value) { return FromUtf8(NumberToDisplayText(value, separator)); };
    const auto shown = [&](double value, int digits = 3) {
        return FromUtf8(SignificantText(value, digits, separator));
    };
    QStringList texts(ColumnCount);
    texts[Core] = FromUtf8(CoreStackName(*c.lamination, c.stack, separator));
    texts[Turns] = exact(c.turns1);
    texts[Wire1] = exact(c.wire1);
    texts[Wire2] = exact(c.wire2);
    texts[WindowFill] = exact(WholePerCent(c.windowShare));
    texts[Gap] = FromUtf8(SignificantTextUp(c.gap, 3, separator));
    texts[Inductance] = shown(c.inductance1);
    texts[LowCutoff] = shown(c.lowCutoff);
    texts[HighCutoff] = shown(c.highCutoff);
    texts[Efficiency] = shown(c.efficiency);
    texts[Steel] = shown(c.steelMass, 2);
    texts[Copper] = shown(c.copperMass, 2);
    return texts;
}

} // namespace

AdviserDialog::AdviserDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AdviserDialog"));
    setWindowTitle(QStringLiteral("Подбор сердечника"));
    setAccessibleName(windowTitle());

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("FittingCores"));
    list_->setAccessibleName(QStringLiteral("Подходящие сердечники, сначала самые легкие"));
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({QStringLiteral("Сердечник"), QStringLiteral("Витков w1"), QStringLiteral("Провод 1, мм"),
                            QStringLiteral("Провод 2, мм"), QStringLiteral("Окно, %"), QStringLiteral("Зазор, мм"),
                            QStringLiteral("L1, Гн"), QStringLiteral("fн, Гц"), QStringLiteral("fв, кГц"),
                            QStringLiteral("КПД, %"), QStringLiteral("Сталь, кг"), QStringLiteral("Медь, кг")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);

    whyNone_ = new QLabel(this);
    whyNone_->setObjectName(QStringLiteral("WhyNone"));
    whyNone_->setWordWrap(true);
    whyNone_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* buttons = new QDialogButtonBox(this);
    choose_ = buttons->addButton(QStringLiteral("Заполнить"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);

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
    fitting_ = advice.fitting;
    list_->clear();
    for (std::size_t i = 0; i < fitting_.size(); ++i) {
        auto* item = new QTreeWidgetItem(list_, RowTexts(fitting_[i], decimalSeparator));
        item->setData(Core, Qt::UserRole, static_cast<qulonglong>(i));
        // The row is heard as one sentence as the focus moves onto it.
        item->setData(Core, Qt::AccessibleTextRole, FromUtf8(CandidateWords(fitting_[i], decimalSeparator)));
        for (int column = Turns; column < ColumnCount; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column < ColumnCount; ++column)
        list_->resizeColumnToContents(column);

    const bool any = !fitting_.empty();
    const QString whyNone = FromUtf8(advice.whyNone);
    list_->setVisible(any);
    whyNone_->setText(whyNone);
    whyNone_->setVisible(!any);
    // Heard as the dialog opens, as a box's text is.
    setAccessibleDescription(any ? QString() : whyNone);
    choose_->setVisible(any);
    choose_->setDefault(any);
    cancel_->setText(any ? QStringLiteral("Отмена") : QStringLiteral("Закрыть"));
    cancel_->setDefault(!any);
    if (any) {
        list_->setCurrentItem(list_->topLevelItem(0));
        list_->setFocus();
    } else {
        cancel_->setFocus();
    }
    open();
}

void AdviserDialog::accept()
{
    const QTreeWidgetItem* item = list_->currentItem();
    if (fitting_.empty() || item == nullptr) {
        QDialog::reject();
        return;
    }
    const CoreCandidate& c = fitting_[item->data(Core, Qt::UserRole).toULongLong()];
    QDialog::accept();
    emit Chosen(c.lamination, c.stack);
}
