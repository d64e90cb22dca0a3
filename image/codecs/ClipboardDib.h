#pragma once

#include "base/core/Platform.h"

#include <cstddef>
#include <cstdint>

class Stream;

// The packed DIB that other programs put on the clipboard (CF_DIB) is
// foreign data: its header, colour count and image size may claim more than
// the memory block holds. These functions measure it against the block
// before anything reads past the header, and turn an accepted one into a BMP
// file. Functions of any thread.

// The bytes a packed DIB of size bytes takes (header, masks, colour table
// and rows, as the bitmap file writer reads them), or a negative code: -25
// for a header that is short, of an unknown kind, lying about its sizes or
// claiming more than the block holds, -10 for a picture that would not fit a
// bitmap file.
int64_t MeasureClipboardDib(const void* dib, size_t size);

// Writes the clipboard block's DIB into out as a BMP file once
// MeasureClipboardDib accepted it against the block's size: 0, -1 for a null
// argument or a failed write, -2 when the block cannot be locked, or
// MeasureClipboardDib's code.
int WriteClipboardDib(Stream* out, HGLOBAL dib);
