#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program's own options are answered before any application object
// exists: --help and --version must work in a terminal without a display.
// Qt's own options (-platform, -style and the rest) are let through to the
// application object untouched.
struct CommandLineAnswer {
    enum Action { StartWindow, ShowHelp, ShowVersion, Refuse };
    Action action = StartWindow;
    // What goes to standard output for ShowHelp and ShowVersion, and the one
    // line for standard error for Refuse.
    QString text;
    // For StartWindow, the design file to open in the window, if one is named.
    QString designFile;
};

// arguments: as given to the program, the program's name first.
CommandLineAnswer ReadCommandLine(const QStringList& arguments);

// Writes the answer out and gives the exit code, or nothing when the window is
// to start; designFile is then the file to open in it, or empty.
std::optional<int> AnswerCommandLine(int argc, char* argv[], QString& designFile);
