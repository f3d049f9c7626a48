/*
 * Moves a design between the window's fields and a file on disk. Opening goes from path to bytes
 * to parsed texts to fields and stops with an error box at the first failure; saving takes the
 * fields' texts the other way. currentFile_ changes only after a read or a write has succeeded, so
 * a failed attempt leaves the next Save aimed at the earlier file.
 */
#include "design_files.h"

#include <QDir>
#include <QFileInfo>

#include "design_file_io.h"
#include "design_format.h"
#include "design_symbol.h"
#include "file_dialogs.h"
#include "message_boxes.h"

namespace {

QString ProposedFile()
{
    return QDir::current().absoluteFilePath(QStringLiteral("Результат.otcalc"));
}

// A read failure is passed on as it is, otherwise the outcome of parsing is returned, so the
// caller checks once for both.
std::variant<DesignTexts, FileProblem> ReadDesignFrom(const QString& file)
{
    const auto bytes = ReadDesignFile(file);
    if (const FileProblem* problem = std::get_if<FileProblem>(&bytes))
        return *problem;
    return ReadDesign(std::get<QByteArray>(bytes));
}

} // namespace

DesignFiles::DesignFiles(DesignFields& fields, QWidget* window, MessageBoxes& boxes, FileDialogs& dialogs) :
    fields_(fields),
    window_(window),
    boxes_(boxes),
    dialogs_(dialogs)
{
}

void DesignFiles::Open()
{
    const QString path = dialogs_.FileToOpen(window_, ProposedFile());
    if (!path.isEmpty())
        OpenFile(path);
}

void DesignFiles::OpenFile(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    const auto design = ReadDesignFrom(file);
    if (const FileProblem* problem = std::get_if<FileProblem>(&design))
        return boxes_.ShowError(QStringLiteral("Не удалось открыть расчет «%1»: %2.").arg(file, problem->reason));

    currentFile_ = file;
    // The texts are brought to the decimal symbol the window uses at this moment before they reach
    // the fields.
    fields_.CalculateFrom(InDecimalSymbol(std::get<DesignTexts>(design), fields_.FieldTexts().decimalSymbol));
}

void DesignFiles::Save()
{
    if (currentFile_.isEmpty())
        return SaveAs();
    SaveInto(currentFile_);
}

void DesignFiles::SaveAs()
{
    const QString path = dialogs_.FileToSave(window_, ProposedFile());
    if (!path.isEmpty())
        SaveInto(QFileInfo(path).absoluteFilePath());
}

void DesignFiles::SaveInto(const QString& path)
{
    if (const auto problem = WriteDesignFile(path, WriteDesign(fields_.FieldTexts())))
        return boxes_.ShowError(
            QStringLiteral("Не удалось сохранить расчет в файл «%1»: %2.").arg(path, problem->reason));
    currentFile_ = path;
}
