// Presses keys in a popup menu as a user would. The keys go in once the
// menu's window is on screen: a loaded machine may take long to show it, and
// keys that arrive earlier could reach the owner instead. A menu that never
// shows, or never ends, is closed after about ten seconds so the test fails
// instead of hanging. One menu at a time, on the test's thread.
#pragma once

#include "base/core/Platform.h"

#include "support/ThreadWindows.h"

#include <functional>
#include <utility>
#include <vector>

namespace test {

class CMenuKeys
{
public:
    // keys are posted to owner as key-down and key-up pairs; onShown runs
    // once, when the menu is up and before the keys go in.
    CMenuKeys(HWND owner, std::vector<WPARAM> keys, std::function<void()> onShown = {})
        : m_owner(owner), m_keys(std::move(keys)), m_onShown(std::move(onShown))
    {
        s_active = this;
        m_timer = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~CMenuKeys()
    {
        KillTimer(nullptr, m_timer);
        s_active = nullptr;
    }
    CMenuKeys(const CMenuKeys&) = delete;
    CMenuKeys& operator=(const CMenuKeys&) = delete;

    bool Pressed() const { return m_pressed; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CMenuKeys* self = s_active;
        if (self == nullptr)
            return;
        if (!self->m_pressed && FindVisibleThreadWindow(L"#32768") != nullptr) {
            self->m_pressed = true;
            if (self->m_onShown)
                self->m_onShown();
            for (WPARAM key : self->m_keys) {
                PostMessageW(self->m_owner, WM_KEYDOWN, key, 0);
                PostMessageW(self->m_owner, WM_KEYUP, key, 0);
            }
        } else if (++self->m_ticks == 500) {
            EndMenu();
        }
    }

    static inline CMenuKeys* s_active = nullptr;
    HWND m_owner;
    std::vector<WPARAM> m_keys;
    std::function<void()> m_onShown;
    UINT_PTR m_timer = 0;
    int m_ticks = 0;
    bool m_pressed = false;
};

} // namespace test
