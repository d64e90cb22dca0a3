#pragma once

#include "base/core/Platform.h"

class CFilter;
class IPersistentKey;

// The "Filter" section below a parent key: the texts "Name", "Type",
// "SizeFrom" and "SizeTo" (kilobytes as decimal text), the integer
// "SizeType" and the texts "DateFrom" and "DateTo". The settings facade keeps
// the search filter this way at the store's root, favorites below each
// favorite's key. Called with the settings lock held (the parent key's).

// 0 when the parent is null or has no "Filter"; else fills the filter (a
// missing text reads as empty, a missing "SizeType" as 0), lets it validate
// itself with repair and answers 1.
int ReadFilter(IPersistentKey* parent, CFilter& filter);
// Opens or creates "Filter" and writes the values in the order above; 0 at
// the first failure, 1 when all are written.
int WriteFilter(IPersistentKey* parent, const CFilter& filter);
