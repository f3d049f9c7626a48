/*
 * Treats the design in the window as a document with a file, a kept state and a caption. An open
 * or save that succeeds ends in TakeFile, which makes the fields' present texts the kept ones.
 * There is no flag for changes: the fields are compared with kept_ whenever the question comes up.
 * OpenFile replaces the design at once, so Open and OpenRecent go through MaySetAside before
 * calling it. KeepCaption has to run before a file is taken, or the caption would lack the
 * window's own title.
 */
#include "design_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>

#include "design_file_io.h"
#include "design_format.h"
#include "design_symbol.h"
#include "design_words.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "utf8_text.h"

namespace {

std::variant<DesignTexts, FileProblem> ReadDesignFrom(const QString& file)
{
    const auto bytes = ReadDesignFile(file);
    if (const FileProblem* problem = std::get_if<FileProblem>(&bytes))
        return *problem;
    return ReadDesign(std::get<QByteArray>(bytes));
}

// The decimal symbol is left out, so a different symbol alone does not count as a change.
bool SameEntries(const DesignTexts& a, const DesignTexts& b)
{
    return a.entries == b.entries && a.pages == b.pages;
}

// A file's name as a menu item shows it, its number the item's mnemonic.
QString RecentItemText(int number, const QString& path, const QStringList& all)
{
    const QFileInfo file(path);
    QString name = file.fileName();
    // Two designs of the same name are told apart by their folders.
    const auto sameName = std::count_if(all.begin(), all.end(),
                                        [&](const QString& other) { return QFileInfo(other).fileName() == name; });
    if (sameName > 1)
        name += QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(file.absolutePath()));
    // An ampersand in the name is doubled so that the menu shows it: number 2 and "R&D.otcalc"
    // give "&2 R&&D.otcalc". The name goes in last, so a "%1" inside it is not taken for a place
    // to fill.
    return QStringLiteral("&%1 %2").arg(number).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

} // namespace

DesignFiles::DesignFiles(DesignFields& fields, QWidget* window, MessageBoxes& boxes, FileDialogs& dialogs) :
    fields_(fields),
    window_(window),
    boxes_(boxes),
    dialogs_(dialogs)
{
}

void DesignFiles::KeepCaption()
{
    caption_ = window_->windowTitle();
}

void DesignFiles::OfferRecentIn(QMenu* fileMenu, QAction* before)
{
    fileMenu_ = fileMenu;
    recentBefore_ = before;
    // The connection ends with window_, not with this object, which is no QObject and so has to
    // live as long as the menu can open.
    QObject::connect(fileMenu, &QMenu::aboutToShow, window_, [this] { FillRecentMenu(); });
}

void DesignFiles::Open()
{
    if (!MaySetAside())
        return;
    const QString path = dialogs_.FileToOpen(window_, ProposedFile());
    if (!path.isEmpty())
        OpenFile(path);
}

void DesignFiles::OpenFile(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    const auto design = ReadDesignFrom(file);
    if (const FileProblem* problem = std::get_if<FileProblem>(&design))
        return boxes_.ShowError(FromUtf8(OpenProblemText(file.toStdString(), problem->reason.toStdString())));

    // The fields are filled before TakeFile reads them back as the kept texts; the other way
    // round, the opened design would be compared with the previous one's entries.
    fields_.CalculateFrom(InDecimalSymbol(std::get<DesignTexts>(design), fields_.FieldTexts().decimalSymbol));
    TakeFile(file);
}

void DesignFiles::OpenRecent(const QString& path)
{
    // Checked before asking about changes: there is nothing to set them aside for.
    if (!QFileInfo::exists(path)) {
        recent_.Remove(path);
        return boxes_.ShowError(
            QStringLiteral("Расчет «%1» не найден и убран из списка последних расчетов.").arg(path));
    }
    if (MaySetAside())
        OpenFile(path);
}

void DesignFiles::Save()
{
    if (currentFile_.isEmpty())
        SaveAs();
    else
        SaveInto(currentFile_);
}

bool DesignFiles::SaveAs()
{
    const QString path = dialogs_.FileToSave(window_, ProposedFile());
    return !path.isEmpty() && SaveInto(QFileInfo(path).absoluteFilePath());
}

bool DesignFiles::SaveInto(const QString& path)
{
    if (const auto problem = WriteDesignFile(path, WriteDesign(fields_.FieldTexts()))) {
        boxes_.ShowError(QStringLiteral("Не удалось сохранить расчет в файл «%1»: %2.").arg(path, problem->reason));
        return false;
    }
    TakeFile(path);
    return true;
}

