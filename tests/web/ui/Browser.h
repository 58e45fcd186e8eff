#pragma once

// One headless Chromium for the page tests, driven through its DevTools
// protocol over a WebSocket on 127.0.0.1.

#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace hb::test {

class Browser {
public:
    // Starts Chromium on a blank page; ok() says whether it could.
    Browser(int width = 360, int height = 740);
    ~Browser();
    bool ok() const { return m_ok; }
    QString problem() const { return m_problem; }

    void open(const QString &url);
    // The value of a JavaScript expression in the page.
    QJsonValue eval(const QString &expression);
    // Waits until the expression is true in the page (a 20 s guard); false when it never became so.
    bool waitUntil(const QString &expression);
    // The page's size, as a phone's or a tablet's screen.
    void resize(int width, int height);
    // prefers-color-scheme: dark, as a phone in dark mode says.
    void emulateDarkMode(bool dark);
    // A PNG of the page as it is.
    QByteArray screenshot();

private:
    QJsonValue call(const QString &method, const QJsonObject &params);

    struct Socket;
    QTemporaryDir m_profile;
    QProcess m_process;
    std::unique_ptr<Socket> m_socket;
    int m_nextId = 1;
    bool m_ok = false;
    QString m_problem;
};

} // namespace hb::test
