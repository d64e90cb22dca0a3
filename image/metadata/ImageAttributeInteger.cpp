#include "base/core/Platform.h"

#include "image/metadata/ImageAttributeInteger.h"

#include <new>

CImageAttributeInteger::CImageAttributeInteger(int id, int32_t value)
    : CImageAttribute(id, kAttributeTypeInteger), m_value(value), m_text(static_cast<int>(value))
{}

CImageAttributeInteger::CImageAttributeInteger(const CImageAttributeInteger& other)
    : CImageAttribute(other), m_value(other.m_value), m_text(other.m_text)
{}

CImageAttributeInteger::~CImageAttributeInteger() = default;

const void* CImageAttributeInteger::GetValue() const
{
    return &m_value;
}

uint32_t CImageAttributeInteger::GetValueSize() const
{
    return sizeof(m_value);
}

const wchar_t* CImageAttributeInteger::GetText()
{
    return m_text.GetText();
}

int CImageAttributeInteger::Compare(IAttribute* other) const
{
    auto otherValue = static_cast<const int32_t*>(GetComparableValue(other, sizeof(int32_t)));
    if (otherValue == nullptr)
        return -1;
    return m_value < *otherValue ? -1 : (m_value > *otherValue ? 1 : 0);
}

IAttribute* CImageAttributeInteger::Clone() const
{
    auto* clone = new (std::nothrow) CImageAttributeInteger(GetId(), m_value);
    // A decimal text is never empty, so an empty one means its allocation
    // failed.
    if (clone != nullptr && clone->m_text.IsEmpty()) {
        clone->Release();
        return nullptr;
    }
    return clone;
}
