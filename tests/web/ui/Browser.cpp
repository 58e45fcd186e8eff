/*
 * Starts a headless Chromium, finds the port it listens on, picks its page target and then sends
 * DevTools commands as JSON over a WebSocket, waiting for the answer to one before sending the
 * next. The constructor goes step by step and stops early with a reason in m_problem; m_ok turns
 * true after the last step. The page methods go through call(), which matches answers by id and
 * clears m_ok when the connection fails, after which they give empty values at once. waitUntil()
 * polls eval() and lets Qt handle its events between tries.
 */
#include "Browser.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QThread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <unistd.h>

#include <chrono>
#include <thread>

namespace hb::test {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

// Defined here so that the Beast types stay out of Browser.h. ioc must stay above ws: the stream
// is built on it, and members are destroyed in reverse order, so the context outlives the stream.
struct Browser::Socket {
    net::io_context ioc;
    websocket::stream<tcp::socket> ws { ioc };
};

namespace {

// Polls about every 5 ms and gives up after 30 s. The condition is tried before the clock is
// looked at, so it runs at least once, and a slow condition can overrun the guard.
bool waitFor(const std::function<bool()> &condition)
{
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > guard)
            return false;
        // The feed publishes once the window thread has handled what waits, as on the day.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// One blocking GET on a connection of its own. A refused connection, a failed write or a broken
// reply gives an empty string instead of an exception, so a caller can simply poll until something
// useful comes back.
std::string httpGet(unsigned short port, const std::string &target)
{
    net::io_context ioc;
    tcp::socket s(ioc);
    beast::error_code ec;
    s.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), ec);
    if (ec)
        return {};
    http::request<http::empty_body> req { http::verb::get, target, 11 };
    req.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    http::write(s, req, ec);
    beast::flat_buffer b;
    http::response<http::string_body> res;
    http::read(s, b, res, ec);
    return ec ? std::string() : res.body();
}

} // namespace

Browser::Browser(int width, int height)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        m_problem = QStringLiteral("chromium is not installed (scripts/install-deps.sh installs it)");
        return;
    }
    // Port 0 lets Chromium take a free port, so several browsers can run side by side. The profile
    // folder belongs to this object alone, so the port file read below cannot come from another
    // Chromium.
    QStringList args { QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
        QStringLiteral("--disable-dev-shm-usage"), QStringLiteral("--remote-debugging-address=127.0.0.1"),
        QStringLiteral("--remote-debugging-port=0"), QStringLiteral("--user-data-dir=") + m_profile.path(),
        QStringLiteral("--window-size=%1,%2").arg(width).arg(height), QStringLiteral("about:blank") };
    if (geteuid() == 0)
        args.prepend(QStringLiteral("--no-sandbox")); // root cannot use Chromium's sandbox
    m_process.setStandardErrorFile(QProcess::nullDevice()); // its complaints of a missing desktop bus
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(chromium, args);
    if (!m_process.waitForStarted()) {
        m_problem = QStringLiteral("chromium did not start");
        return;
    }
    // Chromium writes the port it took, and its browser path, once it listens.
    const QString portFile = m_profile.filePath(QStringLiteral("DevToolsActivePort"));
    unsigned short port = 0;
    // The result is not needed, since port stays 0 on failure. A file that is still empty also
    // reads as 0 and is tried again, and a Chromium that has exited ends the wait without using up
    // the guard.
    waitFor([&] {
        QFile f(portFile);
        if (!f.open(QIODevice::ReadOnly))
            return m_process.state() == QProcess::NotRunning;
        port = f.readLine().trimmed().toUShort();
        return port != 0 || m_process.state() == QProcess::NotRunning;
    });
    if (port == 0) {
        m_problem = QStringLiteral("chromium opened no DevTools port");
        return;
    }
    std::string pageUrl;
    // The port can answer before the page is listed. Until then the reply parses to an empty
    // array, or to one without a page target, and the request is repeated.
    waitFor([&] {
        const QJsonArray targets
            = QJsonDocument::fromJson(QByteArray::fromStdString(httpGet(port, "/json/list"))).array();
        for (const QJsonValue &t : targets) {
            if (t[QStringLiteral("type")].toString() == QLatin1String("page")) {
                pageUrl = t[QStringLiteral("webSocketDebuggerUrl")].toString().toStdString();
                return true;
            }
        }
        return false;
    });
    const auto at = pageUrl.find("/devtools/");
    if (at == std::string::npos) {
        m_problem = QStringLiteral("chromium showed no page");
        return;
    }
    m_socket = std::make_unique<Socket>();
    beast::error_code ec;
    m_socket->ws.next_layer().connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), ec);
    if (!ec)
        m_socket->ws.handshake("127.0.0.1:" + std::to_string(port), pageUrl.substr(at), ec);
    if (ec) {
        m_problem = QStringLiteral("no DevTools connection: ") + QString::fromStdString(ec.message());
        return;
    }
    m_ok = true;
}

