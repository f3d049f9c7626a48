// Designs saved and opened through the menu: the file as written, the round
// trip under each decimal symbol and across them, files that cannot be opened,
// and saves that fail.
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTabWidget>

#include "calculation_entries.h"
#include "core_page.h"
#include "design_format.h"
#include "design_symbol.h"
#include "ui_test_support.h"

namespace {

// `row` counts from zero in the order of `kCorePage.entries`, and the key of the entry there is
// also the object name of its field. The fields don't exist until the page of the core is built,
// so callers run ShowCorePage first.
QLineEdit* CoreField(const WindowUnderTest& t, std::size_t row)
{
    // A string_view need not end in a null character, so the key is copied into a std::string
    // before its c_str() is taken. That temporary lives until the lookup returns.
    const std::string_view key = kCorePage.entries[row].key;
    return t.control<QLineEdit>(std::string(key).c_str());
}

// Builds the page of the core, as the user's first look at it does.
void ShowCorePage(const WindowUnderTest& t)
{
    t.control<QTabWidget>("PageControl1")->setCurrentIndex(2);
}

// The symbol has to be the one the window works in, since the examples are typed as plain text.
// The page of the core is shown between the two sets of entries because its fields can't be found
// before that, and the calculation comes last so that labels and report answer to both pages.
void TypeDesign(const WindowUnderTest& t, const QString& symbol)
{
    t.typeEntries(WorkedExample(symbol));
    ShowCorePage(t);
    const QStringList core = CoreExample(symbol);
    for (std::size_t i = 0; i < kCorePage.entries.size(); ++i)
        CoreField(t, i)->setText(core[qsizetype(i)]);
    t.calculate();
}

// The file is set before the trigger because the action's handler runs, and asks for a file,
// before trigger() returns.
void Choose(WindowUnderTest& t, const char* action, const QString& file)
{
    t.dialogs.answer = file;
    t.control<QAction>(action)->trigger();
}

// Everything the window shows of a design on its pages, with the page of the
// core built, and the report file.
struct WindowState {
    QStringList entries;
    QStringList labels;
    QString view;
    QImage sketch;
    QByteArray report;
    // The defaulted comparison takes in each member, so a field added here joins the checks by
    // itself. QImage compares by its pixels, which makes a sketch drawn differently a difference
    // too.
    bool operator==(const WindowState&) const = default;
};

// QCOMPARE finds this overload through the argument's namespace and frees the returned text
// itself. It prints the entries and labels alone, so two states that differ just in the view,
// sketch or report fail with the same text printed for both.
char* toString(const WindowState& state)
{
    return QTest::toString(state.entries.join(QLatin1Char('|')) + QLatin1String(" / ")
                           + state.labels.join(QLatin1Char('|')));
}

// Needs the page of the core to be built, as it reads the fields there. The report comes from the
// disk, not from the window, so the state has to be taken before another window writes its own
// report in the same directory.
WindowState StateOf(const WindowUnderTest& t)
{
    WindowState state;
    for (int i = 1; i <= 10; ++i)
        state.entries.append(t.edit(i)->text());
    for (std::size_t i = 0; i < kCorePage.entries.size(); ++i)
        state.entries.append(CoreField(t, i)->text());
    // Labels are gathered from the whole widget tree, in the tree's order and whether visible or
    // not. Two states therefore match only if their windows have the same pages built.
    for (const QLabel* label : t.window->findChildren<QLabel*>())
        state.labels.append(label->text() + QLatin1Char('\t') + label->toolTip());
    state.view = t.view()->toPlainText();
    state.sketch = t.control<QWidget>("WindowSketch1")->grab().toImage();
    state.report = Contents(InWorkingDir(QStringLiteral("Результат.txt")));
    return state;
}

// Gives the whole text of the box, with its closing full stop, so `reason` comes without one.
// Passing both values to one arg() call keeps a percent sign in the path from being taken for a
// placeholder.
QString OpenFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удалось открыть расчет «%1»: %2.").arg(path, reason);
}

// Gives just the start of the message: callers add the reason, which may go on with words from the
// system that differ between machines.
QString SaveFailure(const QString& path)
{
    return QStringLiteral("Не удалось сохранить расчет в файл «%1»: ").arg(path);
}

