#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "page_declaration.h"

class DeclaredPage;
class QTabWidget;
class QWidget;
class SpokenNotice;
struct DesignTexts;
struct TransformerDesign;

// What the declared pages are worked from besides their own entries.
struct PagesBasis {
    // The last complete calculation; null while there is none.
    const TransformerDesign* design;
    // Page 1's texts as typed, in the order of its entry rows.
    std::vector<std::string> calculationTexts;
    char decimalSeparator;
    // An entry of page 1 differs from what that calculation read.
    bool entriesChanged;
};

// The declared pages, each on a tab of its own after the window's pages, made
// from its declaration alone. A page costs nothing at start: it is built when
// its tab is first shown, its texts kept here until then. Every built page is
// worked with the texts of all pages, since a page may read another's, and
// shows its own view; a verdict that turns while its page is shown is told
// once. As the user turns to any page, the focus goes into it.
class DeclaredPageTabs final : public QObject {
    Q_OBJECT

public:
    using BasisSource = std::function<PagesBasis()>;

    // The tabs take the window's font, so the pages look as page 1 does.
    DeclaredPageTabs(QTabWidget* tabs, const QFont& font, SpokenNotice& notice, BasisSource basis);
    ~DeclaredPageTabs() override;
    DeclaredPageTabs(const DeclaredPageTabs&) = delete;
    DeclaredPageTabs& operator=(const DeclaredPageTabs&) = delete;

    // The control the focus goes to as the user turns to one of the window's
    // own pages.
    void EnterPageAt(QWidget* page, QWidget* control);

    // Null until the page's tab is first shown.
    DeclaredPage* Built(const PageDeclaration& declaration) const;
    // What the window adds to a page of its own, given the page as it is built.
    void FitOut(const PageDeclaration& declaration, std::function<void(DeclaredPage&)> fitting);
    // Sets an entry of a declared page as if typed, into the page or, before it
    // is built, into the texts kept for it.
    void SetEntryText(std::string_view pageKey, std::string_view entryKey, const QString& text);
    // Every page's entry texts, page 1's as given.
    DesignEntryTexts EntryTexts(std::vector<std::string> calculationTexts) const;
    // Puts every declared page's texts into the design's.
    void PutTexts(DesignTexts& texts) const;
    void TakeTexts(const DesignTexts& texts);

    // Works every built page again and shows it.
    void Refresh();
    // Placeholders and hints follow the user's decimal symbol.
    void UseDecimalSeparator(char decimalSeparator);
    // The current page's results, and its entries after them, as a list;
    // false when the current page is not a declared one.
    bool OpenResultsList();

signals:
    void EntryEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PageOnTab {
        const PageDeclaration* declaration;
        QWidget* sheet;
        DeclaredPage* page = nullptr;
        std::vector<QString> texts;
        // The verdicts last told, which a turn is told against.
        std::vector<std::string> verdictsSaid;
        std::function<void(DeclaredPage&)> fitting;
    };

    void OpenResultsListOf(std::size_t index);
    void PageChanged(int index);
    void Build(PageOnTab& slot);
    void FocusFirstControlOf(int index);
    QWidget* FirstControlOf(QWidget* page) const;
    std::vector<PageView> WorkAll(const PagesBasis& basis) const;

    QTabWidget* tabs_;
    SpokenNotice& notice_;
    BasisSource basis_;
    std::vector<PageOnTab> pages_;
    std::vector<std::pair<QWidget*, QWidget*>> ownPages_;
};
