#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/text/String.h"

#include <uxtheme.h>

// Visual-style drawing through UxTheme, bound at run time: systems without
// the library or an entry point get a fixed failure value (null, FALSE or
// E_FAIL) from every call, and the caller draws its classic face instead.
// Each owner that draws with visual styles holds one; it belongs to the
// owner's thread.
class CThemeAPI
{
public:
    struct Table
    {
        HTHEME(WINAPI* openThemeData)(HWND, LPCWSTR);
        HRESULT(WINAPI* closeThemeData)(HTHEME);
        HRESULT(WINAPI* drawThemeBackground)(HTHEME, HDC, int, int, const RECT*, const RECT*);
        HRESULT(WINAPI* drawThemeText)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*);
        HRESULT(WINAPI* getThemeBackgroundContentRect)(HTHEME, HDC, int, int, const RECT*, RECT*);
        HRESULT(WINAPI* getThemeColor)(HTHEME, int, int, int, COLORREF*);
        BOOL(WINAPI* isThemeActive)();
        BOOL(WINAPI* isAppThemed)();
        BOOL(WINAPI* isThemeBackgroundPartiallyTransparent)(HTHEME, int, int);
        HRESULT(WINAPI* drawThemeParentBackground)(HWND, HDC, const RECT*);
    };

    // Loads UxTheme from the system folder.
    CThemeAPI();
    // The given entry points and no library; an empty table is a system
    // without visual styles.
    explicit CThemeAPI(const Table& table) : m_table(table) {}
    virtual ~CThemeAPI() = default;
    CThemeAPI(const CThemeAPI&) = delete;
    CThemeAPI& operator=(const CThemeAPI&) = delete;

    bool IsLoaded() const { return m_library.Get() != nullptr; }
    const Table& GetTable() const { return m_table; }

    HTHEME OpenThemeData(HWND window, const wchar_t* classList) const;
    HRESULT CloseThemeData(HTHEME theme) const;
    HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                const RECT* clip) const;
    HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, const CString& text, DWORD flags,
                          DWORD flags2, const RECT* rect) const;
    HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                          RECT* content) const;
    HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* color) const;
    BOOL IsThemeActive() const;
    BOOL IsAppThemed() const;
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) const;
    HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) const;

private:
    CLibraryHandle m_library;
    Table m_table{};
};
