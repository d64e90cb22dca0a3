#include "base/core/Platform.h"

// IActiveDesktop and its records are declared only after WinINet's header.
#include <wininet.h>

#include <shlobj.h>

#include "appcore/wallpaper/DesktopWallpaper.h"

#include "appcore/settings/AppContext.h"
#include "appcore/wallpaper/WallpaperReg.h"
#include "base/core/ComPtr.h"
#include "base/shell/ShellNamespace.h"
#include "base/system/Registry.h"

#include <cwchar>

namespace {

// {75048700-EF1F-11D0-9888-006097DEACF9} and {F490EB00-1240-11D1-9888-006097DEACF9}.
constexpr CLSID kActiveDesktopClass{
    0x75048700, 0xEF1F, 0x11D0, {0x98, 0x88, 0x00, 0x60, 0x97, 0xDE, 0xAC, 0xF9}};
constexpr IID kActiveDesktopInterface{
    0xF490EB00, 0x1240, 0x11D1, {0x98, 0x88, 0x00, 0x60, 0x97, 0xDE, 0xAC, 0xF9}};

constexpr const wchar_t* kDesktopKey = L"Control Panel\\Desktop";

HRESULT CreateShellActiveDesktop(IActiveDesktop** desktop)
{
    return ::CoCreateInstance(kActiveDesktopClass, nullptr, CLSCTX_INPROC_SERVER, kActiveDesktopInterface,
                              reinterpret_cast<void**>(desktop));
}

ActiveDesktopFactory g_factory = nullptr;
DesktopWallpaperHandler g_wallpaperHandler = nullptr;

bool ApplyThroughActiveDesktop(IActiveDesktop* desktop, const CString& path, int style)
{
    WALLPAPEROPT options{};
    options.dwSize = sizeof(options);
    options.dwStyle = style == kWallpaperCentered ? WPSTYLE_CENTER
                      : style == kWallpaperTiled  ? WPSTYLE_TILE
                                                  : WPSTYLE_STRETCH;
    if (FAILED(desktop->SetWallpaperOptions(&options, 0)))
        return false;
    // The object takes a text it may keep; a copy, never the caller's buffer.
    CString copy(path);
    if (FAILED(desktop->SetWallpaper(copy.GetText(), 0)))
        return false;
    return SUCCEEDED(desktop->ApplyChanges(AD_APPLY_SAVE | AD_APPLY_HTMLGEN | AD_APPLY_REFRESH));
}

bool ApplyThroughRegistry(const CString& path, int style)
{
    CRegistry key(HKEY_CURRENT_USER, kDesktopKey, KEY_ALL_ACCESS, false);
    if (!key.IsOpen())
        return false;
    const wchar_t* tile = style == kWallpaperTiled ? L"1" : L"0";
    const wchar_t* wallpaperStyle = (style == kWallpaperCentered || style == kWallpaperTiled) ? L"0" : L"2";
    if (!key.SetString(L"TileWallpaper", tile, 2) || !key.SetString(L"WallpaperStyle", wallpaperStyle, 2))
        return false;
    CString copy(path);
    return ::SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(copy.GetText()),
                                   SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) != FALSE;
}