// The expected file to the last byte, in the order of its keys and with the final newline. Numbers
// stay the texts that were typed, decimal comma included, and empty fields are written as empty
// strings. Other tests use it as input, and longestTextsOpenWhole replaces its BobbinLength and
// TongueWidth lines by their exact text, so a change of spacing or value here has to be made there
// too.
const QString kWorkedExampleFile = QStringLiteral(R"({
    "format": "otcalc-design",
    "version": 1,
    "decimalSymbol": ",",
    "entries": {
        "OutputPower": "5",
        "LoadResistance": "8",
        "AnodeLoadResistance": "5000",
        "CoreArea": "10",
        "LowestFrequency": "30",
        "AnodeCurrent": "0,06",
        "BobbinLength": "50",
        "BobbinWall": "1,5",
        "LayerInsulation": "0,05",
        "WindowHeight": "15"
    },
    "core": {
        "TongueWidth": "25",
        "MagneticPathLength": "150",
        "Permeability": "1000",
        "MaxFluxDensity": "1,2",
        "ValveResistance": "1500",
        "InterWindingInsulation": "0,1",
        "Interfaces": "1",
        "GivenGap": "",
        "Stack": "",
        "StackingFactor": "1"
    },
    "winding": {
        "EnamelGrade": "",
        "LayFactor": "",
        "WorkingTemperature": "",
        "SecondaryTaps": "",
        "ScreenTap": "",
        "ScreenCurrent": ""
    }
}
)");

} // namespace

// Qt Test runs the private slots in this order, and a slot with a `_data` partner once for each
// row. Rows reuse file and folder names, and mkdir fails on a folder that exists, so the tests
// count on an empty working directory at the start of each row.
class DesignFileTest : public UiTestCase {
    Q_OBJECT

private slots:
    void workedExampleAsSaved();
    void roundTrip_data();
    void roundTrip();
    void textsKeepEveryCharacter();
    void longestTextsOpenWhole();
    void textsInTheWindowsSymbol_data();
    void textsInTheWindowsSymbol();
    void missingAndUnknownKeys();
    void saveGoesIntoTheLastFile();
    void badFiles_data();
    void badFiles();
    void failedSaves_data();
    void failedSaves();
    void nothingWrittenThroughWhatIsInTheWay_data();
    void nothingWrittenThroughWhatIsInTheWay();
    void programOutlivesTheFileSizeLimit();
};

void DesignFileTest::workedExampleAsSaved()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    // Saving leaves the report as the user last had it.
    const QString report = InWorkingDir(QStringLiteral("Результат.txt"));
    // The calculation has just written the report, so these words stand in for it: had saving
    // written the report again, they would be gone at the end.
    QVERIFY(Put(report, "edited by hand"));

    const QString file = InWorkingDir(QStringLiteral("Результат.otcalc"));
    Choose(t, "SaveAs", file);
    // Compared as lists of lines, so that a failure names the first line that differs instead of
    // printing two whole files.
    QCOMPARE(QString::fromUtf8(Contents(file)).split(QLatin1Char('\n')), kWorkedExampleFile.split(QLatin1Char('\n')));
    QCOMPARE(Contents(report), QByteArray("edited by hand"));
    QVERIFY(t.boxes.shown.isEmpty());
}

// Rows with equal symbols take the first branch of the test, within one window; the two mixed rows
// take the second, with separate windows for saving and opening.
void DesignFileTest::roundTrip_data()
{
    QTest::addColumn<QString>("savedWith");
    QTest::addColumn<QString>("openedWith");
    QTest::newRow("comma") << ","
                           << ",";
    QTest::newRow("point") << "."
                           << ".";
    QTest::newRow("saved with a comma, opened with a point") << ","
                                                             << ".";
    QTest::newRow("saved with a point, opened with a comma") << "."
                                                             << ",";
}

