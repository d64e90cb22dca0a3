#pragma once

#include "base/core/Platform.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// Lines written by the watcher's thread and awaited by the test's: every
// wait is bounded, so a missing event fails the test instead of hanging it.
class CEventLog
{
public:
    static constexpr std::chrono::seconds kWait{15};

    void Add(std::wstring line)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(std::move(line));
        }
        m_changed.notify_all();
    }

    // Whether some line equals text within the bounded wait.
    bool WaitFor(const std::wstring& text)
    {
        return WaitUntil([&](const std::vector<std::wstring>& lines) {
            return std::find(lines.begin(), lines.end(), text) != lines.end();
        });
    }
    // Also looks again every few milliseconds, for conditions kept outside
    // the lines (counters, watch counts) that nothing announces.
    bool WaitUntil(const std::function<bool(const std::vector<std::wstring>&)>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!done(m_lines)) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            m_changed.wait_for(lock, std::chrono::milliseconds(5));
        }
        return true;
    }
    std::vector<std::wstring> Lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    bool Contains(const std::wstring& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::find(m_lines.begin(), m_lines.end(), text) != m_lines.end();
    }
    // Wakes waiters to look again (for conditions kept outside the lines).
    // Taking the lock first keeps a waiter from missing it between its look
    // and its wait.
    void Poke()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::wstring> m_lines;
};

} // namespace test
