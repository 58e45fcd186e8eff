#pragma once

class QObject;

namespace hb {

class TrackDay;

// What start-up sets once for every window of the program, from its racing
// day: the data folder the file dialogs fall back on, and the site texts at
// the head of each printed file, kept in step with Set-Up's Event page for as
// long as owner lives.
void useProgramWide(TrackDay &day, QObject &owner);

} // namespace hb
