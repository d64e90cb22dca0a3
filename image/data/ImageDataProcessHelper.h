#pragma once

#include "image/data/ImageDataHelper.h"

#include <cstdint>

// Runs a callback over every frame of the .vqd container on a data object's
// stream and writes the changed frames back in its place, as raw frames, in
// the same order.
//
// The new container is built whole in memory before the stream is touched.
// It is then written so that the stream holds a valid container at every
// moment: first a relocated copy of the new frames and directory behind the
// old container (a failure there cuts the stream back to the old container,
// byte for byte), then the new container over the old one from its start,
// and last the stream is cut behind it. A failure after the first step leaves
// the stream as a valid container of the new frames.
class CImageDataProcessHelper : public CImageDataHelper
{
public:
    explicit CImageDataProcessHelper(Stream* stream) : CImageDataHelper(stream) {}
    ~CImageDataProcessHelper() override = default;

    // The callback may change each image freely (size and depth included).
    // True only when every frame was processed and the whole result is in
    // the stream; false without stream, callback or frames, when cancelled,
    // on a negative answer or any failure.
    bool Process(ImageFrameCallback callback, void* argument, intptr_t value);
};
