#pragma once

#include "base/core/Platform.h"

#include "base/streams/SubStream.h"
#include "image/data/ImageData.h"

// A window of another image-data object: the enciphered bytes of an
// encrypted image file after its header, handed on as image data of their
// own. Position 0 is the window's first byte.
class CSubStreamImageData : public IImageData
{
public:
    CSubStreamImageData() = default;

    CSubStreamImageData(const CSubStreamImageData&) = delete;
    CSubStreamImageData& operator=(const CSubStreamImageData&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    // Releases the inner object too.
    void Release() override;

    // On success the inner object belongs to this one; on failure (a null
    // inner object, an offset it cannot be moved to, or an object that
    // already holds an inner one) it stays with the caller.
    //
    // From the inner object's current position to its end.
    bool Init(IImageData* inner);
    // From the inner object's current position, at most length bytes.
    bool Init(IImageData* inner, uint64_t length);
    // length bytes from offset; the inner object is moved there.
    bool Init(IImageData* inner, uint64_t offset, uint64_t length);
    // Hands the inner object back to the caller without releasing it, for a
    // caller that gives up after a failed set-up further on; this object then
    // reads and writes nothing, since the caller may delete the inner object.
    IImageData* Detach();

    uint32_t GetSize() override;
    uint32_t GetPosition() override;
    bool IsEOF() override;
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    bool ReadByte(uint8_t* value) override;
    bool WriteByte(uint8_t value) override;
    bool Flush() override;
    bool SetEndOfStream() override;
    // Closes the window and the inner object's stream; the inner object
    // itself stays owned until Release.
    bool Close() override;

protected:
    ~CSubStreamImageData() override;

private:
    // Takes the inner object once the window over it has been set up.
    bool Adopt(IImageData* inner, bool windowSet);

    IImageData* m_inner = nullptr;
    CSubStream m_stream;
};
