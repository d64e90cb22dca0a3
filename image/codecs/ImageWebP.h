#pragma once

#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/raster/Image.h"

#include <cstdint>

class Stream;
struct WebPAnimDecoder;

// WebP reader and lossy writer over libwebp. Still files decode to 24-bit
// images, or 32-bit ones when the file has alpha; animated files decode to
// their first frame as libwebp composes it on the canvas, at 32 bits, with
// the frame count set from the file (CImageWebPAnimator gives the others).
//
// Threads: one object serves one decode or encode on one thread. Another
// thread may set the cancel flag; the decoder looks at it once the data are
// read, the encoder whenever libwebp reports progress.
class CImageWebP : public CImage
{
public:
    CImageWebP() = default;
    ~CImageWebP() override;

    // Takes the stream's position as the start of the file. Flag bit 0 reads
    // the header only (declared size). Answers 0, -3 (cancelled), -17 (no
    // stream), -20 (no memory) or -25. A failed decode leaves whatever image
    // was already created, with rows libwebp did not reach zero.
    int Decode(Stream* stream, uint32_t flags) override;

    // The first frame reduced by libwebp's scaled decoding to fit inside
    // boxWidth x boxHeight (never enlarged), composed on the canvas reduced
    // the same way, so neither the canvas nor the frame is ever held at its
    // declared size. Still files give 24 or 32 bits as Decode does, animated
    // ones 32. Answers 0, -3, -10 (a lossless frame, which libwebp decodes
    // whole before scaling, larger than a reduced decode may hold), -17 (no
    // stream or no box), -20 or -25.
    int DecodeReduced(Stream* stream, int boxWidth, int boxHeight);

    // Writes this image as a lossy WebP (quality 0 to 100), leaving it
    // unchanged; palette images go through a 24-bit copy (32-bit when they
    // have a transparent index, so that pixel is written with alpha 0).
    // Answers 0, -3 (cancelled) or -1 (no stream, no pixels, a quality
    // outside 0 to 100, a size WebP cannot hold, or a failed write).
    int Encode(Stream* stream, float quality) const;
};

// What libwebp reports about an animation. The background colour has blue in
// bits 0 to 7, then green, red and alpha; libwebp's own compositing does not
// use it (uncovered canvas is transparent black).
struct WebPAnimationInfo
{
    uint32_t canvasWidth;
    uint32_t canvasHeight;
    uint32_t loopCount; // 0 plays endlessly
    uint32_t backgroundColor;
    uint32_t frameCount;
};

// Plays an animated (or still) WebP frame by frame through libwebp's
// animation decoder; each frame is the whole canvas as composed so far.
//
// Threads: one owner at a time, no lock.
class CImageWebPAnimator
{
public:
    CImageWebPAnimator() = default;
    virtual ~CImageWebPAnimator();
    CImageWebPAnimator(const CImageWebPAnimator&) = delete;
    CImageWebPAnimator& operator=(const CImageWebPAnimator&) = delete;

    // Copies the rest of the stream, from its position, into the animator's
    // own buffer and opens over that. False for a null or empty stream, a
    // short read, or data libwebp refuses; no decoder is kept then.
    bool Open(Stream* stream);
    // Opens over the caller's bytes, which must outlive the decoder (until
    // the next open or the destructor). Refuses files without frames and
    // canvases of more pixels than the largest single WebP picture (16383 x
    // 16383; wider or taller is fine) before libwebp allocates anything of
    // the canvas size.
    bool OpenMemory(const uint8_t* bytes, uint32_t size);
    bool IsOpen() const { return m_decoder != nullptr; }
    // All zero while nothing is open.
    const WebPAnimationInfo& GetInfo() const { return m_info; }
    // The next composed canvas into target: an empty target is created at the
    // canvas size with 32 bits; one with pixels must already be exactly that.
    // timestamp (optional) receives the frame's end time in milliseconds from
    // the start of the animation. Answers 0; -17 (nothing open, no target);
    // -20 (the target cannot be created); -25 (a target of another size or
    // depth, which is left unchanged, a frame libwebp cannot decode, or no
    // frame left until Reset).
    int GetNextFrame(CImageWebP* target, int* timestamp);
    // Back to the first frame; false when nothing is open.
    bool Reset();

private:
    void CloseDecoder();
    bool OpenOver(const uint8_t* bytes, uint32_t size);

    WebPAnimDecoder* m_decoder = nullptr;
    WebPAnimationInfo m_info = {};
    // The bytes Open read, for as long as the decoder reads them.
    CMemoryStream m_data;
};
