#pragma once

#include "base/core/Platform.h"

// The six USER32 entry points behind every monitor question. Systems without
// multi-monitor support lack some of them; then all six are replaced by
// functions that describe one pseudo monitor standing for the primary screen,
// so callers never mix the system's handles with the pseudo one.
//
// Threading: the table is looked up on first use without a lock; the first use
// happens on the main thread, later reads may come from any thread.
struct MonitorFunctions
{
    int(WINAPI* getSystemMetrics)(int index);
    HMONITOR(WINAPI* monitorFromWindow)(HWND window, DWORD flags);
    HMONITOR(WINAPI* monitorFromRect)(LPCRECT rect, DWORD flags);
    HMONITOR(WINAPI* monitorFromPoint)(POINT point, DWORD flags);
    BOOL(WINAPI* enumDisplayMonitors)(HDC dc, LPCRECT clip, MONITORENUMPROC callback, LPARAM data);
    BOOL(WINAPI* getMonitorInfo)(HMONITOR monitor, LPMONITORINFO info);
};

// The handle of the pseudo monitor.
inline HMONITOR const kPseudoMonitor = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(305397826));

// The table the monitor classes call.
const MonitorFunctions& GetMonitorFunctions();
// The pseudo monitor's six functions.
const MonitorFunctions& GetPseudoMonitorFunctions();
// Replaces the table for the whole process, as if the system had answered
// functions (a missing entry gives the pseudo monitor's table); null goes back
// to the system's own. For tests; not to be called while another thread asks
// monitor questions.
void OverrideMonitorFunctions(const MonitorFunctions* functions);

// The rectangle of all monitors as the table reports it: left and top are the
// virtual screen's origin, right and bottom that origin plus its width and
// height. Placement code asks here, so tests can give it any desktop.
RECT GetVirtualScreenRect();
