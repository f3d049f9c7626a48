#pragma once

#include <QString>

class QWidget;

// The dialogs that ask for a design file or a sheet's file. The window reaches them only through
// this interface, so tests can answer in place of a user.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The file chosen, or an empty text when the dialog was cancelled.
    // proposed: the file offered at first, in its folder.
    virtual QString FileToOpen(QWidget* parent, const QString& proposed) = 0;
    virtual QString FileToSave(QWidget* parent, const QString& proposed) = 0;
    // The file to save a winding sheet in.
    virtual QString SheetFileToSave(QWidget* parent, const QString& proposed) = 0;
};

// Qt's file dialogs, showing designs only (sheets only when saving a sheet), with Qt's own words in Russian
// where Qt's translations are installed. Saving over a file asks first.
class QtFileDialogs final : public FileDialogs {
public:
    QString FileToOpen(QWidget* parent, const QString& proposed) override;
    QString FileToSave(QWidget* parent, const QString& proposed) override;
    QString SheetFileToSave(QWidget* parent, const QString& proposed) override;
};
