#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

class CImage;

namespace paint {

// The paint editor's exchange of text and pictures with the clipboard. The
// owner window is the window that opens the clipboard. None of them keeps
// state; a clipboard that cannot be opened leaves everything unchanged.
// Window thread only.

// What a paste would take, in its priority: 8 (CF_DIB), 2 (CF_BITMAP) or 1
// (CF_TEXT); 0 for an empty clipboard, -1 when it holds only other formats.
int GetClipboardImageFormat();

// The clipboard's CF_UNICODETEXT; false (text untouched) when it is not
// offered, the clipboard cannot be opened or holds no data.
bool ReadClipboardText(HWND owner, CString& text);

// The clipboard's picture, CF_DIB before CF_BITMAP. A DIB is foreign data:
// before anything decodes it, its header (size, width and height of either
// sign, planes, bit count, compression, palette count) and the length of its
// table and pixel data are measured against the block's GlobalSize in
// overflow-checked arithmetic (MeasureClipboardDib), and anything else is
// refused; a 32-bit DIB keeps its fourth byte as alpha only
// with keepAlpha and when it is uncompressed. A bitmap is converted on the
// screen's device context, at 32 bits with keepAlpha and 24 otherwise. False
// (image untouched) when neither is offered, the clipboard cannot be opened
// or the data cannot be read.
bool ReadClipboardImage(HWND owner, CImage& image, bool keepAlpha);

// Puts image on the clipboard as CF_DIB (emptying it first). An image
// without transparency goes as its own DIB; a transparent one goes as a
// 32-bit DIB with its alpha when keepAlpha is set, else composed over
// background (0x00RRGGBB, blue in the low byte). False when the DIB cannot
// be made or the clipboard cannot be opened or take it.
bool CopySurfaceToClipboard(HWND owner, const CImage& image, bool keepAlpha, uint32_t background);

} // namespace paint
