#include "base/core/Platform.h"

#include "window/platform/ThemeAPI.h"

#include "base/system/SystemModule.h"

CThemeAPI::CThemeAPI() : m_library(LoadSystemLibrary(L"uxtheme.dll"))
{
    HMODULE module = m_library.Get();
    FindProc(module, "OpenThemeData", m_table.openThemeData);
    FindProc(module, "CloseThemeData", m_table.closeThemeData);
    FindProc(module, "DrawThemeBackground", m_table.drawThemeBackground);
    FindProc(module, "DrawThemeText", m_table.drawThemeText);
    FindProc(module, "GetThemeBackgroundContentRect", m_table.getThemeBackgroundContentRect);
    FindProc(module, "GetThemeColor", m_table.getThemeColor);
    FindProc(module, "IsThemeActive", m_table.isThemeActive);
    FindProc(module, "IsAppThemed", m_table.isAppThemed);
    FindProc(module, "IsThemeBackgroundPartiallyTransparent", m_table.isThemeBackgroundPartiallyTransparent);
    FindProc(module, "DrawThemeParentBackground", m_table.drawThemeParentBackground);
}

HTHEME CThemeAPI::OpenThemeData(HWND window, const wchar_t* classList) const
{
    return m_table.openThemeData != nullptr ? m_table.openThemeData(window, classList) : nullptr;
}

HRESULT CThemeAPI::CloseThemeData(HTHEME theme) const
{
    return m_table.closeThemeData != nullptr ? m_table.closeThemeData(theme) : E_FAIL;
}

HRESULT CThemeAPI::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                       const RECT* clip) const
{
    return m_table.drawThemeBackground != nullptr
               ? m_table.drawThemeBackground(theme, dc, part, state, rect, clip)
               : E_FAIL;
}

HRESULT CThemeAPI::DrawThemeText(HTHEME theme, HDC dc, int part, int state, const CString& text, DWORD flags,
                                 DWORD flags2, const RECT* rect) const
{
    if (m_table.drawThemeText == nullptr)
        return E_FAIL;
    return m_table.drawThemeText(theme, dc, part, state, text.GetText(), static_cast<int>(text.GetLength()),
                                 flags, flags2, rect);
}

HRESULT CThemeAPI::GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state,
                                                 const RECT* bounds, RECT* content) const
{
    if (m_table.getThemeBackgroundContentRect == nullptr)
        return E_FAIL;
    return m_table.getThemeBackgroundContentRect(theme, dc, part, state, bounds, content);
}

HRESULT CThemeAPI::GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color) const
{
    return m_table.getThemeColor != nullptr ? m_table.getThemeColor(theme, part, state, property, color)
                                            : E_FAIL;
}

BOOL CThemeAPI::IsThemeActive() const
{
    return m_table.isThemeActive != nullptr ? m_table.isThemeActive() : FALSE;
}

BOOL CThemeAPI::IsAppThemed() const
{
    return m_table.isAppThemed != nullptr ? m_table.isAppThemed() : FALSE;
}

BOOL CThemeAPI::IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) const
{
    if (m_table.isThemeBackgroundPartiallyTransparent == nullptr)
        return FALSE;
    return m_table.isThemeBackgroundPartiallyTransparent(theme, part, state);
}

HRESULT CThemeAPI::DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) const
{
    return m_table.drawThemeParentBackground != nullptr ? m_table.drawThemeParentBackground(window, dc, rect)
                                                        : E_FAIL;
}
