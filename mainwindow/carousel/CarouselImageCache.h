#pragma once

#include "base/core/Platform.h"

#include <map>
#include <memory>
#include <vector>

class CImage;

// The carousel's resampled thumbnails by item index: a small cache that
// forgets its oldest entry first, whatever its index. The three lists hold
// the same entries at all times. Window thread only.
class CCarouselImageCache
{
public:
    static constexpr int kCapacity = 21;

    CCarouselImageCache();
    ~CCarouselImageCache();

    CCarouselImageCache(const CCarouselImageCache&) = delete;
    CCarouselImageCache& operator=(const CCarouselImageCache&) = delete;

    // Lent; null for a negative index or none cached.
    const CImage* Find(int index) const;
    // Takes the image over. An entry of the same index goes first, and the
    // oldest when the cache is full. False (the image deleted) for a
    // negative index or no image.
    bool Add(int index, std::unique_ptr<CImage> image);
    // False when the index has no entry.
    bool Remove(int index);
    // Every entry at or above index; true when any went.
    bool RemoveFrom(int index);
    void Clear();
    int GetCount() const { return static_cast<int>(m_indexes.size()); }
    // Item indexes, oldest first.
    const std::vector<int>& GetIndexes() const { return m_indexes; }

private:
    void RemoveAt(size_t position);

    std::vector<std::unique_ptr<CImage>> m_images;
    std::vector<int> m_indexes;
    std::map<int, const CImage*> m_byIndex;
};