// With one symbol, the window that saved the design is emptied and must get back exactly what it
// showed. Across symbols, the opened design is held against one typed by hand in the opening
// window's symbol: "0,06" saved with a comma has to look and calculate as "0.06" typed with a
// point.
void DesignFileTest::roundTrip()
{
    QFETCH(QString, savedWith);
    QFETCH(QString, openedWith);
    const QString file = InWorkingDir(QStringLiteral("design.otcalc"));

    if (savedWith == openedWith) {
        WindowUnderTest t(savedWith);
        TypeDesign(t, savedWith);
        const WindowState saved = StateOf(t);
        const TransformerDesign design = t.window->Design();
        Choose(t, "SaveAs", file);
        t.control<QAction>("New")->trigger();
        for (std::size_t i = 0; i < kCorePage.entries.size(); ++i)
            CoreField(t, i)->clear();
        // Makes sure the window really lost the design. Without this, an Open that did nothing
        // could still pass the comparison below.
        QVERIFY(StateOf(t) != saved);

        // The entries cleared since New are a change that is asked about.
        t.boxes.answers = {SaveAnswer::Discard};
        Choose(t, "Open", file);
        QCOMPARE(StateOf(t), saved);
        QCOMPARE(t.window->Design(), design);
        QCOMPARE(t.boxes.shown,
                 (QList<ShownBox>{{ShownBox::Question, QStringLiteral("Сохранить изменения в новом расчете?")}}));
        return;
    }

    {
        // The saving window is closed at the end of this block, so nothing but the file carries
        // the design over to the windows that follow.
        WindowUnderTest saver(savedWith);
        TypeDesign(saver, savedWith);
        Choose(saver, "SaveAs", file);
    }
    // What the user of the other symbol gets by typing the design by hand.
    WindowState typed;
    TransformerDesign design;
    {
        WindowUnderTest t(openedWith);
        TypeDesign(t, openedWith);
        // Taken while the report on the disk is still the one this window wrote.
        typed = StateOf(t);
        design = t.window->Design();
    }
    // The report of the typed design would otherwise still lie there, and the state read below
    // would match even if opening the file wrote none.
    QFile::remove(InWorkingDir(QStringLiteral("Результат.txt")));

    // The page of the core is built only after the file is opened: its texts
    // wait in the window till then.
    WindowUnderTest t(openedWith);
    Choose(t, "Open", file);
    // Proves that the texts of the core came through while their page did not exist. Reading the
    // state needs those fields, so the page is shown only after this check.
    QVERIFY(t.window->BuiltPage(kCorePage) == nullptr);
    ShowCorePage(t);
    QCOMPARE(StateOf(t), typed);
    QCOMPARE(t.window->Design(), design);
    QVERIFY(t.boxes.shown.isEmpty());
}

// One text for each of the ten fields on the first page, with the first one typed on the page of
// the core as well. Both windows use the default symbol, so no text is due for a change of its
// decimal symbol.
void DesignFileTest::textsKeepEveryCharacter()
{
    // Refused texts go back exactly as typed too, whatever they hold.
    const QStringList awkward = {
        QStringLiteral("\"quoted\""), QStringLiteral("back\\slash"), QStringLiteral("Ом · Ω"),
        QStringLiteral("tab\there"),  QStringLiteral("  5  "),       QStringLiteral("{\"a\": 1}"),
        QStringLiteral("\u0001"),     QStringLiteral("😀"),           QString(),
        QStringLiteral("1e999")};
    const QString file = InWorkingDir(QStringLiteral("awkward.otcalc"));
    {
        WindowUnderTest t;
        t.typeEntries(awkward);
        ShowCorePage(t);
        CoreField(t, 0)->setText(awkward.front());
        Choose(t, "SaveAs", file);
    }
    WindowUnderTest t;
    Choose(t, "Open", file);
    ShowCorePage(t);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(t.edit(i + 1)->text(), awkward[i]);
    QCOMPARE(CoreField(t, 0)->text(), awkward.front());
}

