#pragma once

class QString;
class QWidget;

namespace hb {

// Keeps the box's font as large as the box allows for the widest text it
// shows, and never smaller than the font it has now: the lane times grow with
// the room a larger screen gives the console. The box's size hints are set
// aside (its minimum size is what it keeps), so a larger font never asks the
// layout for more room.
void fitFontToBox(QWidget *box, const QString &widestText);

} // namespace hb
