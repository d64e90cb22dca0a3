#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselImageCache.h"

#include "image/raster/Image.h"

#include <algorithm>

CCarouselImageCache::CCarouselImageCache() = default;

CCarouselImageCache::~CCarouselImageCache() = default;

const CImage* CCarouselImageCache::Find(int index) const
{
    if (index < 0)
        return nullptr;
    const auto found = m_byIndex.find(index);
    return found != m_byIndex.end() ? found->second : nullptr;
}

bool CCarouselImageCache::Add(int index, std::unique_ptr<CImage> image)
{
    if (index < 0 || image == nullptr)
        return false;
    Remove(index);
    if (m_indexes.size() >= static_cast<size_t>(kCapacity))
        RemoveAt(0);
    m_byIndex[index] = image.get();
    m_indexes.push_back(index);
    m_images.push_back(std::move(image));
    return true;
}

void CCarouselImageCache::RemoveAt(size_t position)
{
    m_byIndex.erase(m_indexes[position]);
    m_indexes.erase(m_indexes.begin() + static_cast<std::ptrdiff_t>(position));
    m_images.erase(m_images.begin() + static_cast<std::ptrdiff_t>(position));
}

bool CCarouselImageCache::Remove(int index)
{
    const auto found = std::find(m_indexes.begin(), m_indexes.end(), index);
    if (found == m_indexes.end())
        return false;
    RemoveAt(static_cast<size_t>(found - m_indexes.begin()));
    return true;
}

bool CCarouselImageCache::RemoveFrom(int index)
{
    bool removed = false;
    for (size_t i = m_indexes.size(); i-- > 0;) {
        if (m_indexes[i] >= index) {
            RemoveAt(i);
            removed = true;
        }
    }
    return removed;
}

void CCarouselImageCache::Clear()
{
    m_byIndex.clear();
    m_indexes.clear();
    m_images.clear();
}