// As long a text as a field holds opens whole, is worked as written, and
// leaves the design unchanged.
void DesignFileTest::longestTextsOpenWhole()
{
    // 32,765 zeros and the two digits make 32,767 characters, the most a QLineEdit holds by
    // default. Leading zeros leave the value at 50, so the results can be held against those of
    // the plain example.
    const QString bobbin = QString(32765, QLatin1Char('0')) + QStringLiteral("50");
    QString file = kWorkedExampleFile;
    // replace() changes nothing when the text isn't found. The checks of the field's text and of
    // the length 32,767 further down would then fail, so a changed example can't empty this test
    // unnoticed.
    file.replace(QStringLiteral("\"BobbinLength\": \"50\""), QStringLiteral("\"BobbinLength\": \"%1\"").arg(bobbin));
    file.replace(
        QStringLiteral("\"TongueWidth\": \"25\""),
        QStringLiteral("\"TongueWidth\": \"%1\"").arg(QString(32765, QLatin1Char('0')) + QStringLiteral("25")));
    const QString path = InWorkingDir(QStringLiteral("longest.otcalc"));
    QVERIFY(Put(path, file.toUtf8()));

    WindowUnderTest typed;
    TypeDesign(typed, QStringLiteral(","));
    const WindowState expected = StateOf(typed);

    WindowUnderTest t;
    Choose(t, "Open", path);
    QCOMPARE(t.boxes.shown, QList<ShownBox>());
    QCOMPARE(t.edit(7)->text(), bobbin);
    ShowCorePage(t);
    QCOMPARE(CoreField(t, 0)->text().size(), 32767);
    // A field that cut or rewrote its text would differ from the file and count as a change.
    QVERIFY(!t.window->isWindowModified());
    // Only the labels are compared, since the entries differ from the typed ones by their zeros.
    QCOMPARE(StateOf(t).labels, expected.labels);
}

// `saved` is the symbol named in the file, `window` the one to convert to, `shown` the text
// expected. A text changes only where it reads as a number in the saved symbol; otherwise it stays
// as typed, for the user to see and correct.
void DesignFileTest::textsInTheWindowsSymbol_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("decimal comma") << ","
                                   << "."
                                   << "0,06"
                                   << "0.06";
    QTest::newRow("decimal point") << "."
                                   << ","
                                   << "1.2"
                                   << "1,2";
    QTest::newRow("whole number") << ","
                                  << "."
                                  << "5"
                                  << "5";
    QTest::newRow("blanks, sign and exponent") << ","
                                               << "."
                                               << " -1,5e3 "
                                               << " -1.5e3 ";
    // The value overflows a double, yet the text is written as a number and so is converted like
    // one.
    QTest::newRow("too large, still a number") << ","
                                               << "."
                                               << "1,5e999"
                                               << "1.5e999";
    QTest::newRow("the window's symbol already") << ","
                                                 << "."
                                                 << "0.06"
                                                 << "0.06";
    // Not a number in either symbol, so neither comma may change: a plain replacement would give
    // "1.5.5".
    QTest::newRow("two separators") << ","
                                    << "."
                                    << "1,5,5"
                                    << "1,5,5";
    // Each part between semicolons is judged alone: "4,5" becomes "4.5", " 16 " keeps its blanks,
    // the empty part stays empty, and "x,1" is no number and keeps its comma.
    QTest::newRow("a list, value by value") << ","
                                            << "."
                                            << "4,5; 16 ;;x,1"
                                            << "4.5; 16 ;;x,1";
    QTest::newRow("words") << ","
                           << "."
                           << "abc,d"
                           << "abc,d";
    QTest::newRow("empty") << ","
                           << "."
                           << ""
                           << "";
    QTest::newRow("same symbol") << ","
                                 << ","
                                 << "0.06"
                                 << "0.06";
    QTest::newRow("no symbol saved") << ""
                                     << "."
                                     << "0,06"
                                     << "0,06";
    // A symbol of two characters can't be used to read the texts, so they are left alone, just as
    // when the file names none.
    QTest::newRow("not a symbol the window takes") << ",,"
                                                   << "."
                                                   << "0,06"
                                                   << "0,06";
}

// Calls the conversion directly, without a window, and puts the same text into one field of each
// page, so that both are seen to follow the same rules.
void DesignFileTest::textsInTheWindowsSymbol()
{
    QFETCH(QString, saved);
    QFETCH(QString, window);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    // The anode current and the allowed flux density: decimals on both pages.
    const std::size_t current = RowIndex<CalculationEntry>(kCalculationEntries, "AnodeCurrent");
    const std::size_t flux = RowIndex(kCorePage.entries, "MaxFluxDensity");
    DesignTexts texts;
    texts.decimalSymbol = saved;
    texts.entries[current] = text;
    // at() adds no entry, so a newly made DesignTexts has to hold the page of the core already.
    texts.pages.at(std::string(kCorePageKey))[flux] = text;
    const DesignTexts result = InDecimalSymbol(texts, window);
    QCOMPARE(result.entries[current], shown);
    QCOMPARE(result.pages.at(std::string(kCorePageKey))[flux], shown);
    // The result carries the window's symbol even in the rows where no text was converted.
    QCOMPARE(result.decimalSymbol, window);
}

