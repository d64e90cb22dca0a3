// The controller's memory budget: the levels and thumbnail window sized from
// the machine's memory and the settings, and the purges that keep the caches
// within them.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

#include "appcore/settings/AppContext.h"
#include "base/shell/SystemUtilities.h"
#include "browser/controller/ControllerMemory.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/interface/ImageInterfaces.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace controller_memory;

// --- cache checks and purges ---

uint64_t CImageController::GetFullImageMemory()
{
    uint64_t total = 0;
    for (int i = 0; i < m_imageCache.GetCount(); ++i) {
        CImageData* data = m_imageCache.GetAt(i);
        IImage* image = data != nullptr ? data->GetImage() : nullptr;
        if (image != nullptr)
            total += image->GetMemorySize();
    }
    return total;
}

bool CImageController::IsMemoryLevelPassed(int level)
{
    if (level < 0 || level > 3)
        return false;
    return GetFullImageMemory() > m_memoryLevels[level];
}

uint64_t CImageController::GetMemoryLevel(int level) const
{
    return level >= 0 && level <= 3 ? m_memoryLevels[level] : 0;
}

int CImageController::GetCachedImageCount(int level) const
{
    return level >= 0 && level <= 3 ? m_cachedCounts[level] : 0;
}

bool CImageController::CheckMemoryLevel()
{
    const uint64_t memory = GetFullImageMemory();
    for (int level = 3; level >= 1; --level) {
        if (memory > m_memoryLevels[level]) {
            m_fullBackward = -m_cachedCounts[level];
            m_fullForward = m_cachedCounts[level];
            return true;
        }
    }
    if (memory > m_memoryLevels[0])
        return true;
    m_fullBackward = -m_cachedCounts[0];
    m_fullForward = m_cachedCounts[0];
    return false;
}

void CImageController::CheckFullImageCache()
{
    if (CheckMemoryLevel() || m_imageCache.GetCount() > kMaxCachedImages)
        PurgeFullImages();
}

void CImageController::PurgeFullImages()
{
    if (m_purgingImages != 0)
        return;
    m_purgingImages = 1;
    const CFullImageWindow window = ComputeFullImageWindow(m_position.GetPosition(), GetCount());
    for (int i = m_imageCache.GetCount() - 1; i >= 0; --i) {
        // A drop may end a thumbnail job whose completion changes the caches.
        if (i >= m_imageCache.GetCount())
            continue;
        CImageData* data = m_imageCache.GetAt(i);
        if (data == nullptr)
            continue;
        const int index = data->GetIndex();
        CImageItem* item = GetItem(index);
        if (item == nullptr || !item->HasImage() || item->IsImageBusy() || item->IsModified() ||
            window.Contains(index))
            continue;
        // A source that takes its image back gets it first; the write-back
        // drops the entry when it is done.
        if (data->GetImage() != nullptr && item->IsWriteBackSource() && m_loader.SubmitWriteBack(i) >= 0)
            continue;
        m_loader.DropImageAt(i);
    }
    m_purgingImages = 0;
}

void CImageController::CheckThumbnailCache()
{
    if (m_thumbnailCache.GetCount() >= m_thumbForward - m_thumbBackward)
        PurgeThumbnails();
}

void CImageController::PurgeThumbnails()
{
    if (m_purgingThumbnails != 0)
        return;
    m_purgingThumbnails = 1;
    const int anchor = m_position.GetAnchor();
    // Farthest from the anchor first: the thumbnails a reader is least likely
    // to scroll back to go before the ones just behind the view.
    struct CCandidate
    {
        int distance;
        CImageData* data;
    };
    std::vector<CCandidate> candidates;
    for (int i = 0; i < m_thumbnailCache.GetCount(); ++i) {
        CImageData* data = m_thumbnailCache.GetAt(i);
        if (data == nullptr)
            continue;
        const int index = data->GetIndex();
        CImageItem* item = GetItem(index);
        if (item == nullptr || !item->HasThumbnail() || item->IsThumbnailBusy() || IsInThumbnailWindow(index))
            continue;
        const int64_t distance = std::abs(static_cast<int64_t>(index) - anchor);
        candidates.push_back({static_cast<int>(std::min<int64_t>(distance, INT32_MAX)), data});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CCandidate& a, const CCandidate& b) { return a.distance > b.distance; });
    for (const CCandidate& candidate : candidates) {
        // A drop tells the observers, and what they do may change the cache:
        // an entry no longer there is not read, and one whose item became
        // busy or came back into the window stays.
        if (m_thumbnailCache.Find(candidate.data) < 0)
            continue;
        const int index = candidate.data->GetIndex();
        CImageItem* item = GetItem(index);
        if (item == nullptr || !item->HasThumbnail() || item->IsThumbnailBusy() || IsInThumbnailWindow(index))
            continue;
        m_loader.DropThumbnailData(candidate.data);
    }
    m_purgingThumbnails = 0;
}

