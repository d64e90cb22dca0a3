#pragma once

#include <cstdint>

// Shared by construction, whose first levels are in these units, and by the
// budget (ImageControllerMemory.cpp), which replaces them once it has read the
// machine's memory and the settings.
namespace controller_memory {

constexpr uint64_t kMiB = 1024ull * 1024ull;
// The least each memory level may be, whatever the percentages give.
constexpr uint64_t kLevelFloors[4] = {10 * kMiB, 20 * kMiB, 40 * kMiB, 60 * kMiB};
// One unit of the thumbnail budget: the most a 96 x 96 thumbnail's pixels
// take (32 bits, square). A photo's thumbnail, 24 bits and not square, takes
// about half, so the budget is a ceiling the cache stays well under.
constexpr int kThumbnailUnitPixels = 96 * 96;
constexpr uint64_t kThumbnailUnit = kThumbnailUnitPixels * 4;
constexpr uint64_t kThumbnailBudgetFloor = 16 * kMiB;
// "ThumbnailMemoryMB": what the decoded thumbnails may hold at most, whatever
// the machine's memory allows. Without a ceiling a large machine's 40 % kept
// every thumbnail of a 10,000-photo folder, over half a gigabyte.
constexpr int kThumbnailMemoryDefaultMiB = 256;
constexpr int kThumbnailMemoryMinMiB = 16;
constexpr int kThumbnailMemoryMaxMiB = 4096;
// The memory a full image of a photo takes, to size the aggressive counts.
constexpr uint64_t kAggressiveImageSize = 45 * kMiB;

} // namespace controller_memory
