#pragma once

#include "base/core/Platform.h"

// Icon and caption sizes, screen classes, unit conversions and colours
// derived from the system information. They keep no state.

// The system's icon size; 16 x 16 or 32 x 32 when it reports a zero side.
SIZE GetIconMetrics(bool small);
// 6 below a height of 24, else 12.
int GetCaptionPadding(int height);
int AddCaptionPadding(int height);
// Title bars of tool windows: the larger of the small icon height and the GUI
// font line height, padded.
int GetCaptionHeight();
// The larger of the height and the GUI font line height, padded.
int GetCaptionHeightFor(int height);
// The larger of the two heights, padded.
int GetCaptionHeightFor(int height, int other);
int GetTextCaptionHeight();
int GetSmallIconCaptionHeight();
int GetSmallIconCaptionPadding();

// Screen size classes: 0 below 1280 x 720, 1, 2 from 1920 x 1080, 4 from
// 2560 x 1440, 5 from 3840 x 2160 (there is no 3).
int GetScreenSizeClassFor(SIZE screen);
int GetScreenSizeClass();
// The interface's scale step (0 to 2) for a screen class and a DPI percentage.
int GetUiScaleStepFor(int sizeClass, UINT dpiPercent);
int GetUiScaleStep(HWND window);

// HIMETRIC (0.01 mm) and pixels through the DC's LOGPIXELS (dc null: the
// screen).
void PixelsToHimetric(HDC dc, SIZE& size);
void PixelsToHimetric(HDC dc, int& cx, int& cy);
int HimetricToPixels(HDC dc, int cx, int cy, SIZE& size);

// Page-setup margins in the locale's measurement (hundredths of a millimetre
// when metric, else thousandths of an inch) to and from millimetres.
bool IsMetricLocale(LCID locale = LOCALE_USER_DEFAULT);
void PageSetupToMillimetres(int& left, int& top, int& right, int& bottom, LCID locale = LOCALE_USER_DEFAULT);
void MillimetresToPageSetup(int& left, int& top, int& right, int& bottom, LCID locale = LOCALE_USER_DEFAULT);

// A readable text colour on the colour: its hue and saturation at lightness 0
// on light colours, lightness + 190 (at most 255) on dark ones.
COLORREF GetContrastColor(COLORREF color);
// The lightness moved by delta, held to 0..255.
COLORREF AdjustColorLightness(COLORREF color, int delta);
