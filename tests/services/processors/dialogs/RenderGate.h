#pragma once

#include "base/core/Platform.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// Holds a render on its worker until the test lets it go or the dialog
// cancels it, and records what happened in order: "start N", "cancel",
// "end N" (N the option value the render took). The window thread waits on
// it for the worker's steps; no step is timed.
class CRenderGate
{
public:
    // Worker: records the start and waits for a release or a cancel; true
    // when released.
    bool Enter(int value)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_events.push_back("start " + std::to_string(value));
        m_changed.notify_all();
        // Only a cancel after the start stops this render.
        const int cancelsBefore = m_cancels;
        m_changed.wait(lock, [&] { return m_releases > 0 || m_cancels > cancelsBefore; });
        const bool released = m_cancels == cancelsBefore;
        if (released)
            --m_releases;
        m_events.push_back("end " + std::to_string(value));
        m_changed.notify_all();
        return released;
    }
    // Any thread: the dialog asked the render to stop.
    void Cancel()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back("cancel");
        ++m_cancels;
        m_changed.notify_all();
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_releases;
        m_changed.notify_all();
    }
    // Blocks until the event has been recorded count times.
    void WaitFor(const std::string& event, int count = 1)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return Count(event) >= count; });
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

private:
    int Count(const std::string& event) const
    {
        int count = 0;
        for (const std::string& recorded : m_events)
            count += recorded == event ? 1 : 0;
        return count;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
    int m_releases = 0;
    int m_cancels = 0;
};

} // namespace test
