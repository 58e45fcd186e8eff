/*
 * Measures how long a recorded heat takes to reach a crowd of live clients and a browser page.
 * Starting switches the feed on, launches the client process, waits for its "ready" and then opens
 * the page, while a signal handler stamps each recorded heat into a list. Finishing collects the
 * page's renders and the clients' receipts and matches them to that list by snapshot version. The
 * heats have to run between the two calls.
 */
#include "PhonesLoad.h"

#include "Browser.h"

#include "event/day/RacingDay.h"
#include "web/PhoneFeed.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <map>

namespace hb::bench {

namespace {

// The client process stamps its receipts with the same steady clock, which on Linux is shared by
// the processes of a machine, so the two can be subtracted.
qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A line such as "VmRSS: 1234 kB" yields 1234. Where the file or the line is missing the result is
// 0.
double rssKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Nearest rank, rounded: for 40 values and p = 0.95 the index is int(0.95 * 39 + 0.5) = 37, the
// 38th smallest.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

PhonesLoad::PhonesLoad(TrackDay &context, int clients)
    : m_ctx(context)
    , m_clients(clients)
{
    m_figures.clients = clients;
}

PhonesLoad::~PhonesLoad()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool PhonesLoad::start()
{
    // Loopback only, and the feed's look at the machine's addresses keeps it.
    qputenv("HEATBOARD_TEST_LISTEN", "127.0.0.1");
    PhoneFeed &feed = phoneFeed(m_ctx);
    if (const Status s = feed.switchOn(QStringLiteral("127.0.0.1"), 0); !s) {
        m_figures.problem = s.error().text();
        return false;
    }
    RacingDay *day = feed.day();
    if (!day) {
        m_figures.problem = QStringLiteral("the console's day is not followed");
        return false;
    }
    // The feed made this heat's snapshot in its own handler, connected first.
    QObject::connect(day, &RacingDay::heatRecorded, &feed, [this, &feed] {
        // Two stamps, because the clients report steady time and the page reports wall time.
        m_heats.push_back(
            { steadyNs(), QDateTime::currentMSecsSinceEpoch(), feed.version(), feed.lastBuildNs() });
    });
    const double before = rssKiB();
    m_process.start(QStringLiteral(HEATBOARD_PHONE_CLIENTS),
        { QString::number(feed.server().port()), QString::fromStdString(feed.server().hostText()),
            QString::number(m_clients) });
    // The wait also ends when the process dies, so a failed launch shows at once rather than after
    // a minute.
    const bool ready = QTest::qWaitFor(
        [&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, 60000);
    if (!ready || m_process.readLine().trimmed() != "ready") {
        m_figures.problem = QStringLiteral("the clients did not connect: ")
            + QString::fromLocal8Bit(m_process.readAllStandardError());
        return false;
    }
    // Let the server settle what it allocated for them.
    QTest::qWait(200);
    // Taken before the browser opens, so the page's connection does not count.
    m_figures.rssPerClientKiB = (rssKiB() - before) / m_clients;
    m_browser = std::make_unique<test::Browser>(360, 740);
    if (m_browser->ok()) {
        m_browser->open(feed.url());
        m_browser->waitUntil(QStringLiteral("document.body.getAttribute('data-version')"));
        // Each render noted with the wall clock the program also reads.
        m_browser->eval(QStringLiteral(
            "window.renders = []; new MutationObserver(function () { window.renders.push([Number("
            "document.body.getAttribute('data-version')), performance.timeOrigin + performance.now()]); })"
            ".observe(document.body, { attributes: true, attributeFilter: ['data-version'] }); true"));
    }
    return true;
}

PhoneFigures PhonesLoad::finish()
{
    PhoneFigures &f = m_figures;
    if (m_process.state() == QProcess::NotRunning)
        return f;
    QJsonArray renders;
    if (m_browser && m_browser->ok())
        renders = m_browser->eval(QStringLiteral("window.renders")).toArray();
    m_browser.reset();
    // Closing their standard input tells the clients to print their receipts and end.
    m_process.closeWriteChannel();
    m_process.waitForFinished(120000);
    // client -> its receipts (version, ns) in order
    std::map<int, std::vector<std::pair<long long, long long>>> receipts;
    for (const QByteArray &line : m_process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> p = line.split(' ');
        if (p.size() == 3)
            receipts[p[0].toInt()].push_back({ p[1].toLongLong(), p[2].toLongLong() });
    }
    std::vector<double> lat, page, build;
    for (const Heat &h : m_heats) {
        long long last = 0;
        int got = 0;
        for (const auto &[client, list] : receipts) {
            for (const auto &[v, ns] : list) {
                // A later version counts too, since it replaces the one missed. The feed sends
                // before the heat is stamped here, so a receipt may be up to a second older than
                // the stamp.
                if (v >= (long long)h.version && ns >= h.steadyNs - 1'000'000'000LL) {
                    last = std::max(last, ns);
                    ++got;
                    break;
                }
            }
        }
        if (got == m_clients) {
            // The stamp falls after the snapshot was built, so the build time is added back: a
            // last receipt 12 ms after the stamp and a 3 ms build make 15 ms. Heats that some
            // client missed are left out.
            lat.push_back(double(last - h.steadyNs + h.buildNs) / 1e6);
            build.push_back(double(h.buildNs) / 1e6);
        }
        for (const QJsonValue &r : renders) {
            const QJsonArray e = r.toArray();
            if (e.size() == 2 && e[0].toDouble() >= double(h.version)) {
                page.push_back(e[1].toDouble() - double(h.wallMs) + double(h.buildNs) / 1e6);
                break;
            }
        }
    }
    f.heats = int(lat.size());
    f.p50 = percentile(lat, 0.5);
    f.p95 = percentile(lat, 0.95);
    f.worst = lat.empty() ? 0 : *std::max_element(lat.begin(), lat.end());
    f.pageP50 = percentile(page, 0.5);
    f.pageWorst = page.empty() ? 0 : *std::max_element(page.begin(), page.end());
    double sum = 0;
    for (double b : build)
        sum += b;
    f.buildMean = build.empty() ? 0 : sum / double(build.size());
    f.ok = f.heats > 0;
    return f;
}

} // namespace hb::bench
