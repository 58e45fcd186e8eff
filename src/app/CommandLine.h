#pragma once

#include "files/Version.h"

#include <QString>
#include <QStringList>

namespace hb {

// How the program ends when it cannot start; --help lists them.
enum ExitCode : int {
    ExitOk = 0,
    ExitUsage = 2, // an unknown option or a missing value
    ExitNoDisplay = 3, // no graphical desktop to show the windows on
    ExitNoHome = 4, // no home folder and no --root: nowhere for the data
    ExitRootInUse = 5, // another Heatboard holds the data folder
};

// The command line, read before any window can be made, so that --help,
// --version and a mistyped option need no desktop.
struct CommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    // What to print: the help, the version, or what was wrong followed by the usage.
    QString message;

    // The program name and Qt's own options (-platform, -style, ...), in
    // their order, for QApplication, which reads them itself.
    QStringList qtArguments;
    bool platformGiven = false; // -platform NAME

    QString root; // --root DIR as typed, empty when not given
    QString port; // --port DEVICE
    bool demo = false;
};

CommandLine parseCommandLine(const QStringList &arguments);

// Plain words for a start without a desktop to open the windows on, or an
// empty string when there is one (an X or Wayland display, or a Qt platform
// named by -platform or QT_QPA_PLATFORM).
QString missingDisplayMessage(const CommandLine &commandLine);

} // namespace hb
