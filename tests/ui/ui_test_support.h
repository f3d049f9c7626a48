#pragma once

// What every window test shares: the offscreen platform unless a display was
// chosen, user settings of the run's own, emptied before each test, a fresh
// working directory per test (the report file lands there),
// recorders in place of the real boxes and printer, and a guard that fails a
// test which leaves a modal box open instead of letting it hang the run.

#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <csignal>
#include <memory>
#include <variant>

#include "Unit1.h"
#include "file_dialogs.h"
#include "message_boxes.h"
#include "recent_designs.h"
#include "report_printer.h"

inline void UseOffscreenPlatformUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The offscreen platform cannot pass size hints on to a window manager, raise
// a window or grab the keyboard for a menu, and says so each time; that says
// nothing about the program.
inline QtMessageHandler previousMessageHandler = nullptr;

inline void QuietOffscreenNoise()
{
    previousMessageHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            for (const char* noise :
                 {"does not support propagateSizeHints", "does not support raise()", "does not support grabbing"})
                if (text.contains(QLatin1String(noise)))
                    return;
            if (previousMessageHandler)
                previousMessageHandler(type, context, text);
        });
}

// A run meant for a user's locale must really be in it: a locale that is not
// generated leaves the C library in "C" without a word, and the run would
// prove nothing. QApplication has switched the C library by now, as it does
// for the program.
inline bool InTheExpectedLocale()
{
    const QByteArray expected = qgetenv("OTCALC_EXPECT_LOCALE");
    if (expected.isEmpty())
        return true;
    const char* active = setlocale(LC_ALL, nullptr);
    if (active != nullptr && expected == active)
        return true;
    qCritical("expected the C library in the locale %s, it is in %s; is the locale generated?", expected.constData(),
              active != nullptr ? active : "(none)");
    return false;
}

// The user's own settings must neither reach a test nor be changed by one;
// Qt reads the folder's name once, before the first settings are opened.
inline std::unique_ptr<QTemporaryDir> UsePrivateSettings()
{
    auto folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", folder->path().toLocal8Bit());
    return folder;
}

#define OTCALC_UI_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        UseOffscreenPlatformUnlessSet();                                                                               \
        const auto settingsFolder = UsePrivateSettings();                                                              \
        QApplication app(argc, argv);                                                                                  \
        if (!InTheExpectedLocale())                                                                                    \
            return 1;                                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// The bytes of a file, none when it cannot be read.
inline QByteArray Contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString InWorkingDir(const QString& name)
{
    return QDir::current().absoluteFilePath(name);
}

// The worked example as a user types it, with the given decimal symbol. Built
// once beside the tests, so that a change to a page's rows does not rebuild
// every window test.
QStringList WorkedExample(const QString& symbol = QStringLiteral(","));

// The worked example's entries on the page of the core, with the given decimal
// symbol, in the order of the page's entry rows; the gap is left to be sized.
QStringList CoreExample(const QString& symbol);

// Triggers the action with no file allowed to grow beyond a few bytes, as on
// a full disk; root is held to this too.
inline void TriggerOnAFullDisk(QAction* action)
{
    rlimit previous{};
    if (getrlimit(RLIMIT_FSIZE, &previous) != 0)
        qFatal("cannot read the file size limit");
    const rlimit tight{16, previous.rlim_max};
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    action->trigger();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
}

// What may stand where a file is to be written that nothing may be written
// through: a link to a missing file, a link to a file, a FIFO or a device.
// A link points into the folder "elsewhere" of the working folder. False when
// this machine cannot make it: a device node needs root.
bool PlantInTheWay(const QString& kind, const QString& path);

// The kind of thing at the path, without following a link, where a link
// points, and every file in the folder "elsewhere" with its bytes: what a
// refused write must leave as it was.
QStringList Surroundings(const QString& path);

// The result column: each value label with its caption and what it shows,
// verdicts last.
struct ResultColumnRow {
    int value;
    const char* caption;
    std::variant<ShownResult, Winding> shows;
};

