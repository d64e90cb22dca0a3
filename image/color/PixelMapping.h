#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Size.h"

#include <cstdint>

// Nearest-neighbour coordinate tables between a view size and an image size,
// per axis and in both directions. Each table has one entry per source
// coordinate plus one for the far edge, and is built on first use and kept
// until a size changes or Reset.
//
// Threads: one owner, no lock.
class CPixelMapping
{
public:
    CPixelMapping() = default;
    virtual ~CPixelMapping();
    CPixelMapping(const CPixelMapping&) = delete;
    CPixelMapping& operator=(const CPixelMapping&) = delete;

    // True when the size differed (the tables are then discarded).
    bool SetViewSize(SIZE size);
    bool SetImageSize(SIZE size);
    CSize GetViewSize() const { return CSize(m_viewSize); }
    CSize GetImageSize() const { return CSize(m_imageSize); }

    // Null when the source side is 0 or negative (and no earlier table
    // exists) or the table cannot be allocated.
    const int32_t* GetViewToImageX();
    const int32_t* GetViewToImageY();
    const int32_t* GetImageToViewX();
    const int32_t* GetImageToViewY();

    void Reset();

private:
    struct Table
    {
        int32_t* entries = nullptr;
        int32_t count = 0;
    };
    static const int32_t* Build(Table& table, int source, int target);
    static void Free(Table& table);

    SIZE m_viewSize{0, 0};
    SIZE m_imageSize{0, 0};
    Table m_viewToImageX;
    Table m_viewToImageY;
    Table m_imageToViewX;
    Table m_imageToViewY;
};
