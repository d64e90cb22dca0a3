#include "base/core/Platform.h"

#include "window/drawing/WindowCloaking.h"

#include "base/graphics/GdiOwners.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/Fills.h"
#include "window/platform/DwmAPI.h"

namespace {

constexpr DWORD kCloakAttribute = 13; // DWMWA_CLOAK

} // namespace

int CWindowCloaking::SetCloaked(HWND window, bool cloak) const
{
    if (m_osVersion < kOsWindows8 || m_osVersion == kOsOther)
        return 0;
    const BOOL value = cloak ? TRUE : FALSE;
    return SUCCEEDED(m_dwm.SetWindowAttribute(window, kCloakAttribute, &value, sizeof(value))) ? 1 : 0;
}

int CWindowCloaking::Reveal(HWND window, HBRUSH clientBrush, CloakedPaintProc paint, void* data) const
{
    RECT windowRect{};
    RECT client{};
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x - windowRect.left, origin.y - windowRect.top);
    OffsetRect(&windowRect, -windowRect.left, -windowRect.top);
    {
        CClientDC dc;
        dc.Attach(window, GetWindowDC(window));
        if (dc) {
            FillRectExcluding(dc, windowRect, GetSysColorBrush(COLOR_ACTIVECAPTION), &client, 1);
            if (paint != nullptr)
                paint(data, dc, client);
            else
                FillRect(dc, &client, clientBrush != nullptr ? clientBrush : GetSysColorBrush(COLOR_BTNFACE));
        }
    }
    return SetCloaked(window, false);
}

int CWindowCloaking::SetPlacement(HWND window, const WINDOWPLACEMENT& placement, HBRUSH clientBrush,
                                  CloakedPaintProc paint, void* data) const
{
    const bool cloaked = SetCloaked(window, true) != 0;
    SetWindowPlacement(window, &placement);
    if (cloaked)
        Reveal(window, clientBrush, paint, data);
    return 1;
}

int CWindowCloaking::Show(HWND window, int command, HBRUSH clientBrush, CloakedPaintProc paint,
                          void* data) const
{
    if (command == SW_HIDE || command == SW_MINIMIZE) {
        ShowWindow(window, command);
        return 1;
    }
    const bool cloaked = SetCloaked(window, true) != 0;
    ShowWindow(window, command);
    if (cloaked)
        Reveal(window, clientBrush, paint, data);
    return 1;
}

const CWindowCloaking& GetWindowCloaking()
{
    static const CWindowCloaking cloaking(GetDwmAPI(), GetProcessSystemInfo().GetOsVersion());
    return cloaking;
}

int SetWindowCloaked(HWND window, bool cloak)
{
    return GetWindowCloaking().SetCloaked(window, cloak);
}

int RevealCloakedWindow(HWND window, HBRUSH clientBrush, CloakedPaintProc paint, void* data)
{
    return GetWindowCloaking().Reveal(window, clientBrush, paint, data);
}

int SetWindowPlacementCloaked(HWND window, const WINDOWPLACEMENT& placement, HBRUSH clientBrush,
                              CloakedPaintProc paint, void* data)
{
    return GetWindowCloaking().SetPlacement(window, placement, clientBrush, paint, data);
}

int ShowWindowCloaked(HWND window, int command, HBRUSH clientBrush, CloakedPaintProc paint, void* data)
{
    return GetWindowCloaking().Show(window, command, clientBrush, paint, data);
}

int DrawWindow(HWND window)
{
    if (window == nullptr || !IsWindow(window))
        return 0;
    const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;
    return RedrawWindow(window, nullptr, nullptr, flags) ? 1 : 0;
}
