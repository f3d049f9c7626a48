#pragma once

#include <QString>

#include "design_texts.h"
#include "recent_designs.h"

class FileDialogs;
class MessageBoxes;
class QAction;
class QMenu;
class QWidget;

// What the window lends to its design files.
class DesignFields {
public:
    // Every entry field's text as typed, with the decimal symbol the window
    // reads them with.
    virtual DesignTexts FieldTexts() const = 0;
    // Empties the results as New calculation does, puts the texts into the
    // fields, and calculates them.
    virtual void CalculateFrom(const DesignTexts& texts) = 0;

protected:
    ~DesignFields() = default;
};

// The design in the window as a document: the file it was last opened from or
// saved to, whether its entries changed since, and the menu's Open, Save,
// Save as and recent designs. Each failure is told in an error box that names
// the file. Save writes into the design's file, and asks for one only while
// there is none. A design with a file shows the file's name in the window's
// caption. Changes are not set aside without asking: those since a design's
// file was opened or saved, and for a design without one, those typed since
// the start or New calculation.
class DesignFiles {
public:
    DesignFiles(DesignFields& fields, QWidget* window, MessageBoxes& boxes, FileDialogs& dialogs);

    // Takes the window's caption as it stands: the one shown while the design
    // has no file, and the one the file's name goes in front of.
    void KeepCaption();
    // Puts "Последние расчеты" into the menu, in front of the item, when the
    // menu first opens, and fills it afresh at each opening.
    void OfferRecentIn(QMenu* fileMenu, QAction* before);

    void Open();
    // Opens the file without asking for one or about changes, as the command
    // line does.
    void OpenFile(const QString& path);
    void OpenRecent(const QString& path);
    void Save();
    // False when the user cancels the dialog or the file could not be written.
    bool SaveAs();
    // The file last opened or saved; empty while there is none.
    const QString& CurrentFile() const { return currentFile_; }

    // Called after any entry changed.
    void EntriesEdited();
    // Before the design is set aside: asks whether to save it first when it
    // changed, into its file or, without one, into a file the user chooses.
    // False when the user cancels, or the save the user asked for failed.
    bool MaySetAside();
    // Before New calculation: as MaySetAside for a design with a file; one
    // without a file goes without a question.
    bool MayStartAnew();
    // The design goes on without a file, as after New calculation, and its
    // entries as they stand are the ones a change is measured from.
    void Forget();

private:
    bool Changed() const;
    // False when the file could not be written; the box has told why.
    bool SaveInto(const QString& path);
    void TakeFile(const QString& path);
    QString ProposedFile() const;
    void ShowInCaption();
    void FillRecentMenu();

    DesignFields& fields_;
    QWidget* window_;
    MessageBoxes& boxes_;
    FileDialogs& dialogs_;
    RecentDesigns recent_;
    QString caption_;
    QString currentFile_;
    // The entries as they were last opened or saved, or as they stood at the
    // start or New calculation.
    DesignTexts kept_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentBefore_ = nullptr;
    QMenu* recentMenu_ = nullptr;
};
