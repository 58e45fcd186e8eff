#pragma once

// For the benches whose goal is "on the screen", under --xvfb: a second X
// client that reads a few one-pixel strips of a window's pixels back from the
// X server, over and over, and notes when each strip first shows ink (is no
// longer one flat colour). That is when the painted text is on the screen,
// not merely painted into the program's buffer. The poller is the measuring
// instrument, so it runs on a CPU outside the program's when there is one.

#include <xcb/xcb.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace benchload {

class ScreenInk {
public:
    static constexpr int Strips = 3;
    struct Strip {
        int x = 0, y = 0, width = 0; // in the window, one pixel high
    };

    // Connects to $DISPLAY; check ok().
    ScreenInk()
    {
        m_conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_conn)) {
            xcb_disconnect(m_conn);
            m_conn = nullptr;
        }
    }
    ~ScreenInk()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_conn)
            xcb_disconnect(m_conn);
    }
    ScreenInk(const ScreenInk &) = delete;
    ScreenInk &operator=(const ScreenInk &) = delete;

    bool ok() const { return m_conn != nullptr; }

    // Starts reading the strips of window.
    void watch(std::uint32_t window, const std::array<Strip, Strips> &strips)
    {
        m_window = window;
        m_strips = strips;
        m_thread = std::thread([this] { run(); });
    }
    // Every strip read flat at its last read (the boxes are blank on the screen).
    bool allBlank() const
    {
        for (const auto &b : m_blank)
            if (!b.load())
                return false;
        return true;
    }
    // From now on, note the first moment each strip shows ink; or, for a
    // screen whose blank is no flat colour, the first moment each strip
    // differs from what the next read finds.
    void arm(bool againstNow = false)
    {
        for (auto &s : m_inkNs)
            s = 0;
        m_againstNow = againstNow;
        m_takeReference = againstNow;
        m_armed = true;
    }
    // When strip i first showed ink since arm() (steady clock ns), 0 while it has not.
    std::int64_t inkNs(int i) const { return m_inkNs[size_t(i)].load(); }
    // Reads of all the strips so far, and their mean period in microseconds.
    long reads() const { return m_reads.load(); }
    double meanPeriodUs() const
    {
        const long n = m_reads.load();
        return n > 1 ? double(m_lastNs.load() - m_firstNs.load()) / 1000.0 / double(n - 1) : 0.0;
    }
    // Whether the poller found a CPU of its own (outside the program's).
    bool ownCpu() const { return m_ownCpu.load(); }

private:
    static std::int64_t nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void leaveTheProgramsCpus()
    {
        cpu_set_t mine;
        CPU_ZERO(&mine);
        sched_getaffinity(0, sizeof mine, &mine);
        cpu_set_t others;
        CPU_ZERO(&others);
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        for (long c = 0; c < online && c < CPU_SETSIZE; ++c)
            if (!CPU_ISSET(c, &mine))
                CPU_SET(c, &others);
        if (CPU_COUNT(&others) > 0 && pthread_setaffinity_np(pthread_self(), sizeof others, &others) == 0)
            m_ownCpu = true;
    }

    void run()
    {
        leaveTheProgramsCpus();
        std::array<xcb_get_image_cookie_t, Strips> cookies {};
        while (!m_stop) {
            // All three asked at once, then read: one round trip per pass.
            for (int i = 0; i < Strips; ++i) {
                const Strip &s = m_strips[size_t(i)];
                cookies[size_t(i)] = xcb_get_image(m_conn, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window,
                    std::int16_t(s.x), std::int16_t(s.y), std::uint16_t(s.width), 1, ~0u);
            }
            const bool armed = m_armed.load();
            const bool takeReference = m_takeReference.exchange(false);
            for (int i = 0; i < Strips; ++i) {
                xcb_get_image_reply_t *reply = xcb_get_image_reply(m_conn, cookies[size_t(i)], nullptr);
                const std::int64_t at = nowNs();
                if (!reply)
                    continue;
                const std::uint8_t *data = xcb_get_image_data(reply);
                const int length = xcb_get_image_data_length(reply);
                const bool flat = isFlat(data, length, reply->depth > 16 ? 4 : 2);
                std::vector<std::uint8_t> &reference = m_reference[size_t(i)];
                if (takeReference)
                    reference.assign(data, data + length);
                const bool changed = m_againstNow ? reference.size() != size_t(length)
                        || std::memcmp(reference.data(), data, size_t(length)) != 0
                                                  : !flat;
                std::free(reply);
                m_blank[size_t(i)] = flat;
                if (armed && changed && m_inkNs[size_t(i)].load() == 0)
                    m_inkNs[size_t(i)] = at;
            }
            const std::int64_t at = nowNs();
            if (m_reads.fetch_add(1) == 0)
                m_firstNs = at;
            m_lastNs = at;
            // About a read a millisecond: each is work for the X server, which
            // shares the program's CPUs, so reading faster would load it.
            std::this_thread::sleep_for(std::chrono::microseconds(800));
        }
    }

    static bool isFlat(const std::uint8_t *data, int length, int bytesPerPixel)
    {
        for (int at = bytesPerPixel; at + bytesPerPixel <= length; at += bytesPerPixel)
            if (std::memcmp(data, data + at, size_t(bytesPerPixel)) != 0)
                return false;
        return true;
    }

    xcb_connection_t *m_conn = nullptr;
    std::uint32_t m_window = 0;
    std::array<Strip, Strips> m_strips {};
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_armed { false };
    std::atomic<bool> m_againstNow { false };
    std::atomic<bool> m_takeReference { false };
    std::array<std::vector<std::uint8_t>, Strips> m_reference; // the poller's own
    std::array<std::atomic<bool>, Strips> m_blank {};
    std::array<std::atomic<std::int64_t>, Strips> m_inkNs {};
    std::atomic<long> m_reads { 0 };
    std::atomic<std::int64_t> m_firstNs { 0 };
    std::atomic<std::int64_t> m_lastNs { 0 };
    std::atomic<bool> m_ownCpu { false };
};

} // namespace benchload
