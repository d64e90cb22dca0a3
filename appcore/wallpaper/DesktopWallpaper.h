#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CWallpaperReg;
struct IActiveDesktop;

// The Windows desktop wallpaper. A picture is applied through the shell's
// Active Desktop object when the desktop runs in Active Desktop mode, and
// otherwise through the "Control Panel\Desktop" values and
// SystemParametersInfoW. Main thread; COM initialised for the object.

enum WallpaperStyle : int
{
    kWallpaperCentered = 0,
    kWallpaperTiled = 1,
    kWallpaperStretched = 2, // also every other value
};

// Applies the picture with the style; true when it took effect.
bool ApplyDesktopWallpaper(const CString& path, int style);
// A registry pair (tile flag, "WallpaperStyle" number) as a style: tile 1,
// else 2 stays stretched, anything else (newer systems' fit and fill, 6 and
// 10, included) is centred; then ApplyDesktopWallpaper.
bool SetDesktopWallpaper(const CString& path, int tile, int styleValue);

// The desktop's wallpaper from HKEY_CURRENT_USER "Control Panel\Desktop":
// "Wallpaper", "TileWallpaper" and "WallpaperStyle" all present; 1 then,
// else 0 with the record untouched.
int ReadDesktopWallpaper(CWallpaperReg& wallpaper);
// "Pixavon Wallpaper.bmp" in the user's roaming application-data folder; 1
// when the path could be built.
int GetOwnWallpaperPath(CString& path);
// "PixavonWallpapers.lst", the wallpaper slider's list, in the same folder;
// 1 when the path could be built.
int GetWallpaperListFilePath(CString& path);
// 1 when the desktop's wallpaper is exactly (case included) the program's
// own file.
int IsOwnWallpaperCurrent();

// How the Active Desktop object is made: CoCreateInstance of the shell's
// class by default; tests install a fake. Null puts the default back;
// answers the previous factory.
using ActiveDesktopFactory = HRESULT (*)(IActiveDesktop** desktop);
ActiveDesktopFactory SetActiveDesktopFactory(ActiveDesktopFactory factory);

// Every change of the desktop's picture (ApplyDesktopWallpaper, and with it
// SetDesktopWallpaper and the settings' SetWallpaperKeepingRestore) goes
// through this handler, so a test can record the path and style instead of
// changing the desktop of the machine it runs on. The handler answers as
// ApplyDesktopWallpaper does. Null puts the real change back; answers the
// handler it replaced. Process-wide: swap it only while no other thread
// sets a wallpaper.
using DesktopWallpaperHandler = bool (*)(const CString& path, int style);
DesktopWallpaperHandler SetDesktopWallpaperHandler(DesktopWallpaperHandler handler);
