#pragma once

#include <cstdint>

// Shared by construction, whose first levels are in these units, and by the
// budget (ImageControllerMemory.cpp), which replaces them once it has read the
// machine's memory and the settings.
namespace controller_memory {

constexpr uint64_t kMiB = 1024ull * 1024ull;
// The least each memory level may be, whatever the percentages give.
constexpr uint64_t kLevelFloors[4] = {10 * kMiB, 20 * kMiB, 40 * kMiB, 60 * kMiB};
// One unit of the thumbnail budget: a 96 x 96 thumbnail, counted generously.
constexpr uint64_t kThumbnailUnit = 512 * 1024;
constexpr uint64_t kThumbnailBudgetFloor = 16 * kMiB;
// The memory a full image of a photo takes, to size the aggressive counts.
constexpr uint64_t kAggressiveImageSize = 45 * kMiB;
constexpr int kThumbnailUnitPixels = 96 * 96;

} // namespace controller_memory
