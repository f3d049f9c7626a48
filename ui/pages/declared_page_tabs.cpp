#include "declared_page_tabs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "accessible_names.h"
#include "calculation_entries.h"
#include "declared_page.h"
#include "design_texts.h"
#include "page_declaration.h"
#include "page_scroll.h"
#include "results_list.h"
#include "spoken_notice.h"
#include "spoken_words.h"
#include "utf8_text.h"

DeclaredPageTabs::DeclaredPageTabs(QTabWidget* tabs, const QFont& font, SpokenNotice& notice, BasisSource basis) :
    tabs_(tabs),
    notice_(notice),
    basis_(std::move(basis))
{
    for (const PageDeclaration* declaration : DeclaredPages()) {
        // Only the empty tab at start; its page comes when it is first shown.
        auto* sheet = new QWidget;
        sheet->setObjectName(FromUtf8(declaration->key) + QStringLiteral("Page"));
        sheet->setAutoFillBackground(true);
        sheet->setFont(font);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        const QString title = FromUtf8(declaration->title);
        tabs_->addTab(sheet, title);
        // A screen reader names the page that the focus moves into.
        NamePage(sheet, title);
        pages_.push_back({declaration, sheet, nullptr, std::vector<QString>(declaration->entries.size()), {}, {}});
    }
    connect(tabs_, &QTabWidget::currentChanged, this, &DeclaredPageTabs::PageChanged);
}

DeclaredPageTabs::~DeclaredPageTabs() = default;

void DeclaredPageTabs::EnterPageAt(QWidget* page, QWidget* control)
{
    ownPages_.emplace_back(page, control);
}

DeclaredPage* DeclaredPageTabs::Built(const PageDeclaration& declaration) const
{
    for (const PageOnTab& slot : pages_)
        if (slot.declaration == &declaration)
            return slot.page;
    return nullptr;
}

void DeclaredPageTabs::FitOut(const PageDeclaration& declaration, std::function<void(DeclaredPage&)> fitting)
{
    for (PageOnTab& slot : pages_) {
        if (slot.declaration != &declaration)
            continue;
        slot.fitting = std::move(fitting);
        if (slot.page != nullptr) {
            slot.fitting(*slot.page);
            slot.page->LastControl()->installEventFilter(this);
        }
        return;
    }
}

void DeclaredPageTabs::SetEntryText(std::string_view pageKey, std::string_view entryKey, const QString& text)
{
    for (PageOnTab& slot : pages_) {
        if (slot.declaration->key != pageKey)
            continue;
        if (slot.page != nullptr) {
            slot.page->SetEntryText(entryKey, text);
            continue;
        }
        const std::size_t i = RowIndex(slot.declaration->entries, entryKey);
        if (i >= slot.texts.size() || slot.texts[i] == text)
            continue;
        slot.texts[i] = text;
        // As a built page's entry tells its edit: the pages that read it follow.
        Refresh();
        emit EntryEdited();
    }
}

DesignEntryTexts DeclaredPageTabs::EntryTexts(std::vector<std::string> calculationTexts) const
{
    DesignEntryTexts texts{{std::string(kCalculationPageKey), std::move(calculationTexts)}};
    for (const PageOnTab& slot : pages_) {
        std::vector<std::string>& own = texts[std::string(slot.declaration->key)];
        if (slot.page != nullptr)
            own = slot.page->EntryTexts();
        else
            for (const QString& text : slot.texts)
                own.push_back(text.toStdString());
    }
    return texts;
}

void DeclaredPageTabs::PutTexts(DesignTexts& texts) const
{
    for (const PageOnTab& slot : pages_)
        texts.pages[std::string(slot.declaration->key)] = slot.page != nullptr ? slot.page->EntryQTexts() : slot.texts;
}

void DeclaredPageTabs::TakeTexts(const DesignTexts& texts)
{
    for (PageOnTab& slot : pages_) {
        std::vector<QString> pageTexts = TextsOfPage(texts, *slot.declaration);
        if (slot.page != nullptr)
            slot.page->SetEntryTexts(pageTexts);
        else
            slot.texts = std::move(pageTexts);
    }
}

std::vector<PageView> DeclaredPageTabs::WorkAll(const PagesBasis& basis) const
{
    return WorkPages(DeclaredPages(), basis.design, EntryTexts(basis.calculationTexts), basis.decimalSeparator,
                     basis.entriesChanged);
}