// Keys the file lacks must empty their fields rather than leave the earlier design showing
// through, and keys the program doesn't know must not stop the opening. The two header keys also
// come in the reverse of the order they are saved in.
void DesignFileTest::missingAndUnknownKeys()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    const QString file = InWorkingDir(QStringLiteral("partial.otcalc"));
    QVERIFY(Put(file, R"({"version": 1, "format": "otcalc-design", "comment": {"by": "hand"},
                          "entries": {"LoadResistance": "8", "Turns1": "100"}, "core": {"Interfaces": "2"}})"));
    t.boxes.shown.clear();
    // The typed design was never saved, so Open first asks about it; the answer has to be waiting
    // by then.
    t.boxes.answers = {SaveAnswer::Discard};
    Choose(t, "Open", file);

    // Field 2 is the load resistance, counted from one. The other nine fields of this page end up
    // empty, which accounts for the nine notices expected at the end.
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(t.edit(i)->text(), i == 2 ? QStringLiteral("8") : QString());
    // Counted from zero here, so 6 is the seventh entry, Interfaces.
    for (std::size_t i = 0; i < kCorePage.entries.size(); ++i)
        QCOMPARE(CoreField(t, i)->text(), i == 6 ? QStringLiteral("2") : QString());
    // The calculation ran on what the file holds, and refused the empty fields.
    QCOMPARE(t.texts(ShownBox::Notice).size(), 9);
}

