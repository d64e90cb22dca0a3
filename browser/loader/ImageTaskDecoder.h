#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CImageItem;
class CImageTask;
class IImage;
class IImageUpdate;

// How a load job turns its item into a decoded image: the item routines in
// the program, scripted fakes in tests. Pool thread; the task is the cancel
// target (its decode part goes to decoders, its data part to readers) and
// the update collects what the workers learn about the item.
class CImageTaskDecoder
{
public:
    // sizeLimit null: no limit.
    virtual int LoadFullImage(CImageTask* task, CImageItem* item, const SIZE* sizeLimit, uint32_t flags,
                              IImageUpdate* update, IImage** image) = 0;
    virtual int LoadThumbnailImage(CImageTask* task, CImageItem* item, const SIZE& size, IImageUpdate* update,
                                   IImage** image) = 0;

protected:
    ~CImageTaskDecoder() = default;
};
