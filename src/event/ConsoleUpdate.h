#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace hb {

enum class TextColour { White, Green, Red };

// What a recording or standings step asks the race console to show. The steps
// are plain code over the files and the shared race state; the window applies
// this to its controls.
struct ConsoleUpdate {
    std::optional<QString> status; // Label6 caption
    std::optional<TextColour> statusColour;
    std::optional<QString> programmeTitle; // Label2 caption ("" empties it)
    std::optional<TextColour> programmeTitleColour;
    std::array<std::optional<QString>, 5> racerResults; // Text1(1) to Text1(5)

    enum class Console {
        Unchanged, // leave the heat display as it is
        ShowHeat, // ready state on heat CurrentHeat of the loaded list
        NewHeatList, // a new list is loaded: Total = HeatCount, heat 1, browsing reset
        Complete, // programme over: lane boxes emptied, START RACE and CANCEL off
    };
    Console console = Console::Unchanged;
    bool clearHeatNumbers = false; // empty Text4(21) and Text4(22) and the next-heat boxes
    bool startStandingsPass = false; // enable Timer8
    bool disableReCalc = false; // CMDGrpRecalc off

    // Failures to read or write a file, in plain words, for the official.
    QStringList problems;
};

} // namespace hb
