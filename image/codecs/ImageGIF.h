#pragma once

#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/raster/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

class CImageArray;
class Stream;

// GIF reader ("GIF87a" and "GIF89a") and single-frame "GIF89a" writer.
//
// Every frame the reader delivers is already composed onto the logical
// screen: frame rectangles, transparency and the disposal of the frame before
// it are applied, so a caller gets full-screen pictures. Frames normally keep
// a palette (1, 4 or 8 bits); frames whose colours no longer fit one palette
// become 24-bit (32-bit with transparency) pictures.
//
// Files without a global colour table whose first frame is smaller than the
// screen in both directions are taken for "true-colour" GIFs: tiles, each
// with its own table, that together make one picture of more than 256
// colours. Their frames are painted onto one 24-bit canvas that is never
// cleared, and a plain Decode gives the finished picture (the last frame).
//
// State kept between calls: the delay, disposal and loop count, the delays
// list (appended to by each decode), the comment, the last graphic control
// bytes and the ICC profile. The LZW tables and the read-ahead buffer live
// in a workspace the object allocates at its first decode or encode and
// keeps; frames appended to a list never get one.
//
// Threads: one object serves one decode or encode on one thread. Another
// thread may set the cancel flag; the reader looks at it before each frame
// and each row.
class CImageGIF : public CImage
{
public:
    // Characters GetComment writes at most, terminator included: a comment is
    // at most 255 ANSI bytes, which never make more UTF-16 units.
    static constexpr int kCommentChars = 256;

    CImageGIF();
    ~CImageGIF() override;

    // DecodeFrames without a list: the frame whose index is in the frame-index
    // field (0 for a new object).
    int Decode(Stream* stream, uint32_t flags) override;

    // The stream's current position is the start of the file. Flag bit 0
    // reads the logical screen size into the declared size and stops; bit 1
    // keeps an ICC profile carried in an "ICCRGBG1" application extension
    // (GetProfileStream). With a list, every frame is appended to it as a new
    // CImageGIF (frame index = its position, frame count and declared size of
    // the file, delay and disposal of that frame) and this image receives the
    // last one; without, this image receives the requested frame.
    //
    // Answers 0, -3 (cancelled), -17 (no stream; a requested index outside the
    // frames the file declares), -20 (no memory) or -25: not a GIF, an empty
    // screen, a screen of more than 2^24 pixels in a file too small to paint
    // it, data cut short inside a frame, an LZW code size outside 2..9, an LZW
    // code the table does not hold yet, and also whenever the requested frame
    // (with a list: any frame) is never delivered, because the file ends, has
    // a broken extension or only frames outside its screen. LZW data that end
    // before the frame is full are no failure: the rows never reached are
    // index 0. A file that ends after some frames of a list were delivered
    // answers 0 with those. After a failure this image keeps the picture it
    // had; frames already appended stay in the list.
    int DecodeFrames(Stream* stream, uint32_t flags, CImageArray* frames);

    // Writes this image as one GIF89a frame with a graphic control extension
    // carrying GetDelay, GetDisposal and the transparent index. Images of more
    // than 8 bits are written as an 8-bit octree-quantized copy. The picture is
    // not changed; the graphic control bytes become those written. Answers 0,
    // or -1 for no stream, no pixels, a failed reduction or a short write.
    int Encode(Stream* stream);

    // Hundredths of a second: the last graphic control delay read, and the one
    // Encode writes.
    int GetDelay() const { return m_delay; }
    void SetDelay(int delay) { m_delay = delay; }
    // The delay of each frame, shortened: entry i is the delay of frame i, and
    // frames past the end keep the last entry's delay.
    const std::vector<int32_t>& GetDelays() const { return m_delays; }
    // From the "NETSCAPE" application extension; 0 when absent (endless).
    int GetLoopCount() const { return m_loopCount; }
    void SetLoopCount(int count) { m_loopCount = count; }
    // 0-7 as in the graphic control extension; Encode writes it.
    int GetDisposal() const { return m_disposal; }
    void SetDisposal(int disposal) { m_disposal = disposal; }

    // The first data block of the last comment extension, converted from the
    // ANSI code page. Writes at most capacity characters (terminator
    // included); nothing for a null buffer.
    void GetComment(wchar_t* buffer, int capacity = kCommentChars) const;
    // Stored in the ANSI code page, cut to 255 bytes on a character boundary.
    // Encode does not write it.
    void SetComment(const wchar_t* text);

    // The profile of the last decode made with flag bit 1, still owned by this
    // object; null when there was none.
    CMemoryStream* GetProfileStream() const { return m_profile.get(); }

private:
    struct Workspace;
    class Reader;
    class Writer;

    bool EnsureWorkspace();

    bool m_graphicControlRead = false;
    int32_t m_delay = 0;
    int32_t m_disposal = 0;
    int32_t m_loopCount = 0;
    std::vector<int32_t> m_delays;
    char m_comment[256] = {};
    // Packed flags, delay (little-endian), transparent index: the last
    // extension's, kept for frames that have none of their own.
    BYTE m_graphicControl[4] = {};
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<CMemoryStream> m_profile;
};