Browser::~Browser()
{
    if (m_socket) {
        beast::error_code ignored;
        m_socket->ws.next_layer().close(ignored);
    }
    // Chromium has to be gone before the members are destroyed, because m_profile then removes the
    // folder it writes to. It gets 10 s to end by itself and is killed after that.
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

// Sends one command and reads messages until the one with its id arrives. Events carry no id and
// so read as 0, which never matches because ids start at 1; they are dropped. The read blocks
// without running Qt events.
QJsonValue Browser::call(const QString &method, const QJsonObject &params)
{
    if (!m_ok)
        return {};
    const int id = m_nextId++;
    const QJsonObject message { { QStringLiteral("id"), id }, { QStringLiteral("method"), method },
        { QStringLiteral("params"), params } };
    beast::error_code ec;
    m_socket->ws.write(net::buffer(QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString()), ec);
    while (!ec) {
        beast::flat_buffer b;
        m_socket->ws.read(b, ec);
        if (ec)
            break;
        const QJsonObject reply
            = QJsonDocument::fromJson(QByteArray::fromStdString(beast::buffers_to_string(b.data()))).object();
        if (reply[QStringLiteral("id")].toInt() == id)
            return reply[QStringLiteral("result")];
    }
    m_ok = false;
    m_problem = QStringLiteral("the DevTools connection ended");
    return {};
}

void Browser::open(const QString &url)
{
    call(QStringLiteral("Page.navigate"), { { QStringLiteral("url"), url } });
}

QJsonValue Browser::eval(const QString &expression)
{
    const QJsonValue r = call(QStringLiteral("Runtime.evaluate"),
        { { QStringLiteral("expression"), expression }, { QStringLiteral("returnByValue"), true } });
    return r[QStringLiteral("result")][QStringLiteral("value")];
}

// The expression may throw while the page is still loading, for instance on a querySelector() that
// finds nothing; the wrapper turns that into false and the next try follows. A lost connection
// ends the wait early, and the last m_ok makes that a failure.
bool Browser::waitUntil(const QString &expression)
{
    const QString guarded
        = QStringLiteral("(function(){try{return !!(%1);}catch(e){return false;}})()").arg(expression);
    return waitFor([&] { return !m_ok || eval(guarded).toBool(); }) && m_ok;
}

void Browser::resize(int width, int height)
{
    // A scale factor of 1 keeps one CSS pixel to one picture pixel. Below 600 the page is treated
    // as a mobile one: 360 is, 1024 is not.
    call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
        { { QStringLiteral("width"), width }, { QStringLiteral("height"), height },
            { QStringLiteral("deviceScaleFactor"), 1 }, { QStringLiteral("mobile"), width < 600 } });
}

void Browser::emulateDarkMode(bool dark)
{
    call(QStringLiteral("Emulation.setEmulatedMedia"),
        { { QStringLiteral("features"),
            QJsonArray { QJsonObject { { QStringLiteral("name"), QStringLiteral("prefers-color-scheme") },
                { QStringLiteral("value"), dark ? QStringLiteral("dark") : QStringLiteral("light") } } } } });
}

QByteArray Browser::screenshot()
{
    const QJsonValue r = call(
        QStringLiteral("Page.captureScreenshot"), { { QStringLiteral("format"), QStringLiteral("png") } });
    return QByteArray::fromBase64(r[QStringLiteral("data")].toString().toLatin1());
}

} // namespace hb::test
