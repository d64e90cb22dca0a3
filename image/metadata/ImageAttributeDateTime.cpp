#include "base/core/Platform.h"

#include "image/metadata/ImageAttributeDateTime.h"

#include "base/text/DateTime.h"

#include <new>

CImageAttributeDateTime::CImageAttributeDateTime(int id, uint64_t time)
    : CImageAttribute(id, kAttributeTypeDateTime)
{
    m_time.dwLowDateTime = static_cast<DWORD>(time);
    m_time.dwHighDateTime = static_cast<DWORD>(time >> 32);
    m_text = FormatLocalFileTime(m_time);
}

CImageAttributeDateTime::CImageAttributeDateTime(const CImageAttributeDateTime& other)
    : CImageAttribute(other), m_time(other.m_time), m_text(other.m_text)
{}

CImageAttributeDateTime::~CImageAttributeDateTime() = default;

const void* CImageAttributeDateTime::GetValue() const
{
    return &m_time;
}

uint32_t CImageAttributeDateTime::GetValueSize() const
{
    return sizeof(m_time);
}

const wchar_t* CImageAttributeDateTime::GetText()
{
    return m_text.GetText();
}

int CImageAttributeDateTime::Compare(IAttribute* other) const
{
    auto otherTime = static_cast<const FILETIME*>(GetComparableValue(other, sizeof(FILETIME)));
    if (otherTime == nullptr)
        return -1;
    return ::CompareFileTime(&m_time, otherTime);
}

IAttribute* CImageAttributeDateTime::Clone() const
{
    auto* clone = new (std::nothrow) CImageAttributeDateTime(*this);
    if (clone != nullptr && clone->m_text.GetLength() != m_text.GetLength()) {
        clone->Release();
        return nullptr;
    }
    return clone;
}
