#pragma once

// A stand-in for the shell's Active Desktop object, made through the
// wallpaper's factory seam, and a guard that puts the desktop's wallpaper
// values of the test prefix back as they were.
#include "base/core/Platform.h"

#include <wininet.h>

#include <shlobj.h>

#include "appcore/wallpaper/DesktopWallpaper.h"

#include <string>
#include <vector>

class CFakeActiveDesktop : public IActiveDesktop
{
public:
    static inline CFakeActiveDesktop* s_current = nullptr;
    static inline HRESULT s_createResult = S_OK;

    bool activeDesktop = true;
    HRESULT optionsResult = S_OK;
    HRESULT setOptionsResult = S_OK;
    HRESULT setWallpaperResult = S_OK;
    HRESULT applyResult = S_OK;
    std::vector<std::string> calls;
    DWORD styleSet = 0xFFFF;
    DWORD optionsSize = 0;
    DWORD componentsSize = 0;
    std::wstring wallpaper;
    DWORD applyFlags = 0;
    LONG references = 0;

    CFakeActiveDesktop() : m_previous(SetActiveDesktopFactory(&Create)) { s_current = this; }
    ~CFakeActiveDesktop()
    {
        SetActiveDesktopFactory(m_previous);
        s_current = nullptr;
        s_createResult = S_OK;
    }

    static HRESULT Create(IActiveDesktop** desktop)
    {
        if (FAILED(s_createResult)) {
            *desktop = nullptr;
            return s_createResult;
        }
        s_current->AddRef();
        *desktop = s_current;
        return S_OK;
    }

    STDMETHODIMP QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--references); }
    STDMETHODIMP ApplyChanges(DWORD flags) override
    {
        calls.push_back("apply");
        applyFlags = flags;
        return applyResult;
    }
    STDMETHODIMP GetWallpaper(PWSTR, UINT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetWallpaper(PCWSTR path, DWORD) override
    {
        calls.push_back("wallpaper");
        wallpaper = path != nullptr ? path : L"<null>";
        return setWallpaperResult;
    }
    STDMETHODIMP GetWallpaperOptions(LPWALLPAPEROPT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetWallpaperOptions(LPCWALLPAPEROPT options, DWORD) override
    {
        calls.push_back("options");
        optionsSize = options->dwSize;
        styleSet = options->dwStyle;
        return setOptionsResult;
    }
    STDMETHODIMP GetPattern(PWSTR, UINT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetPattern(PCWSTR, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItemOptions(LPCOMPONENTSOPT options, DWORD) override
    {
        calls.push_back("items");
        componentsSize = options->dwSize;
        if (FAILED(optionsResult))
            return optionsResult;
        options->fActiveDesktop = activeDesktop ? TRUE : FALSE;
        return S_OK;
    }
    STDMETHODIMP SetDesktopItemOptions(LPCCOMPONENTSOPT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP AddDesktopItem(LPCCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP AddDesktopItemWithUI(HWND, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP ModifyDesktopItem(LPCCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveDesktopItem(LPCCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItemCount(int*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItem(int, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItemByID(ULONG_PTR, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GenerateDesktopItemHtml(PCWSTR, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP AddUrl(HWND, PCWSTR, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItemBySource(PCWSTR, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }

private:
    ActiveDesktopFactory m_previous;
};

// Saves "Wallpaper", "TileWallpaper" and "WallpaperStyle" of
// HKEY_CURRENT_USER\Control Panel\Desktop (data and type, or their absence)
// and the wallpaper SystemParametersInfoW reports, and puts all back.
class CDesktopWallpaperGuard
{
public:
    CDesktopWallpaperGuard()
    {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
        for (Value& value : m_values) {
            DWORD size = sizeof(value.data);
            value.present = ::RegQueryValueExW(m_key, value.name, nullptr, &value.type, value.data, &size) ==
                            ERROR_SUCCESS;
            value.size = size;
        }
        ::SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, m_spi, 0);
    }
    ~CDesktopWallpaperGuard()
    {
        ::SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, m_spi, SPIF_UPDATEINIFILE);
        for (const Value& value : m_values) {
            if (value.present)
                ::RegSetValueExW(m_key, value.name, 0, value.type, value.data, value.size);
            else
                ::RegDeleteValueW(m_key, value.name);
        }
        ::RegCloseKey(m_key);
    }
    CDesktopWallpaperGuard(const CDesktopWallpaperGuard&) = delete;
    CDesktopWallpaperGuard& operator=(const CDesktopWallpaperGuard&) = delete;

    static std::wstring Read(const wchar_t* name)
    {
        wchar_t text[MAX_PATH * 2] = {};
        DWORD size = sizeof(text) - sizeof(wchar_t);
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return L"<no key>";
        const LONG result =
            ::RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
        ::RegCloseKey(key);
        return result == ERROR_SUCCESS ? std::wstring(text) : L"<missing>";
    }
    static void Write(const wchar_t* name, const wchar_t* text)
    {
        HKEY key = nullptr;
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        if (text == nullptr)
            ::RegDeleteValueW(key, name);
        else
            ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
    static std::wstring SystemWallpaper()
    {
        wchar_t path[MAX_PATH] = {};
        ::SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0);
        return path;
    }

private:
    static constexpr const wchar_t* kKey = L"Control Panel\\Desktop";
    struct Value
    {
        const wchar_t* name;
        bool present = false;
        DWORD type = REG_SZ;
        BYTE data[MAX_PATH * 4] = {};
        DWORD size = 0;
    };
    HKEY m_key = nullptr;
    Value m_values[3] = {{L"Wallpaper"}, {L"TileWallpaper"}, {L"WallpaperStyle"}};
    wchar_t m_spi[MAX_PATH] = {};
};
