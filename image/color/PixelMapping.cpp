#include "base/core/Platform.h"

#include "image/color/PixelMapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

CPixelMapping::~CPixelMapping()
{
    Reset();
}

bool CPixelMapping::SetViewSize(SIZE size)
{
    if (size.cx == m_viewSize.cx && size.cy == m_viewSize.cy)
        return false;
    m_viewSize = size;
    Reset();
    return true;
}

bool CPixelMapping::SetImageSize(SIZE size)
{
    if (size.cx == m_imageSize.cx && size.cy == m_imageSize.cy)
        return false;
    m_imageSize = size;
    Reset();
    return true;
}

const int32_t* CPixelMapping::GetViewToImageX()
{
    return Build(m_viewToImageX, m_viewSize.cx, m_imageSize.cx);
}

const int32_t* CPixelMapping::GetViewToImageY()
{
    return Build(m_viewToImageY, m_viewSize.cy, m_imageSize.cy);
}

const int32_t* CPixelMapping::GetImageToViewX()
{
    return Build(m_imageToViewX, m_imageSize.cx, m_viewSize.cx);
}

const int32_t* CPixelMapping::GetImageToViewY()
{
    return Build(m_imageToViewY, m_imageSize.cy, m_viewSize.cy);
}

void CPixelMapping::Reset()
{
    Free(m_viewToImageX);
    Free(m_viewToImageY);
    Free(m_imageToViewX);
    Free(m_imageToViewY);
}

void CPixelMapping::Free(Table& table)
{
    std::free(table.entries);
    table.entries = nullptr;
    table.count = 0;
}

const int32_t* CPixelMapping::Build(Table& table, int source, int target)
{
    if (table.entries && static_cast<int64_t>(table.count) == static_cast<int64_t>(source) + 1)
        return table.entries;
    if (source <= 0 || source == INT32_MAX)
        return table.entries;
    Free(table);
    const size_t count = static_cast<size_t>(source) + 1;
    table.entries = static_cast<int32_t*>(std::malloc(count * sizeof(int32_t)));
    if (!table.entries)
        return nullptr;
    table.count = static_cast<int32_t>(count);
    for (size_t i = 0; i < count; ++i) {
        // 64-bit so large sizes cannot overflow the product.
        const int64_t mapped = static_cast<int64_t>(i) * target / source;
        table.entries[i] =
            static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(mapped, int64_t(target) - 1)));
    }
    return table.entries;
}