inline const ResultColumnRow kResultColumn[] = {
    {25, "Коэфф. тран.", ShownResult::TurnsRatio},
    {26, "Амп-да нап-ия В", ShownResult::AmplitudeVoltage},
    {27, "Число витков 1 об-ки", ShownResult::Turns1},
    {28, "Число витков 2 об-ки", ShownResult::Turns2},
    {29, "Ток 2 об-ки А", ShownResult::Current2},
    {30, "Диам. про-да 1 об-ки мм", ShownResult::WireDiameter1},
    {31, "Диам. про-да 2 об-ки мм", ShownResult::WireDiameter2},
    {33, "Число витков в слое 1 об-ки", ShownResult::TurnsPerLayer1},
    {34, "Число слоёв 1 об-ки", ShownResult::Layers1},
    {35, "Число витков в слое 2 об-ки", ShownResult::TurnsPerLayer2},
    {36, "Число слоёв 2 об-ки", ShownResult::Layers2},
    {37, "Для 1 об-ки", Winding::First},
    {38, "Для 2 об-ки", Winding::Second},
};

inline QList<int> ValueLabels()
{
    QList<int> numbers;
    for (const ResultColumnRow& row : kResultColumn)
        numbers.append(row.value);
    return numbers;
}

struct ShownBox {
    enum Kind { Notice, Information, Error, Question };
    Kind kind;
    QString text;
    bool operator==(const ShownBox&) const = default;
};

inline char* toString(const ShownBox& box)
{
    static const char* const kinds[] = {"notice", "information", "error", "question"};
    return QTest::toString(QStringLiteral("%1: %2").arg(QLatin1String(kinds[box.kind]), box.text));
}

class BoxRecorder final : public MessageBoxes {
public:
    QList<ShownBox> shown;
    void ShowNotice(const QString& text) override { shown.append({ShownBox::Notice, text}); }
    void ShowInformation(const QString& text) override { shown.append({ShownBox::Information, text}); }
    void ShowError(const QString& text) override { shown.append({ShownBox::Error, text}); }
    // The answer to each question, Cancel once they run out.
    QList<SaveAnswer> answers;
    SaveAnswer AskToSave(const QString& text) override
    {
        shown.append({ShownBox::Question, text});
        return answers.isEmpty() ? SaveAnswer::Cancel : answers.takeFirst();
    }
};

class PrintRecorder final : public ReportPrinter {
public:
    struct Job {
        QString text;
        QFont font;
    };
    QList<Job> jobs;
    MaybeFailure answer;
    MaybeFailure PrintReport(const QString& text, const QFont& font) override
    {
        jobs.append({text, font});
        return answer;
    }

    // Prints through the dialog into this PDF file, as if the user had chosen
    // a PDF printer; an empty name stands for Cancel.
    QString dialogFile;
    QStringList dialogDocuments;
    DialogPrint PrintThroughDialog(QWidget*, const QString& documentName, const PrintPages& pages) override
    {
        dialogDocuments.append(documentName);
        if (dialogFile.isEmpty())
            return DialogPrint::Cancelled;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dialogFile);
        printer.setFullPage(true);
        return pages(printer) ? DialogPrint::Printed : DialogPrint::PrinterFailed;
    }
};

// Answers each file dialog with the next of the files in answers, once they
// run out with the file set in answer; an empty one stands for Cancel.
class FileDialogRecorder final : public FileDialogs {
public:
    struct Asked {
        bool toSave;
        QString proposed;
    };
    QList<Asked> asked;
    QStringList answers;
    QString answer;
    QString FileToOpen(QWidget*, const QString& proposed) override { return Answer(false, proposed); }
    QString FileToSave(QWidget*, const QString& proposed) override { return Answer(true, proposed); }
    QString SheetFileToSave(QWidget*, const QString& proposed) override { return Answer(true, proposed); }

private:
    QString Answer(bool toSave, const QString& proposed)
    {
        asked.append({toSave, proposed});
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
};

// A window wired to recorders, shown and active, with a fixed decimal symbol.
struct WindowUnderTest {
    BoxRecorder boxes;
    PrintRecorder printer;
    FileDialogRecorder dialogs;
    QString decimalSymbol;
    std::unique_ptr<TForm1> window;

