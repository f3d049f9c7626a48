/*
 * Offers two ways to a core, the catalogue and the adviser, from the menu, by shortcut and by
 * buttons on the core's page. Both dialogs end in Fill, which writes the entries through access_
 * and records in filled_ what it wrote. EntriesEdited compares the entries with that record and
 * drops it at the first difference, so the page's remark and FilledFrom name a core only while the
 * record stands.
 */
#include "core_commands.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <variant>

#include "adviser_dialog.h"
#include "calculation_entries.h"
#include "catalogue_dialog.h"
#include "catalogue_words.h"
#include "core_adviser.h"
#include "core_page.h"
#include "declared_page.h"
#include "declared_page_tabs.h"
#include "message_boxes.h"
#include "spoken_notice.h"
#include "utf8_text.h"

namespace {

// The text of an entry among every page's; empty when there is none.
std::string TextOf(const DesignEntryTexts& texts, const FilledEntry& entry)
{
    std::size_t row = 0;
    if (entry.page == kCalculationPageKey) {
        // An unknown key leaves row at the table's size, and the bounds check at the end then
        // answers with an empty text unless the page holds more texts than the table has rows.
        while (row < kCalculationEntries.size() && kCalculationEntries[row].key != entry.entry)
            ++row;
    } else if (const PageDeclaration* page = FindPage(DeclaredPages(), entry.page)) {
        row = RowIndex(page->entries, entry.entry);
    } else {
        return {};
    }
    const auto found = texts.find(entry.page);
    return found != texts.end() && row < found->second.size() ? found->second[row] : std::string();
}

// The steel's share of the stack as the page of the core reads it now.
double StackingFactorOf(const DesignEntryTexts& texts, char separator)
{
    const auto found = texts.find(kCorePage.key);
    // A page without texts is read as one whose entries are all blank, with one text for each row.
    // If the reading gives no factor, kButtStackingFactor stands in.
    const std::vector<std::string> none(kCorePage.entries.size());
    return ReadCoreParameters(found != texts.end() ? found->second : none, separator)
        .stackingFactor.value_or(kButtStackingFactor);
}

QAction* Command(QWidget* window, const QString& text, const char* name, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, window);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // Adding the action to the window makes its shortcut work even before the menu has been opened
    // and has taken the action in.
    window->addAction(action);
    return action;
}

} // namespace

CoreCommands::CoreCommands(QWidget* window, QMenu* fileMenu, QAction* before, MessageBoxes& boxes, SpokenNotice& notice,
                           DeclaredPageTabs& pages, CoreCommandsAccess access) :
    window_(window),
    boxes_(boxes),
    notice_(notice),
    access_(std::move(access)),
    // Not Ctrl+K, which an entry field takes for "delete to the end of the line".
    catalogueAction_(Command(window, FromUtf8(kCatalogueCommandLabel), "CoreFromCatalogue",
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K))),
    adviserAction_(
        Command(window, FromUtf8(kAdviserCommandLabel), "CoreAdviser", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)))
{
    connect(catalogueAction_, &QAction::triggered, this, &CoreCommands::OpenCatalogue);
    connect(adviserAction_, &QAction::triggered, this, &CoreCommands::OpenAdviser);
    connect(fileMenu, &QMenu::aboutToShow, this, [this, fileMenu, before] {
        // The menu announces itself at every opening, but the actions go in only the first time.
        // Both are inserted before the same action, so the catalogue stays above the adviser.
        if (fileMenu->actions().contains(catalogueAction_))
            return;
        fileMenu->insertAction(before, catalogueAction_);
        fileMenu->insertAction(before, adviserAction_);
    });
    pages.FitOut(kCorePage, [this](DeclaredPage& page) { AddButtons(page); });
}

CoreCommands::~CoreCommands() = default;

