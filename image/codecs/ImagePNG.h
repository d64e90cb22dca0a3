#pragma once

#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/raster/Image.h"

#include <atomic>
#include <cstdint>
#include <memory>

class Stream;

// PNG reader and writer over libpng. Reads give, by colour type: grey files
// 1-, 4- (from 2-bit) or 8-bit images with a grey palette, palette files 1-,
// 4- or 8-bit images with the file's palette, RGB files 24-bit images, and
// grey-with-alpha and RGBA files 32-bit images; 16-bit samples keep their
// high byte. A tRNS chunk becomes a transparent palette index where one entry
// can say it, else an alpha channel (32 bits).
//
// Threads: one object serves one decode or encode on one thread. Another
// thread may set the cancel flag; both directions look at it before each row
// of each pass.
class CImagePNG : public CImage
{
public:
    CImagePNG() = default;
    ~CImagePNG() override;

    // Flag bit 0 reads the header only (declared size and resolution); bit 1
    // keeps the file's ICC profile (GetIccProfile). Answers 0, -3
    // (cancelled), -17 (no stream), -20 (no memory) or -25. A file that
    // breaks off after rows of the current pass were read answers 0 with
    // those rows; the rows never reached are zero.
    int Decode(Stream* stream, uint32_t flags) override;

    // Write with this image's own cancel flag.
    int Encode(Stream* stream) const;
    // Writes this image as a PNG, leaving it unchanged (also when the write
    // fails). The image's interlace flag asks for Adam7. cancel may be null.
    // Answers 0, -3 (cancelled), -17 (no stream or no pixels), -20 (no
    // memory) or -1.
    int Write(Stream* stream, const std::atomic<bool>* cancel) const;

    // The profile of the last decode made with flag bit 1, still owned by this
    // object; none when the file had none.
    CMemoryStream* GetIccProfile() const { return m_iccProfile.get(); }
    void ReleaseIccProfile() { m_iccProfile.reset(); }

private:
    int WriteImpl(Stream* stream, const std::atomic<bool>* cancel, bool ownCancelFlag) const;

    std::unique_ptr<CMemoryStream> m_iccProfile;
};
