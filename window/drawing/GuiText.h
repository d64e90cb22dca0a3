#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"

// The GUI font (the system's menu font) and text drawn and measured with a
// font. Window thread; the fonts made here belong to the caller's owner.

// The menu font, else the stock DEFAULT_GUI_FONT, else SYSTEM_FONT; shared,
// never deleted.
HFONT GetDefaultGuiFont();
HFONT GetStockGuiFont();
CGdiObject<HFONT> CreateBoldGuiFont();
CGdiObject<HFONT> CreateGuiFontWithHeight(int height);
// lfHeight * factor, truncated.
CGdiObject<HFONT> CreateScaledGuiFont(float factor);

// DrawTextW with the font and colour on a transparent background; font and
// text colour are put back afterwards, the background mode stays transparent.
int DrawTextWithFont(HDC dc, const CString& text, RECT& rect, COLORREF color, HFONT font, UINT format);
int DrawTextDefaultFont(HDC dc, const CString& text, RECT& rect, COLORREF color, UINT format);
// rect's right and bottom from the text's width and the font's line height
// (exchanged when vertical); 0 when no DC can be had.
int CalcTextRect(const CString& text, RECT& rect, HFONT font, UINT format, bool vertical = false);
// (0, 0) for empty text.
void GetTextExtentWithFont(SIZE& size, HDC dc, HFONT font, const CString& text);
void GetGuiTextExtent(SIZE& size, const CString& text);
// dc null: the screen.
int GetFontAveCharWidth(HDC dc, HFONT font);
int GetGuiFontAveCharWidth();
// tmHeight + tmExternalLeading; dc null: the screen.
int GetFontLineHeight(HDC dc, HFONT font);
int GetGuiFontLineHeightOn(HDC dc);
// The menu font's line height as the system information holds it.
int GetGuiFontLineHeight();
