#pragma once

// A touch screen for the view tests: a stand-in table of the gesture and
// panning-feedback functions (Wine never sends gestures).
#include "base/core/Platform.h"

#include "window/print/TouchFunctions.h"

#include <map>
#include <string>
#include <vector>

// A touch screen in a table: fake gesture handles map to scripted records,
// and every feedback call is written down.
class CFakeTouch
{
public:
    CFakeTouch()
    {
        s_current = this;
        m_functions.getGestureInfo = &GetInfo;
        m_functions.closeGestureInfoHandle = &Close;
        m_functions.setGestureConfig = &SetConfig;
        m_functions.getGestureConfig = &GetConfig;
        m_functions.beginPanningFeedback = &Begin;
        m_functions.updatePanningFeedback = &Update;
        m_functions.endPanningFeedback = &End;
        m_previous = SetTouchFunctions(&m_functions);
    }
    ~CFakeTouch()
    {
        SetTouchFunctions(m_previous);
        s_current = nullptr;
    }

    // Posts WM_GESTURE for a new scripted record and pumps it.
    void Send(HWND window, DWORD id, DWORD instance, DWORD flags, int x, int y)
    {
        GESTUREINFO info{};
        info.cbSize = sizeof(info);
        info.hwndTarget = window;
        info.dwID = id;
        info.dwInstanceID = instance;
        info.dwFlags = flags;
        info.ptsLocation.x = static_cast<short>(x);
        info.ptsLocation.y = static_cast<short>(y);
        const auto handle = reinterpret_cast<HGESTUREINFO>(static_cast<UINT_PTR>(0x5000 + m_records.size()));
        m_records[handle] = info;
        PostMessageW(window, WM_GESTURE, id, reinterpret_cast<LPARAM>(handle));
        MSG message;
        while (PeekMessageW(&message, window, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

    std::vector<std::string> m_log;
    int m_closed = 0;
    std::vector<GESTURECONFIG> m_configs;
    CTouchFunctions m_functions;

private:
    static BOOL WINAPI GetInfo(HGESTUREINFO handle, GESTUREINFO* info)
    {
        auto found = s_current->m_records.find(handle);
        if (found == s_current->m_records.end() || info->cbSize != sizeof(GESTUREINFO))
            return FALSE;
        *info = found->second;
        return TRUE;
    }
    static BOOL WINAPI Close(HGESTUREINFO)
    {
        ++s_current->m_closed;
        return TRUE;
    }
    static BOOL WINAPI SetConfig(HWND, DWORD, UINT count, GESTURECONFIG* configs, UINT size)
    {
        if (size != sizeof(GESTURECONFIG))
            return FALSE;
        s_current->m_configs.assign(configs, configs + count);
        return TRUE;
    }
    static BOOL WINAPI GetConfig(HWND, DWORD, DWORD, UINT*, GESTURECONFIG*, UINT) { return FALSE; }
    static BOOL WINAPI Begin(HWND)
    {
        s_current->m_log.push_back("feedback begin");
        return TRUE;
    }
    static BOOL WINAPI Update(HWND, LONG x, LONG y, BOOL inertia)
    {
        s_current->m_log.push_back("feedback " + std::to_string(x) + "," + std::to_string(y) +
                                   (inertia ? " inertia" : ""));
        return TRUE;
    }
    static BOOL WINAPI End(HWND, BOOL animate)
    {
        s_current->m_log.push_back(animate ? "feedback end animated" : "feedback end");
        return TRUE;
    }

    static inline CFakeTouch* s_current = nullptr;
    std::map<HGESTUREINFO, GESTUREINFO> m_records;
    const CTouchFunctions* m_previous = nullptr;
};