// --- memory budget ---

int CImageController::ReadSetting(const wchar_t* name, int value)
{
    CAppContext* settings = m_settings != nullptr ? m_settings : GetAppContext();
    if (settings != nullptr)
        settings->ReadInt(nullptr, name, &value);
    return value;
}

void CImageController::ApplyMemoryBudget()
{
    uint64_t totalVirtual = 0;
    const uint64_t physical = (m_memoryTotals != nullptr ? m_memoryTotals : &GetMemoryTotals)(&totalVirtual);
    const uint64_t memory = std::min(physical, totalVirtual);
    if (memory == 0)
        return;
    SetMemoryLevels(memory);
    SetThumbnailBudget(memory);
    if (ReadSetting(L"AggressiveLoad", 0) != 0)
        ApplyAggressiveLoad();
}

void CImageController::SetMemoryLevels(uint64_t memory)
{
    int normal = ReadSetting(L"NormalMemoryPercent", 20);
    const int maximum = std::clamp(ReadSetting(L"MaxMemoryPercent", 35), 5, 85);
    if (normal > maximum)
        normal = maximum;
    int step = (maximum - normal) / 3;
    if (step == 0)
        step = 1;
    // Signed: a negative stored percentage gives the floor, not a wrapped
    // huge level.
    const int64_t total = static_cast<int64_t>(std::min<uint64_t>(memory, INT64_MAX / 200));
    for (int level = 0; level < 4; ++level) {
        const int64_t bytes = total * (normal + level * step) / 100;
        m_memoryLevels[level] =
            std::max<uint64_t>(bytes > 0 ? static_cast<uint64_t>(bytes) : 0, kLevelFloors[level]);
    }
}

void CImageController::SetThumbnailBudget(uint64_t memory)
{
    const uint64_t share =
        std::max<uint64_t>(memory / 100 * 40 + memory % 100 * 40 / 100, kThumbnailBudgetFloor);
    const int ceiling = std::clamp(ReadSetting(L"ThumbnailMemoryMB", kThumbnailMemoryDefaultMiB),
                                   kThumbnailMemoryMinMiB, kThumbnailMemoryMaxMiB);
    const uint64_t bytes = std::min<uint64_t>(share, static_cast<uint64_t>(ceiling) * kMiB);
    // Capped so that the window's rescale stays within 32 bits.
    m_thumbnailBudget =
        static_cast<int>(std::min<uint64_t>(bytes / kThumbnailUnit, INT32_MAX / kThumbnailUnitPixels));
    RescaleThumbnailWindow();
}

void CImageController::ApplyAggressiveLoad()
{
    const int k = static_cast<int>(std::min<uint64_t>(m_memoryLevels[0] / kAggressiveImageSize, INT32_MAX));
    const int c = k > 0 ? (k - 1) / 2 : 0;
    if (c <= m_cachedCounts[0])
        return;
    const int spread = c - m_cachedCounts[3];
    const int e = spread / 3 + (spread < 3 ? 1 : 0);
    m_cachedCounts[0] = c;
    m_cachedCounts[1] = c - e;
    m_cachedCounts[2] = c - 2 * e;
}

void CImageController::SetThumbnailSize(int size)
{
    m_thumbnailSize = std::clamp(size, kMinThumbnailSize, kMaxThumbnailSize);
    RescaleThumbnailWindow();
}

void CImageController::RescaleThumbnailWindow()
{
    // The budget is what all thumbnails held may take: half of it on each
    // side of the anchor.
    const int64_t window = static_cast<int64_t>(m_thumbnailBudget) * kThumbnailUnitPixels /
                           (2 * static_cast<int64_t>(m_thumbnailSize) * m_thumbnailSize);
    m_thumbBackward = -static_cast<int>(window);
    m_thumbForward = static_cast<int>(window);
}