void DeclaredPageTabs::Refresh()
{
    if (std::none_of(pages_.begin(), pages_.end(), [](const PageOnTab& slot) { return slot.page != nullptr; }))
        return;
    const PagesBasis basis = basis_();
    const std::vector<PageView> views = WorkAll(basis);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        PageOnTab& slot = pages_[i];
        if (slot.page == nullptr)
            continue;
        slot.page->Show(views[i], basis.decimalSeparator);
        // Figures change with every key; only a verdict that turns is worth a
        // word, and only while the user is on the page.
        const std::string words = TurnedVerdictWords(slot.verdictsSaid, *slot.declaration, views[i]);
        if (!words.empty() && tabs_->currentWidget() == slot.sheet)
            notice_.Say(FromUtf8(words));
    }
}

void DeclaredPageTabs::UseDecimalSeparator(char decimalSeparator)
{
    for (const PageOnTab& slot : pages_)
        if (slot.page != nullptr)
            slot.page->UseDecimalSeparator(decimalSeparator);
    Refresh();
}

bool DeclaredPageTabs::OpenResultsList()
{
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].sheet == tabs_->currentWidget() && pages_[i].page != nullptr) {
            OpenResultsListOf(i);
            return true;
        }
    return false;
}

void DeclaredPageTabs::OpenResultsListOf(std::size_t index)
{
    const PageOnTab& slot = pages_[index];
    // Worked out only when asked for, as the page shows it now.
    const PageView view = WorkAll(basis_())[index];
    const QStringList rows = FromUtf8(PageRows(*slot.declaration, view));
    QRect over = slot.sheet->rect();
    over.setLeft(over.width() / 2);
    ResultsList::OpenOn(slot.sheet, rows, over, slot.page->FirstEntry());
}

bool DeclaredPageTabs::eventFilter(QObject* watched, QEvent* event)
{
    // The results list follows a page's entries in the Tab order.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)
            for (std::size_t i = 0; i < pages_.size(); ++i)
                if (pages_[i].page != nullptr && watched == pages_[i].page->LastControl()) {
                    OpenResultsListOf(i);
                    return true;
                }
    }
    return QObject::eventFilter(watched, event);
}

void DeclaredPageTabs::PageChanged(int index)
{
    for (PageOnTab& slot : pages_)
        if (tabs_->widget(index) == slot.sheet && slot.page == nullptr)
            Build(slot);
    FocusFirstControlOf(index);
}

void DeclaredPageTabs::Build(PageOnTab& slot)
{
    QScrollArea* scroll = PageScroll(slot.sheet->objectName() + QStringLiteral("Scroll"));
    auto* page = new DeclaredPage(*slot.declaration, basis_().decimalSeparator);
    slot.page = page;
    page->SetEntryTexts(slot.texts);
    if (slot.fitting)
        slot.fitting(*page);
    scroll->setWidget(page);
    slot.sheet->layout()->addWidget(scroll);
    // A layout would show it only on the next turn of the event loop, too
    // late for the focus to go in.
    scroll->show();
    page->LastControl()->installEventFilter(this);
    connect(page, &DeclaredPage::EntryEdited, this, [this] {
        Refresh();
        emit EntryEdited();
    });
    Refresh();
    // Texts the fields could not take whole have changed the design, and the
    // change is marked as an edit's would be.
    if (page->EntryQTexts() != slot.texts)
        emit EntryEdited();
}

QWidget* DeclaredPageTabs::FirstControlOf(QWidget* page) const
{
    for (const auto& [own, control] : ownPages_)
        if (page == own || page->isAncestorOf(own))
            return control;
    for (const PageOnTab& slot : pages_)
        if (slot.sheet == page && slot.page != nullptr)
            return slot.page->FirstEntry();
    return nullptr;
}

void DeclaredPageTabs::FocusFirstControlOf(int index)
{
    // The focus was moved off the page that went away; it starts again at the
    // top of the new one. A screen reader does not hear a focus that lands on
    // a page still being shown, so it waits on the tabs, which the screen
    // reader names with the new page, and lands one turn of the event loop
    // later.
    QPointer<QWidget> page = tabs_->widget(index);
    QWidget* focus = QApplication::focusWidget();
    if (page == nullptr || focus == nullptr || !page->isAncestorOf(focus))
        return;
    QTabBar* bar = tabs_->tabBar();
    bar->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this, page, bar] {
        // The user may have gone on meanwhile.
        if (page == nullptr || tabs_->currentWidget() != page || QApplication::focusWidget() != bar)
            return;
        if (QWidget* first = FirstControlOf(page))
            first->setFocus(Qt::TabFocusReason);
    });
}
