#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "services/model/ExplorerInterfaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Runs processor services the way their callers do: on a frame container
// in memory made from pictures the test builds, and reads the frames back.
namespace processor_frames {

// A container of copies of the images, in order.
inline CKnownPtr<CImageDataMemory> MakeContainer(std::initializer_list<const CImage*> images)
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImageArray frames;
    for (const CImage* image : images) {
        auto* copy = new CImage();
        EXPECT_TRUE(copy->Copy(*image, true, true));
        frames.Add(copy);
    }
    CImageDataHelper helper(static_cast<Stream*>(data.Get()));
    EXPECT_EQ(helper.EncodeFrames(&frames, 0, 0, 0), 0);
    data->Seek(0, 0, nullptr);
    return data;
}

// Frame index of the container into image; false when it has no such frame.
inline bool ReadFrame(CImageDataMemory* data, int index, CImage& image)
{
    data->Seek(0, 0, nullptr);
    CImageArray frames;
    CImageDataHelper helper(static_cast<Stream*>(data));
    if (helper.DecodeFrames(&frames, 0) != 0 || index >= frames.GetSize())
        return false;
    return image.Copy(*frames.GetAt(index), true, true);
}

inline int CountFrames(CImageDataMemory* data)
{
    data->Seek(0, 0, nullptr);
    CImageArray frames;
    CImageDataHelper helper(static_cast<Stream*>(data));
    return helper.DecodeFrames(&frames, 0) == 0 ? frames.GetSize() : -1;
}

// The service applied to a one-frame container of source; the processed
// frame goes to result. The service's answer.
inline int ApplyThroughData(IProcessorService* service, const CImage& source, CImage& result)
{
    CKnownPtr<CImageDataMemory> data = MakeContainer({&source});
    const int answer = service->Apply(static_cast<IImageData*>(data.Get()));
    if (answer != 0) {
        EXPECT_TRUE(ReadFrame(data.Get(), 0, result));
    }
    return answer;
}

// Same size, depth and every pixel with alpha; the first difference named.
inline ::testing::AssertionResult SamePixels(const CImage& actual, const CImage& expected)
{
    if (actual.GetWidth() != expected.GetWidth() || actual.GetHeight() != expected.GetHeight() ||
        actual.GetBitCount() != expected.GetBitCount())
        return ::testing::AssertionFailure()
               << "size or depth " << actual.GetWidth() << "x" << actual.GetHeight() << "x"
               << actual.GetBitCount() << ", expected " << expected.GetWidth() << "x" << expected.GetHeight()
               << "x" << expected.GetBitCount();
    for (int row = 0; row < actual.GetHeight(); ++row) {
        for (int x = 0; x < actual.GetWidth(); ++x) {
            const uint32_t got = actual.GetPixelColor(x, row, true);
            const uint32_t want = expected.GetPixelColor(x, row, true);
            if (got != want)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << row << ") is " << std::hex
                                                     << got << ", expected " << want;
        }
    }
    return ::testing::AssertionSuccess();
}

// A service the processor makes, released by the pointer.
inline CKnownPtr<IProcessorService> NewService(IProcessor& processor)
{
    IProcessorService* service = nullptr;
    EXPECT_EQ(processor.CreateService(&service), 1);
    return CKnownPtr<IProcessorService>(service);
}

} // namespace processor_frames
