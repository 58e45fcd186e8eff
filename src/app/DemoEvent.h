#pragma once

#include "files/DataRoot.h"
#include "files/Result.h"

#include <QList>
#include <QString>

namespace hb {

// `heatboard --demo`: a sample event in a scratch folder of its own, so a
// newcomer can race a heat within a minute without typing a registry. The
// official's real data folder is never touched.

struct DemoRacer {
    QString name;
    QString carNumber;
    int group; // 1-4 = Groups 1-4, 5 = Open Class
};

// Three racers in each of Groups 1-4 and seven in the Open Class: the
// smallest event that passes the group rules and schedules both programmes.
const QList<DemoRacer> &demoRacers();

// The sound names of the race console's buttons; the demo gives each a short tone.
const QStringList &demoSoundNames();

// <cache>/heatboard-demo (~/.cache/heatboard-demo unless XDG_CACHE_HOME says otherwise).
QString demoRootPath();

// Recreates the demo folder and writes the sample registry, a setup.ini with
// simulate mode on and a tone for every sound button. Only a folder that a
// demo made (it holds a marker file) is emptied; when the folder holds
// anything else a fresh temporary folder is used instead. Returns the root used.
Result<DataRoot> prepareDemoEvent(const DataRoot &preferred);

// The sample registry in its record form.
QByteArray demoRegistry();

} // namespace hb
