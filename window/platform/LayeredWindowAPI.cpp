#include "base/core/Platform.h"

#include "window/platform/LayeredWindowAPI.h"

#include "base/system/SystemModule.h"

void CLayeredWindowAPI::Load()
{
    m_module = FindSystemModule(L"user32.dll", m_loaded);
    FindProc(m_module, "SetLayeredWindowAttributes", m_function);
}

void CLayeredWindowAPI::Unload()
{
    m_loaded.Close();
    m_module = nullptr;
}

LONG CLayeredWindowAPI::SetLayered(HWND window, bool enable) const
{
    const LONG style = GetWindowLongW(window, GWL_EXSTYLE);
    SetWindowLongW(window, GWL_EXSTYLE, enable ? (style | WS_EX_LAYERED) : (style & ~WS_EX_LAYERED));
    return style;
}

BOOL CLayeredWindowAPI::SetLayeredAttributes(HWND window, COLORREF key, int alpha, DWORD flags) const
{
    if (m_function == nullptr)
        return FALSE;
    return m_function(window, key, static_cast<BYTE>(alpha), flags);
}

BYTE CLayeredWindowAPI::AlphaFromPercent(int percent)
{
    unsigned int value = static_cast<unsigned int>(percent);
    if (value > 100)
        value = 100;
    return static_cast<BYTE>(value * 255 / 100);
}

BOOL CLayeredWindowAPI::SetAlphaPercent(HWND window, int percent) const
{
    return SetLayeredAttributes(window, 0, AlphaFromPercent(percent), LWA_ALPHA);
}
