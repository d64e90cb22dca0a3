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