void CoreCommands::AddButtons(DeclaredPage& page)
{
    // Until this runs page_ is null, and ShowRemark then does nothing. A core may have been filled
    // in by then, hence the call to ShowRemark at the end.
    page_ = &page;
    for (QAction* action : {catalogueAction_, adviserAction_}) {
        // The menu's words without its letter: Alt with a letter belongs to the menu bar.
        auto* button = new QPushButton(QString(action->text()).remove(QLatin1Char('&')));
        button->setObjectName(action->objectName() + QStringLiteral("Button"));
        button->setAutoDefault(false);
        // The button triggers the action rather than the slot, so menu, shortcut and button all
        // take the same path.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        page.AddCommand(button);
    }
    ShowRemark();
}

void CoreCommands::OpenCatalogue()
{
    // The dialog is made at first use and then kept, which preserves its last choice. The
    // connection belongs inside this block: made at each opening, it would run Fill several times
    // for one choice.
    if (catalogue_ == nullptr) {
        catalogue_ = new CatalogueDialog(window_);
        connect(catalogue_, &CatalogueDialog::Chosen, this, &CoreCommands::Fill);
    }
    catalogue_->OpenWith(access_.decimalSeparator());
}

void CoreCommands::OpenAdviser()
{
    // Read once, so that the entries, the advice and the list all go by the same symbol.
    const char separator = access_.decimalSeparator();
    const auto input = AdviserInputOf(access_.texts(), separator);
    // The input is either the figures to work from or the words why there are none; in the second
    // case the words are shown and no dialog opens.
    if (const std::string* why = std::get_if<std::string>(&input)) {
        boxes_.ShowNotice(FromUtf8(*why));
        return;
    }
    const AdviserInput& given = std::get<AdviserInput>(input);
    const CoreAdvice advice = AdviseCore(given.electrical, given.core, given.wound, separator);
    if (adviser_ == nullptr) {
        adviser_ = new AdviserDialog(window_);
        connect(adviser_, &AdviserDialog::Chosen, this, &CoreCommands::Fill);
    }
    adviser_->OpenWith(advice, separator);
}

void CoreCommands::Fill(const Lamination* lamination, double stack)
{
    const char separator = access_.decimalSeparator();
    // The stacking factor is read from the page before anything is written, so the fill starts
    // from what the user had there.
    const CoreFill fill = FillOf(*lamination, stack, StackingFactorOf(access_.texts(), separator));
    std::vector<FilledEntry> entries = FilledEntries(fill, separator);
    {
        // The entries part filled are neither this core's nor another's.
        filling_ = true;
        // The guard lowers the flag at the end of this block even if a fill throws; left raised,
        // it would make EntriesEdited ignore all later edits.
        const auto filled = qScopeGuard([this] { filling_ = false; });
        for (const FilledEntry& entry : entries)
            access_.fill(entry);
    }
    // The record is replaced only after all entries are written. It keeps the lamination by
    // pointer, not by copy, so the lamination must outlive it.
    filled_ = Filled{lamination, stack, std::move(entries)};
    ShowRemark();
    notice_.Say(FromUtf8(FilledFromNotice(*lamination, stack, separator)));
}

void CoreCommands::EntriesEdited()
{
    if (filling_ || !filled_)
        return;
    const DesignEntryTexts texts = access_.texts();
    // Texts are compared, not values: where "20" was filled in, "20.0" already counts as a change.
    // Typing the old text again does not bring the record back.
    for (const FilledEntry& entry : filled_->entries)
        if (TextOf(texts, entry) != entry.text) {
            // This destroys the very entries the loop is walking through, so the function must
            // return without another turn.
            filled_.reset();
            ShowRemark();
            return;
        }
}

std::string CoreCommands::FilledFrom() const
{
    if (!filled_)
        return {};
    // The name is made at each call, so it follows a change of the decimal symbol.
    return CoreStackName(*filled_->lamination, filled_->stack, access_.decimalSeparator());
}

void CoreCommands::ShowRemark()
{
    if (page_ == nullptr)
        return;
    page_->ShowRemark(filled_
                          ? FromUtf8(FilledFromNotice(*filled_->lamination, filled_->stack, access_.decimalSeparator()))
                          : QString());
}
