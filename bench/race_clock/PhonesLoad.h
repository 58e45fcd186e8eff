#pragma once

// Results on phones during the race clock bench: the server on 127.0.0.1,
// N live clients in a process of their own and one headless Chromium page,
// with what each heat's result cost them to arrive.

#include "event/TrackDay.h"

#include <QProcess>

#include <memory>
#include <vector>

namespace hb::test {
class Browser;
}

namespace hb::bench {

struct PhoneFigures {
    int clients = 0;
    int heats = 0; // heats measured
    double p50 = 0, p95 = 0, worst = 0; // heatRecorded to the last client's receipt, ms
    double pageP50 = 0, pageWorst = 0; // heatRecorded to the page showing it, ms
    double buildMean = 0; // making a snapshot on the program's thread, ms
    double rssPerClientKiB = 0; // the program's memory per idle live client
    bool ok = false;
    QString problem;
};

class PhonesLoad {
public:
    PhonesLoad(TrackDay &context, int clients);
    ~PhonesLoad();
    // Once the console's window exists: switches on, connects everybody.
    bool start();
    PhoneFigures finish();

private:
    struct Heat {
        qint64 steadyNs;
        qint64 wallMs;
        std::uint64_t version;
        qint64 buildNs;
    };
    TrackDay &m_ctx;
    int m_clients;
    QProcess m_process;
    std::unique_ptr<test::Browser> m_browser;
    std::vector<Heat> m_heats;
    PhoneFigures m_figures;
};

} // namespace hb::bench
