#pragma once

#include "base/core/Platform.h"

#include <cstddef>

// The memory of images' pixel blocks. Small blocks come from the heap. Large
// ones are mapped pages of their own, and a freed large block waits in a
// bounded idle pool for the next request of the same page count: a folder of
// thumbnails decodes the same few sizes over and over, so the next decode
// takes a block whose pages are already present instead of faulting fresh
// ones in, and thousands of long-lived thumbnails interleaved with per-file
// scratch blocks never fragment the heap (whose free-list walks then grow
// with every image kept). Apart from the pool, the last freed full-size
// picture's block waits for the next picture of about its size.
//
// Thread-safe. A block is freed with FreePixelBlock only.
void* AllocatePixelBlock(size_t bytes, bool zeroed);
void FreePixelBlock(void* block);

// What the idle pool holds now, in bytes; for tests.
size_t IdlePixelBlockBytes();
// Frees every idle block (the pool fills again as images come and go).
void TrimPixelBlocks();
