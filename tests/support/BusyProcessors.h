#pragma once

// Keeps every processor busy while it lives: a spinning thread per
// processor and `extra` more, stopped and joined when it goes. Tests that
// look for races under load make the machine as busy as a loaded one.
#include "base/core/Platform.h"

#include <atomic>
#include <thread>
#include <vector>

namespace test {

class CBusyProcessors
{
public:
    explicit CBusyProcessors(unsigned extra = 1)
    {
        const unsigned count = std::thread::hardware_concurrency() + extra;
        for (unsigned i = 0; i < count; ++i) {
            m_threads.emplace_back([this] {
                unsigned value = 1;
                while (!m_stop.load(std::memory_order_relaxed))
                    value = value * 1664525u + 1013904223u;
                m_sink.fetch_add(value, std::memory_order_relaxed);
            });
        }
    }
    ~CBusyProcessors()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }
    CBusyProcessors(const CBusyProcessors&) = delete;
    CBusyProcessors& operator=(const CBusyProcessors&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::atomic<unsigned> m_sink{0};
    std::vector<std::thread> m_threads;
};

} // namespace test
