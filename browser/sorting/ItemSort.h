#pragma once

#include "base/core/Platform.h"

#include <vector>

class CImageItem;
class CRandom;

// Sort kinds of the item list; 0 and anything outside 1 to 9 keep the order.
enum : int
{
    kSortNone = 0,
    kSortRandom = 1,
    kSortName = 2,
    kSortFileSize = 3,
    kSortExtension = 4,
    kSortModifiedTime = 5,
    kSortPixelCount = 6,
    kSortUri = 7,
    kSortAttribute = 8,
    kSortCreationTime = 9,
};

// Sorts the items by the kind's key (kind 8: the metadata attribute's) in the
// order asked, folders before files whatever the order when folderFirst.
// Items whose keys compare equal keep their order. The sort is a merge sort
// that only ever compares and moves items inside the array, so an attribute
// whose comparison contradicts itself gives some order of the same items,
// never a lost, doubled or foreign one. Kind 1 and unknown kinds leave the
// order. False, the order kept, when memory for the merge runs out.
bool SortImageItems(std::vector<CImageItem*>& items, int kind, int attribute, bool ascending,
                    bool folderFirst);

// Moves every item to a random position: for each i from 0 to n (the last
// position), j = i + floor(r * (n - i + 1)) for r from 0 to 1, kept at most n,
// and the items at i and j swap. Every position, the last included, can move.
void ShuffleImageItems(std::vector<CImageItem*>& items, CRandom& random);
