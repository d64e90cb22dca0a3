#pragma once

#include "base/core/Platform.h"

#include "operations/selection/ItemSelection.h"
#include "operations/storage/StorageRoutines.h"

#include <vector>

class CImageController;

// The items a selection names, in order, taken on the main thread: every
// item (kind 0), the positions (kind 1) or the range (kind 2, open ends
// reaching the first and last item). Positions without an item are left out.
std::vector<CItemReference> TakeSelectionItems(CImageController* controller, const CItemSelection& selection);