// Follows one window through the files it saves into. The running count of dialogs tells a save
// that asked from one that didn't, so each step depends on those before it.
void DesignFileTest::saveGoesIntoTheLastFile()
{
    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    const QString proposed = InWorkingDir(QStringLiteral("Расчет.otcalc"));

    // With no file yet, Ctrl+S asks for one; Cancel saves nothing.
    t.edit(3)->setFocus();
    // The keys are sent to an entry field that has the focus, so the shortcut has to work while
    // the user is typing there. No answer has been set yet, which stands for Cancel.
    QTest::keyClick(t.edit(3), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(t.dialogs.asked.size(), 1);
    QVERIFY(t.dialogs.asked[0].toSave);
    QCOMPARE(t.dialogs.asked[0].proposed, proposed);
    QVERIFY(QDir::current().entryList({QStringLiteral("*.otcalc")}).isEmpty());

    const QString first = InWorkingDir(QStringLiteral("first.otcalc"));
    t.dialogs.answer = first;
    QTest::keyClick(t.edit(3), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(t.dialogs.asked.size(), 2);
    QVERIFY(QFile::exists(first));

    // From then on Ctrl+S writes into it without asking.
    t.edit(1)->setText(QStringLiteral("6"));
    QTest::keyClick(t.edit(3), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(t.dialogs.asked.size(), 2);
    QVERIFY(Contents(first).contains("\"OutputPower\": \"6\""));

    // A file opened takes its place.
    const QString second = InWorkingDir(QStringLiteral("second.otcalc"));
    // The copy starts out with the same "6" as the first file. After the next edit and save the
    // second must hold "7" and the first still "6", which shows which file was written.
    QVERIFY(QFile::copy(first, second));
    t.dialogs.answer = second;
    QTest::keyClick(t.edit(3), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(t.dialogs.asked.size(), 3);
    QVERIFY(!t.dialogs.asked[2].toSave);
    QCOMPARE(t.dialogs.asked[2].proposed, first);
    t.edit(1)->setText(QStringLiteral("7"));
    QTest::keyClick(t.edit(3), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(Contents(second).contains("\"OutputPower\": \"7\""));
    QVERIFY(Contents(first).contains("\"OutputPower\": \"6\""));

    // Save as always asks; one that fails keeps the file saved into.
    t.dialogs.answer = QDir::currentPath();
    // The answer is a folder, so this save can't succeed. The "8" saved afterwards must land in
    // the second file with no further dialog: a failed save has not changed the window's file.
    QTest::keyClick(t.edit(3), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t.dialogs.asked.size(), 4);
    QVERIFY(t.dialogs.asked[3].toSave);
    QCOMPARE(t.texts(ShownBox::Error).size(), 1);
    t.edit(1)->setText(QStringLiteral("8"));
    QTest::keyClick(t.edit(3), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(Contents(second).contains("\"OutputPower\": \"8\""));
    QCOMPARE(t.dialogs.asked.size(), 4);
}

// `reason` is the middle of the message, without its full stop. Rows for a missing file, a folder,
// an unreadable file or an absolute path leave `content` empty, because badFiles sets those up by
// name.
void DesignFileTest::badFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // Ends in a comma with the object still open: each row that uses it adds its own member and
    // the closing brace.
    const QByteArray header = R"({"format": "otcalc-design", "version": 1, )";
    QTest::newRow("empty") << "empty.otcalc" << QByteArray() << "файл пуст";
    QTest::newRow("not JSON") << "text.otcalc" << QByteArray("Выходная мощность 5") << "содержимое не в формате JSON";
    // The byte 0xFF never occurs in UTF-8, so the file is refused although its JSON is otherwise
    // well formed.
    QTest::newRow("broken UTF-8") << "utf8.otcalc" << QByteArray(header + "\"entries\": {\"OutputPower\": \"\xff\"}}")
                                  << "содержимое не в формате JSON";
    QTest::newRow("JSON array") << "array.otcalc" << QByteArray(R"([{"format": "otcalc-design", "version": 1}])")
                                << "содержимое не объект JSON";
    QTest::newRow("another format") << "other.otcalc" << QByteArray(R"({"format": "otcalc-report", "version": 1})")
                                    << "это не расчет otcalc";
    QTest::newRow("version 2") << "v2.otcalc" << QByteArray(R"({"format": "otcalc-design", "version": 2})")
                               << "версия формата 2 не поддерживается";
    QTest::newRow("version as text") << "v1.otcalc" << QByteArray(R"({"format": "otcalc-design", "version": "1"})")
                                     << "версия формата не указана числом";
    QTest::newRow("a number where a string belongs")
        << "number.otcalc" << QByteArray(header + R"("entries": {"OutputPower": 5}})")
        << "значение «entries.OutputPower» не строка";
    QTest::newRow("decimal symbol not a string")
        << "symbol.otcalc" << QByteArray(header + R"("decimalSymbol": 44})") << "значение «decimalSymbol» не строка";
    QTest::newRow("core entries in an array")
        << "core.otcalc" << QByteArray(header + R"("core": ["25"]})") << "«core» не объект";
    // Blanks after the object are valid JSON, so the size is the one thing wrong with this file.
    QTest::newRow("2 MiB") << "large.otcalc"
                           << QByteArray(header + R"("entries": {}})" + QByteArray(qsizetype{2} * 1024 * 1024, ' '))
                           << "файл больше 1 МиБ";
    // A field would cut them without a word.
    const QByteArray longest(32767, '0');
    // 32,767 zeros and "50" make 32,769 characters, two more than the field holds.
    QTest::newRow("a text on page 1 longer than a field holds")
        << "long.otcalc" << QByteArray(header + R"("entries": {"BobbinLength": ")" + longest + R"(50"}})")
        << "в поле «Длина каркаса» на странице «Расчет» текст длиннее 32\u00a0767 знаков";
    // "1" and 32,767 zeros make 32,768 characters, the shortest text that is too long.
    QTest::newRow("a text on the page of the core longer than a field holds")
        << "long core.otcalc" << QByteArray(header + R"("core": {"Stack": "1)" + longest + R"("}})")
        << "в поле «Толщина набора b» на странице «Магнитопровод» текст длиннее 32\u00a0767 знаков";
    QTest::newRow("no such file") << "missing.otcalc" << QByteArray() << "файл не найден";
    QTest::newRow("a folder") << "folder.otcalc" << QByteArray() << "это папка, а не файл";
    QTest::newRow("unreadable") << "unreadable.otcalc" << QByteArray() << "нет прав на чтение файла";
    // This file can be opened, but a read from its start asks for address zero, which is not
    // mapped, and fails with an input/output error. It reaches the failure that comes after a
    // successful open.
    QTest::newRow("reading fails") << "/proc/self/mem" << QByteArray() << "ошибка чтения файла: ошибка ввода-вывода";
}

// A file that can't be opened must leave everything as it was: entries, labels, view, sketch,
// report and the file that Save writes into. One box tells the reason.
void DesignFileTest::badFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    // An absolute name such as /proc/self/mem has to come through this unchanged for its row to
    // reach the file.
    const QString path = InWorkingDir(name);
    if (name == QLatin1String("folder.otcalc")) {
        QVERIFY(QDir::current().mkdir(name));
    } else if (name == QLatin1String("unreadable.otcalc")) {
        if (geteuid() == 0)
            QSKIP("root reads every file whatever its permissions");
        QVERIFY(Put(path, kWorkedExampleFile.toUtf8()));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    } else if (name != QLatin1String("missing.otcalc") && !name.startsWith(QLatin1Char('/'))) {
        QVERIFY(Put(path, content));
    }

    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    const QString earlier = InWorkingDir(QStringLiteral("earlier.otcalc"));
    // Saving first gives the window a file of its own and leaves no unsaved change, so Open asks
    // no question and the error is the only box.
    Choose(t, "SaveAs", earlier);
    const WindowState before = StateOf(t);
    t.boxes.shown.clear();
    t.dialogs.asked.clear();

    Choose(t, "Open", path);
    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Error, OpenFailure(path, reason)}}));
    QCOMPARE(StateOf(t), before);
    // Save still goes into the file saved last.
    QVERIFY(QFile::remove(earlier));
    t.control<QAction>("Save")->trigger();
    QCOMPARE(t.dialogs.asked.size(), 1);
    QVERIFY(QFile::exists(earlier));
}

