#pragma once

#include "base/core/Platform.h"

// Per-window DPI scaling of pixel sizes; 96 DPI is 100 percent. Dialogs take
// their window's percentage once and scale with ScaleByPercent.

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);

// USER32's GetDpiForWindow, looked up once per process in the loaded module;
// null on systems without it. Any thread may look it up first: every thread
// finds the same answer.
GetDpiForWindowProc FindGetDpiForWindow();

// The window's DPI by the entry point given (null or an answer of 0: 96).
UINT GetWindowDpiWith(HWND window, GetDpiForWindowProc getDpiForWindow);
UINT GetWindowDpi(HWND window);
// DPI * 100 / 96 (120 DPI is 125).
UINT DpiToPercent(UINT dpi);
UINT GetWindowDpiPercent(HWND window);
int ScaleByPercent(UINT percent, int value);
int ScaleByWindowDpi(HWND window, int value);
void ScaleSizeDpi(UINT fromDpi, UINT toDpi, SIZE& size);
void ScaleSizeDpi(UINT fromDpi, UINT toDpi, POINT& point);
void ScaleRectDpi(UINT fromDpi, UINT toDpi, RECT& rect);
void ScaleSizeBetweenWindows(HWND from, HWND to, SIZE& size);
void ScaleRectBetweenWindows(HWND from, HWND to, RECT& rect);

// 5 for a screen of at least 3840 by 2160 pixels, 4 for 2560 by 1440, 2 for
// 1920 by 1080, 0 when narrower than 1280 or lower than 720, else 1.
int GetScreenResolutionClass(int width, int height);
int GetScreenResolutionClass();
// How large the program's tools should look: 0, 1 or 2 from the screen's
// resolution class and the DPI percentage; high resolutions need larger
// tools only once they are also scaled up.
int GetDisplaySizeClass(int resolutionClass, UINT dpiPercent);
int GetDisplaySizeClass(HWND window);