    explicit WindowUnderTest(const QString& symbol = QStringLiteral(",")) : decimalSymbol(symbol)
    {
        window = std::make_unique<TForm1>(boxes, printer, dialogs, [this] { return decimalSymbol; });
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
    }
    WindowUnderTest(const WindowUnderTest&) = delete;
    WindowUnderTest& operator=(const WindowUnderTest&) = delete;

    template <typename T> T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (found == nullptr)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit* edit(int number) const
    {
        return control<QLineEdit>(QStringLiteral("Edit%1").arg(number).toLatin1().constData());
    }
    QLabel* label(int number) const
    {
        return control<QLabel>(QStringLiteral("Label%1").arg(number).toLatin1().constData());
    }
    QPlainTextEdit* view() const { return control<QPlainTextEdit>("RichEdit1"); }

    void typeEntries(const QStringList& texts) const
    {
        for (int i = 0; i < 10; ++i)
            edit(i + 1)->setText(i < texts.size() ? texts[i] : QString());
    }
    void calculate() const { QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton); }

    QStringList texts(ShownBox::Kind kind) const
    {
        QStringList result;
        for (const ShownBox& box : boxes.shown)
            if (box.kind == kind)
                result.append(box.text);
        return result;
    }
};

// The rows of a test run once with a decimal comma and once with a point,
// each in its column "symbol".
inline void AddDecimalSymbolRows()
{
    QTest::addColumn<QString>("symbol");
    QTest::newRow("comma") << QStringLiteral(",");
    QTest::newRow("point") << QStringLiteral(".");
}

class DeclaredPage;
struct PageDeclaration;

// The tab of a declared page, by the title its declaration gives; -1 when
// there is none.
int TabOfPage(const WindowUnderTest& t, const PageDeclaration& page);

// Shows a declared page's tab: the page as built on first show, or null.
DeclaredPage* ShowPage(const WindowUnderTest& t, const PageDeclaration& page);

class UiTestCase : public QObject {
    Q_OBJECT

protected:
    // For the one test that opens real boxes and closes them itself.
    void allowModalBoxes() { modalBoxesAllowed_ = true; }

private slots:
    // Installed here, after the test log's own handler, so it filters in front of it.
    void initTestCase() { QuietOffscreenNoise(); }

    void init()
    {
        previousDir_ = QDir::currentPath();
        workDir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(workDir_->isValid());
        QVERIFY(QDir::setCurrent(workDir_->path()));
        UserSettings()->clear();
        modalBoxesAllowed_ = false;
        strayBoxes_.clear();
        guard_ = std::make_unique<QTimer>();
        guard_->setInterval(200);
        connect(guard_.get(), &QTimer::timeout, this, [this] { closeStrayBox(); });
        guard_->start();
    }

    void cleanup()
    {
        guard_.reset();
        if (!modalBoxesAllowed_)
            closeStrayBox();
        QDir::setCurrent(previousDir_);
        workDir_.reset();
        QVERIFY2(strayBoxes_.isEmpty(),
                 qPrintable(QStringLiteral("modal box left open: ") + strayBoxes_.join(QLatin1String(" | "))));
    }

private:
    void closeStrayBox()
    {
        if (modalBoxesAllowed_)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        QString description = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            description += QStringLiteral(": ") + box->text();
        strayBoxes_.append(description);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QString previousDir_;
    std::unique_ptr<QTemporaryDir> workDir_;
    std::unique_ptr<QTimer> guard_;
    QStringList strayBoxes_;
    bool modalBoxesAllowed_ = false;
};
