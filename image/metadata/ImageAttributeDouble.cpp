#include "base/core/Platform.h"

#include "image/metadata/ImageAttributeDouble.h"

#include <new>

CImageAttributeDouble::CImageAttributeDouble(int id, double value)
    : CImageAttribute(id, kAttributeTypeDouble), m_value(value)
{
    m_text.Format(L"%.*f", 4, value);
}

CImageAttributeDouble::CImageAttributeDouble(const CImageAttributeDouble& other)
    : CImageAttribute(other), m_value(other.m_value), m_text(other.m_text)
{}

CImageAttributeDouble::~CImageAttributeDouble() = default;

const void* CImageAttributeDouble::GetValue() const
{
    return &m_value;
}

uint32_t CImageAttributeDouble::GetValueSize() const
{
    return sizeof(m_value);
}

const wchar_t* CImageAttributeDouble::GetText()
{
    return m_text.GetText();
}

int CImageAttributeDouble::Compare(IAttribute* other) const
{
    auto otherValue = static_cast<const double*>(GetComparableValue(other, sizeof(double)));
    if (otherValue == nullptr)
        return -1;
    if (m_value < *otherValue)
        return -1;
    return m_value == *otherValue ? 0 : 1;
}

IAttribute* CImageAttributeDouble::Clone() const
{
    auto* clone = new (std::nothrow) CImageAttributeDouble(GetId(), m_value);
    // The formatted text is never empty, so an empty one means its
    // allocation failed.
    if (clone != nullptr && clone->m_text.IsEmpty()) {
        clone->Release();
        return nullptr;
    }
    return clone;
}
