#pragma once

#include "base/core/Platform.h"

class CDwmAPI;

// Paints the client area of a window that is revealed after cloaking:
// (data, window DC, client rectangle in window coordinates).
using CloakedPaintProc = void (*)(void* data, HDC dc, const RECT& client);

// Showing windows without a flash of unpainted content: the window is cloaked
// by the desktop window manager while it is placed, its frame and client are
// painted into the window DC and then it is uncloaked. Cloaking exists from
// Windows 8 on; older and unrecognised systems skip it. The process's
// object (GetWindowCloaking) uses the system's DWM and OS version index;
// tests make their own. Window thread.
class CWindowCloaking
{
public:
    CWindowCloaking(const CDwmAPI& dwm, int osVersion) : m_dwm(dwm), m_osVersion(osVersion) {}

    // 1 when the cloak state was set.
    int SetCloaked(HWND window, bool cloak) const;
    // Paints the frame in COLOR_ACTIVECAPTION and the client by the callback
    // (else the brush, else COLOR_BTNFACE), then uncloaks.
    int Reveal(HWND window, HBRUSH clientBrush, CloakedPaintProc paint, void* data) const;
    int SetPlacement(HWND window, const WINDOWPLACEMENT& placement, HBRUSH clientBrush,
                     CloakedPaintProc paint, void* data) const;
    // SW_HIDE and SW_MINIMIZE never cloak.
    int Show(HWND window, int command, HBRUSH clientBrush, CloakedPaintProc paint, void* data) const;

private:
    const CDwmAPI& m_dwm;
    int m_osVersion;
};

const CWindowCloaking& GetWindowCloaking();

int SetWindowCloaked(HWND window, bool cloak);
int RevealCloakedWindow(HWND window, HBRUSH clientBrush, CloakedPaintProc paint, void* data);
int SetWindowPlacementCloaked(HWND window, const WINDOWPLACEMENT& placement, HBRUSH clientBrush,
                              CloakedPaintProc paint, void* data);
int ShowWindowCloaked(HWND window, int command, HBRUSH clientBrush, CloakedPaintProc paint, void* data);

// Paints the window's frame, background and client area, and those of all its
// children, at once rather than when the message loop gets to it. A cloaked
// window is visible to the system and paints as well, so it shows its content
// the moment it is uncloaked; a hidden window paints nothing. 0 for a handle
// that is no window.
int DrawWindow(HWND window);
