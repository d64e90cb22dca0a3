#pragma once

#include <atomic>
#include <cstdint>

class CFrameContainerReader;
class CImage;
class CImageArray;
class Stream;
struct VqdFrameHeader;

// Called for each frame by EnumerateFrames and CImageDataProcessHelper::Process
// with the frame's image and the caller's two values; a negative answer stops
// the loop with failure.
using ImageFrameCallback = int (*)(CImage* image, void* argument, intptr_t value);

// Turns the .vqd container on the Stream part of an IImageData into raster
// images and back. This class reads and writes raw frames (the DIB as CImage
// keeps it); CVQDImageDataHelper replaces DecodeFrame and EncodeFrame with
// the PNG and JPEG payloads. Each container operation starts at the stream's
// current position.
//
// Result codes: 0, -17 missing argument or stream, -25 invalid container or
// missing frame, -20 out of memory, -3 cancelled, -10 layers past the decoded
// size bound, -1 a write failed; a frame decoder's own code passes through
// unchanged.
//
// The stream is borrowed: the data object must outlive the helper. Threads:
// the helper runs on one thread; Cancel may be called from any other and is
// seen before the next frame.
class CImageDataHelper
{
public:
    explicit CImageDataHelper(Stream* stream);
    virtual ~CImageDataHelper();
    CImageDataHelper(const CImageDataHelper&) = delete;
    CImageDataHelper& operator=(const CImageDataHelper&) = delete;

    // One frame at the stream's position into image (flag bit 0: the header
    // only). 0 or a negative code.
    virtual int DecodeFrame(CImage* image, uint32_t flags);
    // One frame of image at the stream's position.
    virtual bool EncodeFrame(CImage* image);

    // Makes the frame loops stop before their next frame (-3). Answers 1.
    int Cancel();
    bool IsCancelled() const { return m_cancelled.load(std::memory_order_relaxed) != 0; }
    Stream* GetStream() const { return m_stream; }

    // Directory entries are outside data: any number of them may point at
    // one small frame that decodes large, so a few kilobytes could ask for
    // gigabytes of layers. Far above any layered picture worth opening.
    static constexpr uint64_t kDefaultDecodedSizeLimit = uint64_t(1) << 30;
    // Bytes of decoded pixels the frame loops keep at most (with the first
    // frame); tests set a small one.
    void SetDecodedSizeLimit(uint64_t limit) { m_decodedSizeLimit = limit; }
    uint64_t GetDecodedSizeLimit() const { return m_decodedSizeLimit; }

    // Every frame, appended to frames in order; a container without frames
    // answers -25. On failure the frames decoded before stay in the array.
    // The first frame is bounded by what CImage creates; with it, the layers
    // together stay within the decoded size limit: a frame whose header
    // claims more than is left (four bytes a pixel) is refused before it is
    // decoded, one that decodes to more afterwards, both with -10.
    int DecodeFrames(CImageArray* frames, uint32_t flags);
    // From frame firstFrame on: a reader that has no use for the first
    // frames (a layered picture's composite) does not pay for decoding them.
    int DecodeFramesFrom(CFrameContainerReader* reader, uint32_t flags, CImageArray* frames,
                         int firstFrame = 0);
    // Frame 0 into image.
    int DecodeImage(CImage* image, uint32_t flags);
    // Frame index read as a raw frame into image: 0 or -25 (-17 without one).
    int DecodeRawFrame(CImage* image, int index);
    // Reads each frame as a raw frame into a temporary image and hands it to
    // the callback. True after the last frame; false for a container
    // without frames, at the first failure or a negative answer.
    bool EnumerateFrames(ImageFrameCallback callback, void* argument, intptr_t value);
    // The 60 header bytes of frame 0, unpacked.
    bool ReadFirstFrameHeader(VqdFrameHeader* header);

    // A new container of one raw frame (whatever DecodeFrame/EncodeFrame
    // do), current index 0.
    bool EncodeImage(CImage* image);
    // A new container of every image in order through EncodeFrame: 0, -1
    // (no array, a null image, any failed write) or -3. An empty array gives
    // a valid container without frames.
    int EncodeFrames(CImageArray* frames, int currentIndex, int reserved1, int reserved2);
    // EncodeFrames, true for 0.
    bool EncodeLayers(CImageArray* frames, int currentIndex, int reserved1, int reserved2);

protected:
    Stream* m_stream;
    std::atomic<int32_t> m_cancelled{0};
    uint64_t m_decodedSizeLimit = kDefaultDecodedSizeLimit;
};
