#include "base/core/Platform.h"

#include "image/metadata/ImageAttributeBinary.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>

CImageAttributeBinary::CImageAttributeBinary(int id) : CImageAttribute(id, kAttributeTypeBinary) {}

CImageAttributeBinary::CImageAttributeBinary(const CImageAttributeBinary& other) : CImageAttribute(other)
{
    SetBytes(other.m_bytes.GetBuffer(), other.m_bytes.GetSize());
}

CImageAttributeBinary::~CImageAttributeBinary() = default;

const void* CImageAttributeBinary::GetValue() const
{
    return m_bytes.GetBuffer();
}

uint32_t CImageAttributeBinary::GetValueSize() const
{
    return m_bytes.GetSize();
}

const wchar_t* CImageAttributeBinary::GetText()
{
    return L"";
}

int CImageAttributeBinary::Compare(IAttribute* other) const
{
    if (other == nullptr || other->GetType() != GetType())
        return -1;
    const IAttribute* self = this;
    if (self == other)
        return 0;
    return std::less<const IAttribute*>()(other, self) ? 1 : -1;
}

IAttribute* CImageAttributeBinary::Clone() const
{
    auto* clone = new (std::nothrow) CImageAttributeBinary(*this);
    if (clone != nullptr && clone->m_bytes.GetSize() != m_bytes.GetSize()) {
        clone->Release();
        return nullptr;
    }
    return clone;
}

bool CImageAttributeBinary::SetBytes(const void* bytes, uint32_t size)
{
    if (size == 0) {
        m_bytes.SetSize(0);
        return true;
    }
    if (bytes == nullptr)
        return false;
    void* buffer = m_bytes.Reserve(size);
    if (buffer == nullptr)
        return false;
    memcpy(buffer, bytes, size);
    m_bytes.SetSize(size);
    return true;
}
