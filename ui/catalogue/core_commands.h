#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core_choice.h"
#include "page_declaration.h"

class AdviserDialog;
class CatalogueDialog;
class DeclaredPage;
class DeclaredPageTabs;
class MessageBoxes;
class QAction;
class QMenu;
class QWidget;
class SpokenNotice;
struct Lamination;

// What the core's commands need of the window.
struct CoreCommandsAccess {
    // Every page's entry texts as typed, page 1's under kCalculationPageKey.
    std::function<DesignEntryTexts()> texts;
    std::function<char()> decimalSeparator;
    // Puts a text into its entry as if typed.
    std::function<void(const FilledEntry&)> fill;
};

// "Сердечник…" fills the core's entries from a catalogue core at a stack;
// "Подобрать сердечник…" first works the design through every catalogue core
// and lists those it works on. Each is a button on the page of the core and an
// item of the file menu. The dialogs are built when first asked for. While
// the entries a core filled stay as it filled them, the page of the core names
// it above its figures.
class CoreCommands final : public QObject {
    Q_OBJECT

public:
    // The items go into the file menu in front of the given one when the menu
    // is first opened; the window holds them, so their shortcuts work before that.
    CoreCommands(QWidget* window, QMenu* fileMenu, QAction* before, MessageBoxes& boxes, SpokenNotice& notice,
                 DeclaredPageTabs& pages, CoreCommandsAccess access);
    ~CoreCommands() override;
    CoreCommands(const CoreCommands&) = delete;
    CoreCommands& operator=(const CoreCommands&) = delete;

    // After any entry's edit: once an entry the core filled differs from what
    // it filled, the core is no longer named.
    void EntriesEdited();
    // "EI-100, набор 38,1 мм" while the entries are as the core filled them; else empty.
    std::string FilledFrom() const;

private:
    struct Filled {
        const Lamination* lamination;
        double stack;
        std::vector<FilledEntry> entries;
    };

    void OpenCatalogue();
    void OpenAdviser();
    void Fill(const Lamination* lamination, double stack);
    void AddButtons(DeclaredPage& page);
    void ShowRemark();

    QWidget* window_;
    MessageBoxes& boxes_;
    SpokenNotice& notice_;
    CoreCommandsAccess access_;
    QAction* catalogueAction_;
    QAction* adviserAction_;
    CatalogueDialog* catalogue_ = nullptr;
    AdviserDialog* adviser_ = nullptr;
    QPointer<DeclaredPage> page_;
    std::optional<Filled> filled_;
    bool filling_ = false;
};
