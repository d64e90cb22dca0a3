#pragma once

#include "base/core/Platform.h"

#include "operations/selection/ItemSelection.h"
#include "operations/storage/StorageRoutines.h"

#include <vector>

class CImageController;

// The run a selection names over itemCount items: kind 1 from 0 over its
// positions (their indexes are the positions themselves), kind 2 the range's
// indexes cut to 0 .. itemCount - 1 (an open end, -1, reaches the first or
// last item), kind 0 every item. count is never below 0.
void ResolveSelectionRange(const CItemSelection& selection, int itemCount, int& count, int& first);
// The same; kind 1's positions are sorted ascending first.
void ResolveSortedSelection(CItemSelection& selection, int itemCount, int& count, int& first);

// The items a selection names, in order, taken on the main thread: every
// item (kind 0), the positions (kind 1) or the range (kind 2, open ends
// reaching the first and last item). Positions without an item are left out.
std::vector<CItemReference> TakeSelectionItems(CImageController* controller, const CItemSelection& selection);
