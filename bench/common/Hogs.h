#pragma once

// Load for the benches: processes that spin (CPU hogs) or walk a large block of
// memory (memory hogs, which also evict the caches), pinned to the CPUs this
// program may run on, so they compete with it for its own cores. They end
// with the object (or with this process: each hog watches its parent).

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace benchload {

class Hogs {
public:
    Hogs(int cpu, int memory)
    {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        sched_getaffinity(0, sizeof cpus, &cpus);
        for (int i = 0; i < cpu + memory; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                sched_setaffinity(0, sizeof cpus, &cpus);
                i < cpu ? spin() : walk();
                _exit(0);
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
        m_cpu = cpu;
        m_memory = memory;
        m_cores = CPU_COUNT(&cpus);
    }
    ~Hogs()
    {
        for (pid_t p : m_pids)
            kill(p, SIGKILL);
        for (pid_t p : m_pids)
            waitpid(p, nullptr, 0);
    }
    Hogs(const Hogs &) = delete;
    Hogs &operator=(const Hogs &) = delete;

    // "2 CPU + 2 memory hogs on the program's 2 cores"
    std::string describe() const
    {
        return std::to_string(m_cpu) + " CPU + " + std::to_string(m_memory) + " memory hogs on the program's "
            + std::to_string(m_cores) + " core" + (m_cores == 1 ? "" : "s");
    }

private:
    [[noreturn]] static void spin()
    {
        volatile std::uint64_t x = 0;
        for (;;)
            x = x + 1;
    }
    [[noreturn]] static void walk()
    {
        constexpr std::size_t Size = 256u << 20; // beyond any cache
        auto *block = static_cast<volatile std::uint8_t *>(std::malloc(Size));
        if (!block)
            spin();
        for (std::size_t i = 0;; i = (i + 4096 + 64) % Size)
            block[i] = std::uint8_t(block[i] + 1);
    }

    std::vector<pid_t> m_pids;
    int m_cpu = 0;
    int m_memory = 0;
    int m_cores = 0;
};

// "--hogs 2,2": CPU and memory hogs; defaults otherwise.
inline void parseHogs(int argc, char **argv, int &cpu, int &memory)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--hogs")
            std::sscanf(argv[i + 1], "%d,%d", &cpu, &memory);
    }
}

} // namespace benchload
