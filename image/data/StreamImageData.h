#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageData.h"

#include <utility>

// An image-data object whose stream is one stream it holds: every Stream
// operation is that stream's. The file, the memory chain, the window and the
// deciphering view differ only in the stream and in how it is set up. Adds
// no table entries of its own, so the layout stays IImageData's.
template <class Inner> class CStreamImageData : public IImageData
{
public:
    CStreamImageData(const CStreamImageData&) = delete;
    CStreamImageData& operator=(const CStreamImageData&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IImageData))
            return 0;
        if (object != nullptr)
            *object = static_cast<IImageData*>(this);
        return 1;
    }
    void Release() override { delete this; }

    uint32_t GetSize() override { return m_stream.GetSize(); }
    uint32_t GetPosition() override { return m_stream.GetPosition(); }
    bool IsEOF() override { return m_stream.IsEOF(); }
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override
    {
        return m_stream.Seek(offset, origin, newPosition);
    }
    uint32_t Read(void* buffer, uint32_t count) override { return m_stream.Read(buffer, count); }
    uint32_t Write(const void* buffer, uint32_t count) override { return m_stream.Write(buffer, count); }
    bool ReadByte(uint8_t* value) override { return m_stream.ReadByte(value); }
    bool WriteByte(uint8_t value) override { return m_stream.WriteByte(value); }
    bool Flush() override { return m_stream.Flush(); }
    bool SetEndOfStream() override { return m_stream.SetEndOfStream(); }
    bool Close() override { return m_stream.Close(); }

protected:
    // The arguments go to the stream's constructor.
    template <class... Args> explicit CStreamImageData(Args&&... args) : m_stream(std::forward<Args>(args)...)
    {}
    ~CStreamImageData() override = default;

    Inner m_stream;
};

// A stream image-data object over another image-data object, which it owns
// once its stream is set up over it: Release releases the inner object too,
// and Close closes both streams.
template <class Inner> class CWrappingImageData : public CStreamImageData<Inner>
{
public:
    // Closes the stream and the inner object's stream; the inner object
    // itself stays owned until Release.
    bool Close() override
    {
        this->m_stream.Close();
        if (m_inner)
            static_cast<Stream*>(m_inner.Get())->Close();
        return true;
    }

    // Hands the inner object back to the caller without releasing it; this
    // object then reads and writes nothing, since the caller may delete the
    // inner object.
    IImageData* Detach()
    {
        this->m_stream.Close();
        return m_inner.Detach();
    }

protected:
    CWrappingImageData() = default;
    ~CWrappingImageData() override
    {
        // Unbind first, so that nothing refers to the inner object once it
        // is gone.
        this->m_stream.Close();
        m_inner.Reset();
    }

    // Before the stream is set up: a second inner object is refused, since
    // taking it would either leak the first or release an object the caller
    // still believes it owns.
    bool CanAdopt(IImageData* inner) const { return inner != nullptr && !m_inner; }
    // Takes the inner object once the stream over it has been set up.
    bool Adopt(IImageData* inner, bool streamSet)
    {
        if (!streamSet)
            return false;
        m_inner.Attach(inner);
        return true;
    }

    CKnownPtr<IImageData> m_inner;
};
