/*
 * Checks what ReadCommandLine makes of a list of arguments: the action it picks, the text it gives
 * and the design file to open. Qt Test runs each test slot once per row of the matching _data
 * slot, and the slot fetches its columns by name. The first pair covers answers that carry no
 * design file, the second those that start the window on one. Both put a program path before the
 * row's arguments, where a real argument list has it.
 */
#include <QTest>

#include "command_line.h"

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void designToOpen_data();
    void designToOpen();
};

void CommandLineTest::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    // A text the answer must contain; for a refusal, how it names the culprit.
    QTest::addColumn<QString>("mention");

    const auto start = int(CommandLineAnswer::StartWindow);
    const auto help = int(CommandLineAnswer::ShowHelp);
    const auto version = int(CommandLineAnswer::ShowVersion);
    const auto refuse = int(CommandLineAnswer::Refuse);
    // Adjacent literals are joined at compile time, so OTCALC_VERSION has to expand to a string
    // literal.
    const QString versionLine = QStringLiteral("otcalc " OTCALC_VERSION "\n");

    QTest::newRow("nothing") << QStringList{} << start << QString();
    // The values stand as separate arguments: were offscreen, Fusion or abc taken for a design,
    // the designFile check in answers() would fail.
    QTest::newRow("Qt's options with their values")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse", "-session", "abc"} << start
        << QString();
    QTest::newRow("Qt's options with two dashes and =")
        << QStringList{"--platform=offscreen", "-stylesheet=a.qss", "--widgetcount"} << start << QString();
    QTest::newRow("--help") << QStringList{"--help"} << help << QStringLiteral("Результат.txt");
    QTest::newRow("-h among Qt's options")
        << QStringList{"-platform", "offscreen", "-h"} << help << QStringLiteral("--version");
    QTest::newRow("--version") << QStringList{"--version"} << version << versionLine;
    QTest::newRow("-v") << QStringList{"-v"} << version << versionLine;
    QTest::newRow("unknown long option") << QStringList{"--frobnicate"} << refuse << QStringLiteral("«--frobnicate»");
    // The mention includes the closing quote, so a refusal quoting «-colour=red» would not match.
    QTest::newRow("unknown single-dash word, value left off")
        << QStringList{"-colour=red"} << refuse << QStringLiteral("«-colour»");
    // An unknown option outweighs a valid --help.
    QTest::newRow("unknown beside --help") << QStringList{"--help", "-x"} << refuse << QStringLiteral("«-x»");
    QTest::newRow("two unknown") << QStringList{"-x", "--y"} << refuse << QStringLiteral("«-x», «--y»");
    // One design is accepted, so the second is the culprit.
    QTest::newRow("two designs") << QStringList{"a.otcalc", "b.otcalc"} << refuse << QStringLiteral("«b.otcalc»");
    QTest::newRow("--help names the design") << QStringList{"--help"} << help << QStringLiteral("[ФАЙЛ]");
    QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << refuse << QStringLiteral("platform");
    QTest::newRow("--version with a value") << QStringList{"--version=2"} << refuse << QStringLiteral("version");
}

void CommandLineTest::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, mention);

    arguments.prepend(QStringLiteral("/usr/bin/otcalc"));
    const CommandLineAnswer answer = ReadCommandLine(arguments);
    QCOMPARE(int(answer.action), action);
    // Every text contains an empty mention, so this proves nothing for the StartWindow rows; the
    // isEmpty check on the text covers them.
    QVERIFY2(answer.text.contains(mention), qPrintable(answer.text));
    // Holds for refusals too: given a.otcalc and b.otcalc, neither comes back as the design.
    QVERIFY(answer.designFile.isEmpty());
    if (answer.action == CommandLineAnswer::StartWindow)
        QVERIFY(answer.text.isEmpty());
    else
        QVERIFY2(answer.text.endsWith(QLatin1Char('\n')), qPrintable(answer.text));
    // A refusal is one line that names the program, as terminals expect.
    if (answer.action == CommandLineAnswer::Refuse) {
        // With the ending checked above, a single newline can only be the last character.
        QCOMPARE(answer.text.count(QLatin1Char('\n')), 1);
        QVERIFY2(answer.text.startsWith(QLatin1String("otcalc: ")), qPrintable(answer.text));
    }
}

void CommandLineTest::designToOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("designFile");

    QTest::newRow("alone") << QStringList{"Расчет.otcalc"} << "Расчет.otcalc";
    QTest::newRow("among Qt's options") << QStringList{"-platform", "offscreen", "/tmp/a.otcalc", "-reverse"}
                                        << "/tmp/a.otcalc";
    // Without the -- before it, the same -platform is refused in answers_data() for lacking its
    // value.
    QTest::newRow("after --, with a dash") << QStringList{"--", "-platform"} << "-platform";
}

void CommandLineTest::designToOpen()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, designFile);

    arguments.prepend(QStringLiteral("/usr/bin/otcalc"));
    const CommandLineAnswer answer = ReadCommandLine(arguments);
    QCOMPARE(int(answer.action), int(CommandLineAnswer::StartWindow));
    QCOMPARE(answer.designFile, designFile);
    QVERIFY(answer.text.isEmpty());
}

// No application object: these answers are given before there is one.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
