#pragma once

// For the benches whose goal is "on the screen": with --xvfb the bench runs on
// a real X screen of an Xvfb server it starts itself (so every paint goes to
// an X server, as on the day), instead of Qt's offscreen platform. Made before
// the QApplication; the server ends with the object.

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace benchload {

class Xvfb {
public:
    // Starts the server when argv holds --xvfb; \a screen is "WIDTHxHEIGHT".
    Xvfb(int argc, char **argv, const char *screen)
    {
        for (int i = 1; i < argc; ++i)
            m_wanted = m_wanted || std::strcmp(argv[i], "--xvfb") == 0;
        if (!m_wanted)
            return;
        const QString display = QStringLiteral(":%1").arg(90 + int(QCoreApplication::applicationPid() % 9));
        m_server.start(QStringLiteral("Xvfb"),
            { display, QStringLiteral("-screen"), QStringLiteral("0"), QString::fromLatin1(screen) + "x24",
                QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        if (!m_server.waitForStarted(5000))
            return;
        QThread::msleep(500); // the server takes a moment before it accepts clients
        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_running = true;
    }
    ~Xvfb()
    {
        if (m_running) {
            m_server.terminate();
            m_server.waitForFinished(3000);
        }
    }
    bool wanted() const { return m_wanted; }
    // Wanted and not started: the bench says so and stops.
    bool failed() const
    {
        if (m_wanted && !m_running)
            std::fprintf(stderr, "Xvfb could not be started (is the xvfb package installed?)\n");
        return m_wanted && !m_running;
    }

private:
    QProcess m_server;
    bool m_wanted = false;
    bool m_running = false;
};

} // namespace benchload
