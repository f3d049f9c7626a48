#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

#include "report_file.h"
#include "utf8_text.h"

// OTCALC_VERSION comes from the build settings.

namespace {

struct QtOwnOption {
    const char* name;
    bool takesValue;
};

// Read by Qt's application objects and by its X11 platform, which take them
// out of the arguments themselves. They are known here only so that they are
// not refused, and so that the value after one is not taken for an argument.
constexpr QtOwnOption QtOwnOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},  {"dialogs", true},
    {"fontengine", true},    {"display", true},
    {"geometry", true},      {"name", true},
    {"visual", true},        {"ncols", true},
    {"cmap", false},         {"nograb", false},
    {"dograb", false},       {"sync", false},
};

constexpr int RefusedExitCode = 2;

QString HelpText()
{
    return QStringLiteral("Использование: otcalc [ПАРАМЕТР] [ФАЙЛ]\n"
                          "\n"
                          "Расчет выходного трансформатора однотактного лампового каскада класса А.\n"
                          "Без параметров открывает окно программы. Каждый расчет записывается\n"
                          "в файл «%1» в текущем каталоге.\n"
                          "\n"
                          "ФАЙЛ — сохраненный расчет (*.otcalc): окно открывается с ним и сразу\n"
                          "показывает его результаты.\n"
                          "\n"
                          "Параметры:\n"
                          "  -h, --help     показать эту справку и выйти\n"
                          "  -v, --version  показать версию программы и выйти\n"
                          "\n"
                          "Общие параметры Qt, например -platform и -style, тоже принимаются.\n"
                          "Подробнее: man otcalc\n")
        .arg(FromUtf8(kReportFileName));
}

// The option as the user typed it, dashes included and any value left off,
// since the parser reports bare names.
QString AsTyped(const QString& name, const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString option = arguments[i].section(QLatin1Char('='), 0, 0);
        qsizetype dashes = 0;
        while (dashes < option.size() && option[dashes] == QLatin1Char('-'))
            ++dashes;
        if (dashes > 0 && option.mid(dashes) == name)
            return option;
    }
    return name;
}

CommandLineAnswer Refusal(const QString& problem)
{
    return {CommandLineAnswer::Refuse, QStringLiteral("otcalc: %1 (справка: otcalc --help)\n").arg(problem), {}};
}

bool Write(const QString& text, std::FILE* stream)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, bytes.size(), stream) == std::size_t(bytes.size())
           && std::fflush(stream) == 0;
}

} // namespace

CommandLineAnswer ReadCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's options are whole words after a single dash, as in -platform offscreen.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOwnOption& own : QtOwnOptions) {
        QCommandLineOption option(QLatin1String(own.name));
        if (own.takesValue)
            option.setValueName(QStringLiteral("value"));
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        QStringList unknown;
        for (const QString& name : parser.unknownOptionNames())
            unknown.append(QStringLiteral("«%1»").arg(AsTyped(name, arguments)));
        if (unknown.isEmpty())
            return Refusal(parser.errorText());
        return Refusal(
            (unknown.size() == 1 ? QStringLiteral("неизвестный параметр ") : QStringLiteral("неизвестные параметры "))
            + unknown.join(QStringLiteral(", ")));
    }
    // One design opens in the one window.
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Refusal(QStringLiteral("лишний аргумент «%1»").arg(files[1]));
    if (parser.isSet(help))
        return {CommandLineAnswer::ShowHelp, HelpText(), {}};
    if (parser.isSet(version))
        return {CommandLineAnswer::ShowVersion, QStringLiteral("otcalc " OTCALC_VERSION "\n"), {}};
    return {CommandLineAnswer::StartWindow, QString(), files.value(0)};
}

std::optional<int> AnswerCommandLine(int argc, char* argv[], QString& designFile)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLineAnswer answer = ReadCommandLine(arguments);
    switch (answer.action) {
    case CommandLineAnswer::StartWindow: designFile = answer.designFile; return std::nullopt;
    case CommandLineAnswer::ShowHelp:
    case CommandLineAnswer::ShowVersion:
        // A help text that could not be written, say to a full disk, is a failure.
        return Write(answer.text, stdout) ? 0 : 1;
    case CommandLineAnswer::Refuse: Write(answer.text, stderr); return RefusedExitCode;
    }
    return std::nullopt;
}
