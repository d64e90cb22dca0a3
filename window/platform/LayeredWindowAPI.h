#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

// SetLayeredWindowAttributes of USER32, bound at run time, with which
// floating windows make themselves translucent. USER32 is the module the
// process already has loaded; nothing is loaded by name. A value member of
// its user, on the user's window thread.
class CLayeredWindowAPI
{
public:
    using SetAttributesProc = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

    CLayeredWindowAPI() { Load(); }
    // The given entry point instead of USER32's (null: a system without it).
    explicit CLayeredWindowAPI(SetAttributesProc function) : m_function(function) {}
    ~CLayeredWindowAPI() { Unload(); }
    CLayeredWindowAPI(const CLayeredWindowAPI&) = delete;
    CLayeredWindowAPI& operator=(const CLayeredWindowAPI&) = delete;

    void Load();
    // Lets go of the module; the entry point found stays as it was.
    void Unload();
    bool IsAvailable() const { return m_function != nullptr; }
    HMODULE GetModule() const { return m_module; }

    // Sets or clears WS_EX_LAYERED; answers the previous extended style.
    LONG SetLayered(HWND window, bool enable) const;
    BOOL SetLayeredAttributes(HWND window, COLORREF key, int alpha, DWORD flags) const;
    // min(percent, 100) * 255 / 100, percent taken unsigned (so negative
    // values are opaque), as LWA_ALPHA.
    BOOL SetAlphaPercent(HWND window, int percent) const;
    static BYTE AlphaFromPercent(int percent);

private:
    HMODULE m_module = nullptr;
    CLibraryHandle m_loaded;
    SetAttributesProc m_function = nullptr;
};
