#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

// Icons and bitmaps for image lists, menus and tool bars: grey (disabled)
// copies, alpha turned into a mask for image lists that cannot draw alpha,
// premultiplied bitmaps for AlphaBlend and rescaled image strips.
//
// Image lists draw 32-bit images with alpha only with common controls above
// version 5 (IsImageListAlphaCapable); the functions that depend on it take
// the answer as an argument, and their one-argument forms ask the system.
// Bitmaps are read and written whole with GetBitmapBits and SetBitmapBits;
// masks are 1 bit per pixel, a set bit transparent. Grey is
// trunc(R * 0.299) + trunc(B * 0.114) + trunc(G * 0.587), so white gives 254.
// Functions answer 0 or null on failure and release what they made; icons and
// bitmaps they make belong to the caller.

bool IsImageListAlphaCapable();

// Shared icons from resources; never destroyed.
HICON LoadIconImage(HMODULE module, UINT id, int cx, int cy);
HICON LoadIconResource(HMODULE module, UINT id, int size);
HCURSOR LoadSystemHandCursor();

CIcon CopyIconHandle(HICON icon);
// The icon itself when alphaCapable (the caller must not destroy it then),
// else a new icon whose semi-transparent pixels went into the mask.
HICON ConvertIconForImageList(HICON icon, bool alphaCapable);
HICON ConvertIconForImageList(HICON icon);
// A grey copy; null for an icon without a colour bitmap.
CIcon CreateGrayIcon(HICON icon, bool alphaCapable);
CIcon CreateDisabledIcon(HICON icon);

// A 32-bit colour bitmap's pixels of alpha 1 to 254 become black and set in
// the mask; every alpha byte becomes 0. Other depths answer 1 unchanged; a
// mask that is not 1-bit or not of the colour bitmap's size answers 0.
int AlphaToMask(HBITMAP color, HBITMAP mask);
// 32-bit: pixels of alpha 1 to 254 become black, every alpha 0.
int ClearAlphaChannel(HBITMAP bitmap);
// 24- and 32-bit bitmaps only. Without keepAlpha a 32-bit bitmap loses its
// alpha (semi-transparent pixels black).
int GrayBitmap(HBITMAP bitmap, bool keepAlpha);
int GrayBitmapForImageList(HBITMAP bitmap, bool alphaCapable);
int GrayBitmapForImageList(HBITMAP bitmap);
int PrepareBitmapForImageList(HBITMAP bitmap, bool alphaCapable);
int PrepareBitmapForImageList(HBITMAP bitmap);

// A 32-bit bottom-up DIB section (dc null: the screen's).
int CreateDIBSection32(HDC dc, SIZE size, void** bits, CGdiObject<HBITMAP>& bitmap);
// The colour bitmap as premultiplied 32-bit bottom-up rows of size (bits per
// pixel of the colour bitmap tells whether it has alpha; otherwise the mask
// makes pixels transparent). output holds size.cx * size.cy pixels.
int GetPremultipliedBits(HDC dc, HBITMAP color, int bitsPerPixel, HBITMAP mask, void* output, SIZE size);
CGdiObject<HBITMAP> CreateAlphaBitmapFromIcon(HICON icon);
// A strip of square cells rescaled to cells of cx x cy, each cell on its own:
// the bitmap itself when it already has height cy, holds no whole cell or
// cannot be scaled, else a new one (the old deleted when deleteOld). 32-bit
// strips keep their alpha; one whose alpha bytes are all zero keeps its
// colours and stays without alpha.
HBITMAP ResizeImageStrip(HBITMAP bitmap, int cx, int cy, bool deleteOld);
// Centred in rect; an icon larger than rect starts at its top-left.
void DrawIconCentered(HDC dc, const RECT& rect, HICON icon, SIZE size);