// kept_ is set before ShowInCaption, which compares the fields with it to decide on the modified
// mark.
void DesignFiles::TakeFile(const QString& path)
{
    currentFile_ = path;
    kept_ = fields_.FieldTexts();
    recent_.Add(path);
    ShowInCaption();
}

void DesignFiles::EntriesEdited()
{
    // ShowInCaption adds "[*]" only for a design with a file, so without one there is no mark to
    // update.
    if (!currentFile_.isEmpty())
        window_->setWindowModified(Changed());
}

bool DesignFiles::Changed() const
{
    return !SameEntries(fields_.FieldTexts(), kept_);
}

bool DesignFiles::MaySetAside()
{
    if (!Changed())
        return true;
    const QString fileName = currentFile_.isEmpty() ? QString() : QFileInfo(currentFile_).fileName();
    const QString question = FromUtf8(SaveChangesQuestion(fileName.toStdString()));
    switch (boxes_.AskToSave(question)) {
    // Save() returns nothing, so its two branches are repeated here for their result.
    case SaveAnswer::Save: return currentFile_.isEmpty() ? SaveAs() : SaveInto(currentFile_);
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Cancel: return false;
    }
    // Not reached for the answers above; any other value keeps the design in the window.
    return false;
}

bool DesignFiles::MayStartAnew()
{
    // Without a file, a new design takes nothing away that the report lacks
    // of page 1, and the other pages' entries stay.
    return currentFile_.isEmpty() || MaySetAside();
}

// Whatever differs from the fields after this call counts as a change, so they must already hold
// the new design's starting entries.
void DesignFiles::Forget()
{
    currentFile_.clear();
    kept_ = fields_.FieldTexts();
    ShowInCaption();
}

// The design's own file comes first, then the standard name in the folder last used, then that
// name in the current directory.
QString DesignFiles::ProposedFile() const
{
    if (!currentFile_.isEmpty())
        return currentFile_;
    const QString folder = recent_.LastFolder();
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).absoluteFilePath(FromUtf8(kProposedDesignName));
}

void DesignFiles::ShowInCaption()
{
    if (currentFile_.isEmpty()) {
        window_->setWindowTitle(caption_);
        window_->setWindowFilePath(QString());
    } else {
        // "[*]" is where Qt puts its mark; one in the file's name is doubled to stand for itself.
        QString name = QFileInfo(currentFile_).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        // For "a.otcalc" this gives "a.otcalc[*] — " and the kept caption; Qt shows or hides its
        // mark at "[*]".
        window_->setWindowTitle(name + QStringLiteral("[*] — ") + caption_);
        window_->setWindowFilePath(currentFile_);
    }
    // Comes after the title, since Qt looks for "[*]" in it when the mark is set.
    window_->setWindowModified(!currentFile_.isEmpty() && Changed());
}

void DesignFiles::FillRecentMenu()
{
    if (recentMenu_ == nullptr) {
        recentMenu_ = new QMenu(QStringLiteral("Последние &расчеты"), fileMenu_);
        recentMenu_->setObjectName(QStringLiteral("RecentDesigns"));
        // Qt menus do not show their items' tooltips unless told to.
        recentMenu_->setToolTipsVisible(true);
        fileMenu_->insertMenu(recentBefore_, recentMenu_);
    }
    // Clearing deletes the items the menu made and their connections with them, so repeated
    // openings do not pile up.
    recentMenu_->clear();
    const QStringList files = recent_.Files();
    if (files.isEmpty())
        recentMenu_->addAction(QStringLiteral("Нет последних расчетов"))->setEnabled(false);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // The list holds at most RecentDesigns::kLimit files, so the numbers run from 1 to 8 and
        // each is a single key.
        QAction* item = recentMenu_->addAction(RecentItemText(int(i) + 1, path, files));
        // A path is no markup: a folder named like a tag must not have the
        // tooltip load a picture, or read a FIFO, when the item is hovered.
        item->setToolTip(Qt::convertFromPlainText(QDir::toNativeSeparators(path), Qt::WhiteSpacePre));
        // The path is captured as a copy, because files is gone by the time an item is chosen.
        QObject::connect(item, &QAction::triggered, window_, [this, path] { OpenRecent(path); });
    }
}
