#pragma once

#include <QString>

#include "design_texts.h"

class FileDialogs;
class MessageBoxes;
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

// The menu's Open, Save and Save as: designs from and to files, each failure
// told in an error box that names the file. Save writes into the file last
// opened or saved, and asks for one only while there is none.
class DesignFiles {
public:
    DesignFiles(DesignFields& fields, QWidget* window, MessageBoxes& boxes, FileDialogs& dialogs);

    void Open();
    // Opens the file without asking for one, as the command line does.
    void OpenFile(const QString& path);
    void Save();
    void SaveAs();
    // The file last opened or saved; empty while there is none.
    const QString& CurrentFile() const { return currentFile_; }

private:
    void SaveInto(const QString& path);

    DesignFields& fields_;
    QWidget* window_;
    MessageBoxes& boxes_;
    FileDialogs& dialogs_;
    QString currentFile_;
};