bool ParseDecimal(const CString& text, int& value)
{
    if (text.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    const long parsed = std::wcstol(text.GetText(), &end, 10);
    if (end == text.GetText())
        return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

ActiveDesktopFactory SetActiveDesktopFactory(ActiveDesktopFactory factory)
{
    ActiveDesktopFactory previous = g_factory;
    g_factory = factory;
    return previous;
}

DesktopWallpaperHandler SetDesktopWallpaperHandler(DesktopWallpaperHandler handler)
{
    DesktopWallpaperHandler previous = g_wallpaperHandler;
    g_wallpaperHandler = handler;
    return previous;
}

bool ApplyDesktopWallpaper(const CString& path, int style)
{
    if (g_wallpaperHandler != nullptr)
        return g_wallpaperHandler(path, style);
    CComPtr<IActiveDesktop> desktop;
    if (SUCCEEDED((g_factory != nullptr ? g_factory : &CreateShellActiveDesktop)(desktop.Out())) && desktop) {
        // COMPONENTSOPT of 12 bytes: size and the two flags.
        COMPONENTSOPT options{};
        options.dwSize = sizeof(options);
        if (SUCCEEDED(desktop->GetDesktopItemOptions(&options, 0)) && options.fActiveDesktop)
            return ApplyThroughActiveDesktop(desktop.Get(), path, style);
    }
    desktop.Reset();
    return ApplyThroughRegistry(path, style);
}

bool SetDesktopWallpaper(const CString& path, int tile, int styleValue)
{
    const int style = tile != 0         ? kWallpaperTiled
                      : styleValue == 2 ? kWallpaperStretched
                                        : kWallpaperCentered;
    return ApplyDesktopWallpaper(path, style);
}

int ReadDesktopWallpaper(CWallpaperReg& wallpaper)
{
    CRegistry key(HKEY_CURRENT_USER, kDesktopKey, KEY_READ, false);
    if (!key.IsOpen())
        return 0;
    CString file, tileText, styleText;
    if (!key.QueryString(L"Wallpaper", file) || !key.QueryString(L"TileWallpaper", tileText) ||
        !key.QueryString(L"WallpaperStyle", styleText))
        return 0;
    int tile = 0, style = 0;
    ParseDecimal(tileText, tile);
    ParseDecimal(styleText, style);
    wallpaper.SetFile(file.GetText());
    wallpaper.SetTile(tile);
    wallpaper.SetStyle(style);
    return 1;
}

namespace {

// A file of the user's roaming application-data folder; 0 when the folder
// cannot be found.
int GetRoamingFilePath(const wchar_t* name, CString& path)
{
    CString folder;
    if (!GetSpecialFolderPath(CSIDL_APPDATA, folder) || folder.IsEmpty())
        return 0;
    const size_t length = folder.GetLength();
    if (folder[length - 1] != L'\\' && folder[length - 1] != L'/')
        folder += L'\\';
    folder += name;
    path = folder;
    return 1;
}

} // namespace

int GetOwnWallpaperPath(CString& path)
{
    return GetRoamingFilePath(L"Pixavon Wallpaper.bmp", path);
}

int GetWallpaperListFilePath(CString& path)
{
    return GetRoamingFilePath(L"PixavonWallpapers.lst", path);
}

int IsOwnWallpaperCurrent()
{
    CWallpaperReg current;
    CString own;
    if (!ReadDesktopWallpaper(current) || !GetOwnWallpaperPath(own))
        return 0;
    const CString& file = current.GetFile();
    return file.GetLength() == own.GetLength() &&
                   std::wmemcmp(file.GetText(), own.GetText(), own.GetLength()) == 0
               ? 1
               : 0;
}

// --- the settings facade's group of the wallpaper to restore ---

int CAppContext::LoadRestoreWallpaper(CWallpaperReg& wallpaper)
{
    CString file;
    ReadString(nullptr, L"RestoreWallpaperFile", file);
    int tile = 0;
    int style = 0;
    ReadInt(nullptr, L"RestoreTileWallpaper", &tile);
    ReadInt(nullptr, L"RestoreWallpaperStyle", &style);
    wallpaper.SetFile(file.GetText());
    wallpaper.SetTile(tile);
    wallpaper.SetStyle(style);
    return 1;
}

int CAppContext::SaveRestoreWallpaper(const CWallpaperReg& wallpaper)
{
    if (!WriteString(nullptr, L"RestoreWallpaperFile", wallpaper.GetFile().GetText()))
        return 0;
    if (!WriteInt(nullptr, L"RestoreTileWallpaper", wallpaper.GetTile()))
        return 0;
    if (!WriteInt(nullptr, L"RestoreWallpaperStyle", wallpaper.GetStyle()))
        return 0;
    return 1;
}

int CAppContext::SetWallpaperKeepingRestore(const CWallpaperReg& wallpaper, int style)
{
    if (!IsOwnWallpaperCurrent()) {
        CWallpaperReg current;
        if (ReadDesktopWallpaper(current))
            SaveRestoreWallpaper(current);
    }
    return ApplyDesktopWallpaper(wallpaper.GetFile(), style) ? 1 : 0;
}