// A reason that ends in a full stop is the whole rest of the message. The others are its
// beginning, with the system's own explanation to follow.
void DesignFileTest::failedSaves_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a folder in the way") << "folder"
                                         << "на месте файла папка.";
    QTest::newRow("a read-only place") << "proc"
                                       << "не удалось создать файл";
    QTest::newRow("a folder without write permission") << "locked"
                                                       << "не удалось создать файл: доступ запрещен.";
    QTest::newRow("a full disk") << "full"
                                 << "не удалось записать файл";
}

// A save that fails must leave the earlier file byte for byte and no stray file beside it. `place`
// chooses what stands in the way, and the checks after the save are shared.
void DesignFileTest::failedSaves()
{
    QFETCH(QString, place);
    QFETCH(QString, reason);

    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    const QByteArray earlierBytes = "an earlier design, kept byte for byte";
    QString folder = InWorkingDir(QStringLiteral("designs"));
    QString target = folder + QStringLiteral("/design.otcalc");
    QVERIFY(QDir::current().mkdir(QStringLiteral("designs")));

    if (place == QLatin1String("folder")) {
        QVERIFY(QDir(folder).mkdir(QStringLiteral("design.otcalc")));
        QVERIFY(Put(target + QStringLiteral("/inside"), earlierBytes));
    } else if (place == QLatin1String("proc")) {
        // The proc file system lets no one create a file in it, root included, so this row needs
        // no skip.
        target = QStringLiteral("/proc/otcalc-design.otcalc");
    } else {
        QVERIFY(Put(target, earlierBytes));
    }
    // The file whose bytes have to survive: the one inside the folder in the way, or else the
    // target itself.
    const QString earlier = place == QLatin1String("folder") ? target + QStringLiteral("/inside") : target;

    if (place == QLatin1String("locked")) {
        if (geteuid() == 0)
            QSKIP("root writes into every folder whatever its permissions");
        // Without write permission no file can be created or renamed here, while read and execute
        // still let the test list the folder.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Compared with the listing after the save, which would show a temporary file left behind.
    const QStringList filesBefore = QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

    t.dialogs.answer = target;
    if (place == QLatin1String("full"))
        TriggerOnAFullDisk(t.control<QAction>("SaveAs"));
    else
        t.control<QAction>("SaveAs")->trigger();
    // Restored ahead of the checks, since a failed one returns from the test at once and would
    // leave the folder locked.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QStringList errors = t.texts(ShownBox::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(SaveFailure(target) + reason), qPrintable(errors[0]));
    QVERIFY2(errors[0].endsWith(QLatin1Char('.')), qPrintable(errors[0]));
    if (place != QLatin1String("proc")) {
        QCOMPARE(Contents(earlier), earlierBytes);
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), filesBefore);
    }
    // Holds for each place: there is no target, or it is the folder put there, or it still has the
    // earlier bytes. No part of a new design may be found under that name.
    QVERIFY(!QFile::exists(target) || QFileInfo(target).isDir() || Contents(target) == earlierBytes);
}

