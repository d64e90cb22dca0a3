#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CImageItem;
class IImageSource;

// The facts of one item that the browser itself sorts and filters by, read
// from the item's source. The application's item accessors
// (app/items/ItemAccessors.h) publish them with the rest. Outputs are written
// only on success; a null item or an item without source answers "nothing".

// The source's file size; negative when unknown or without item or source.
int64_t GetItemFileSize(const CImageItem* item);
bool GetItemModifiedTime(const CImageItem* item, uint64_t& time);
// The creation time when the source has a non-zero one, else the
// modification time.
bool GetItemCreationTime(const CImageItem* item, uint64_t& time);
// Width times height (metadata allowed) in 64 bits; 0 when unknown.
uint64_t GetItemPixelCount(const CImageItem* item);
// The decrypted name when the source has one, else its name; null for a null
// source. Lent by the source.
const wchar_t* GetItemDisplayName(IImageSource* source);
