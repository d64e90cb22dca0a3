#include "base/core/Platform.h"

#include "image/metadata/ImageAttributeString.h"

#include <new>

CImageAttributeString::CImageAttributeString(int id, const wchar_t* text)
    : CImageAttribute(id, kAttributeTypeString), m_text(text)
{}

CImageAttributeString::CImageAttributeString(const CImageAttributeString& other)
    : CImageAttribute(other), m_text(other.m_text)
{}

CImageAttributeString::~CImageAttributeString() = default;

const void* CImageAttributeString::GetValue() const
{
    return m_text.GetText();
}

uint32_t CImageAttributeString::GetValueSize() const
{
    return static_cast<uint32_t>((m_text.GetLength() + 1) * sizeof(wchar_t));
}

const wchar_t* CImageAttributeString::GetText()
{
    return m_text.GetText();
}

int CImageAttributeString::Compare(IAttribute* other) const
{
    auto otherText = static_cast<const wchar_t*>(GetComparableValue(other, sizeof(wchar_t)));
    if (otherText == nullptr)
        return -1;
    int order = lstrcmpW(m_text.GetText(), otherText);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

IAttribute* CImageAttributeString::Clone() const
{
    auto* clone = new (std::nothrow) CImageAttributeString(*this);
    // The copy of the text is the only other allocation; a clone that lost
    // it would pass an empty text off as the value.
    if (clone != nullptr && clone->m_text.GetLength() != m_text.GetLength()) {
        clone->Release();
        return nullptr;
    }
    return clone;
}