void DesignFileTest::nothingWrittenThroughWhatIsInTheWay_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    const QString link = QStringLiteral("на месте файла символическая ссылка");
    const QString special = QStringLiteral("на месте файла не обычный файл, а канал или устройство");
    // Two actions with four obstacles each make eight rows. The action's text is also the object
    // name it is triggered by.
    for (const char* action : {"SaveAs", "SheetPdf"}) {
        QTest::addRow("%s, a link to a missing file", action) << action << "link to a missing file" << link;
        QTest::addRow("%s, a link to a file", action) << action << "link to a file" << link;
        QTest::addRow("%s, a FIFO", action) << action << "FIFO" << special;
        QTest::addRow("%s, a device", action) << action << "device" << special;
    }
}

// As the report file does, neither the design nor the sheet is written through
// a link or into a FIFO or a device, nor replaces one.
void DesignFileTest::nothingWrittenThroughWhatIsInTheWay()
{
    QFETCH(QString, action);
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QString target = InWorkingDir(action == QLatin1String("SaveAs") ? QStringLiteral("design.otcalc")
                                                                          : QStringLiteral("design.pdf"));
    // What can be made depends on rights and file system; a device node, for one, usually takes
    // root. Such rows are skipped rather than failed.
    if (!PlantInTheWay(kind, target))
        QSKIP("this machine cannot make one here");
    const QStringList before = Surroundings(target);

    WindowUnderTest t;
    TypeDesign(t, QStringLiteral(","));
    Choose(t, action.toLatin1().constData(), target);

    const QString what = action == QLatin1String("SaveAs")
                             ? SaveFailure(target)
                             : QStringLiteral("Не удалось сохранить лист намотки в файл «%1»: ").arg(target);
    QCOMPARE(t.boxes.shown, (QList<ShownBox>{{ShownBox::Error, what + reason + QLatin1Char('.')}}));
    QCOMPARE(Surroundings(target), before);
    // A save that failed must not make the target the window's file, or the next Save would go
    // there without asking.
    QCOMPARE(t.window->windowFilePath(), QString());
}

// The program itself under `ulimit -f`, the signal the limit raises at its
// default: the report, the first file a design opened at start writes, stops
// at the limit, and the program goes on to tell it in a box rather than end
// with the entries unsaved.
void DesignFileTest::programOutlivesTheFileSizeLimit()
{
    constexpr rlim_t kLimit = 16;
    const QString design = InWorkingDir(QStringLiteral("design.otcalc"));
    // Written by the test itself, before and outside the limit, which is set in the child process
    // alone.
    QVERIFY(Put(design, kWorkedExampleFile.toUtf8()));
    const QString report = InWorkingDir(QStringLiteral("Результат.txt"));

    QProcess program;
    program.setProgram(QStringLiteral(OTCALC_PROGRAM));
    program.setArguments({design});
    // Runs in the child between fork and exec, where only simple system calls are sound. Both the
    // limit and an ignored signal outlast exec, so the signal is put back to its default in case
    // the test was started with it ignored.
    program.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        // The hard limit is set as low as the soft one, so an ordinary process can't raise it
        // again.
        const rlimit tight{kLimit, kLimit};
        setrlimit(RLIMIT_FSIZE, &tight);
    });
    program.start();
    QVERIFY(program.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Waits for the report to reach 16 bytes, but gives up once the program has ended or 30
    // seconds have passed. The size check that follows then tells whether the limit was really
    // met.
    while (QFileInfo(report).size() < qint64(kLimit) && program.state() == QProcess::Running
           && waited.elapsed() < 30000)
        QTest::qWait(50);
    QCOMPARE(QFileInfo(report).size(), qint64(kLimit));
    // The rest of the report was tried at once; a program it ended is gone by now.
    QTest::qWait(500);
    // Read before kill(), which would end the program in any case.
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    QVERIFY2(running, qPrintable(QStringLiteral("ended with %1").arg(program.exitCode())));
}

// Supplies main(). The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be
// included after it, as the next line does.
OTCALC_UI_TEST_MAIN(DesignFileTest)
#include "design_file_test.moc"
