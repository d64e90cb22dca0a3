#pragma once

#include "base/streams/MemoryStream.h"
#include "image/metadata/ImageAttribute.h"

// Bytes with no display text (the histograms). The owner fills the stream by
// reserving room, writing the bytes and setting its size, or with SetBytes.
class CImageAttributeBinary : public CImageAttribute
{
public:
    // Starts with an empty stream.
    explicit CImageAttributeBinary(int id);
    // Copies the other attribute's bytes; when memory runs out the copy is
    // empty (Clone then answers null).
    CImageAttributeBinary(const CImageAttributeBinary& other);

    // The stream's buffer.
    const void* GetValue() const override;
    // The stream's size.
    uint32_t GetValueSize() const override;
    // Always the empty text.
    const wchar_t* GetText() override;
    // Compares the identities of the two objects, not their bytes: 0 for the
    // same object, 1 when this one lies at the higher address, else -1.
    int Compare(IAttribute* other) const override;
    IAttribute* Clone() const override;

    CMemoryStream& GetStream() { return m_bytes; }
    // Replaces the bytes by a copy of size bytes at bytes, which must not lie
    // in this attribute's own buffer (growing it would move them). False (the
    // bytes unchanged) when memory runs out or bytes is null with a non-zero
    // size.
    bool SetBytes(const void* bytes, uint32_t size);

protected:
    ~CImageAttributeBinary() override;

private:
    // mutable: the stream's size and buffer are read through operations that
    // are not const, although reading them changes nothing.
    mutable CMemoryStream m_bytes;
};
