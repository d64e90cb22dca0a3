#include "base/core/Platform.h"

#include "image/metadata/ImageAttribute.h"

#include "base/core/KnownPtr.h"
#include "base/text/DateTime.h"
#include "image/metadata/AttributeInfo.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <new>

int CImageAttribute::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IAttribute))
        return 0;
    if (object != nullptr)
        *object = static_cast<IAttribute*>(this);
    return 1;
}

void CImageAttribute::Release()
{
    delete this;
}

const void* CImageAttribute::GetComparableValue(const IAttribute* other, uint32_t size) const
{
    if (other == nullptr || other->GetType() != m_type || other->GetValueSize() < size)
        return nullptr;
    return other->GetValue();
}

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
    CKnownPtr<CImageAttributeInteger> clone(new (std::nothrow) CImageAttributeInteger(GetId(), m_value));
    // A decimal text is never empty, so an empty one means its allocation
    // failed.
    if (clone && clone->m_text.IsEmpty())
        return nullptr;
    return clone.Detach();
}

CImageAttributeBoolean::CImageAttributeBoolean(int id, int32_t value) : CImageAttributeInteger(id, value) {}

CImageAttributeBoolean::CImageAttributeBoolean(const CImageAttributeBoolean& other)
    : CImageAttributeInteger(other)
{}

CImageAttributeBoolean::~CImageAttributeBoolean() = default;

const wchar_t* CImageAttributeBoolean::GetText()
{
    return GetInteger() != 0 ? L"Yes" : L"No";
}

CImageAttributeFormatedInteger::CImageAttributeFormatedInteger(int id, int32_t value)
    : CImageAttributeInteger(id, value)
{}

CImageAttributeFormatedInteger::CImageAttributeFormatedInteger(const CImageAttributeFormatedInteger& other)
    : CImageAttributeInteger(other)
{}

CImageAttributeFormatedInteger::~CImageAttributeFormatedInteger() = default;

const wchar_t* CImageAttributeFormatedInteger::GetText()
{
    const AttributeInfo* info = FindAttributeInfo(GetId());
    if (info == nullptr || info->kind != kAttributeKindFormatedInteger)
        return CImageAttributeInteger::GetText();

    int32_t value = GetInteger();
    if (value >= 0 && value < info->wordCount && info->words[value] != nullptr)
        return info->words[value];
    return GetTextBuffer().Format(info->format, static_cast<int>(value));
}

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
    CKnownPtr<CImageAttributeDouble> clone(new (std::nothrow) CImageAttributeDouble(GetId(), m_value));
    // The formatted text is never empty, so an empty one means its
    // allocation failed.
    if (clone && clone->m_text.IsEmpty())
        return nullptr;
    return clone.Detach();
}

CImageAttributeFormatedDouble::CImageAttributeFormatedDouble(int id, double value)
    : CImageAttributeDouble(id, value)
{}

CImageAttributeFormatedDouble::CImageAttributeFormatedDouble(const CImageAttributeFormatedDouble& other)
    : CImageAttributeDouble(other)
{}

CImageAttributeFormatedDouble::~CImageAttributeFormatedDouble() = default;

const wchar_t* CImageAttributeFormatedDouble::GetText()
{
    const AttributeInfo* info = FindAttributeInfo(GetId());
    if (info == nullptr || info->kind != kAttributeKindFormatedDouble)
        return CImageAttributeDouble::GetText();

    double value = GetDouble();
    if (GetId() == kAttributeSubjectDistance && value < 0)
        return L"Infinite";

    CString& text = GetTextBuffer();
    text.Format(info->format, value);
    if (GetId() == kAttributeExposureTime && value > 0 && value <= 0.5) {
        // Times of 0 or below have no reciprocal, and the reciprocal of a
        // tiny time (ShutterSpeedValue 100 makes one) would not fit the
        // integer it is shown as.
        double reciprocal = 1.0 / value + 0.5;
        if (reciprocal < 2147483648.0) {
            CString suffix;
            suffix.Format(L" (1/%d)", static_cast<int>(reciprocal));
            text += suffix;
        }
    }
    return text.GetText();
}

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
    CKnownPtr<CImageAttributeString> clone(new (std::nothrow) CImageAttributeString(*this));
    // The copy of the text is the only other allocation; a clone that lost
    // it would pass an empty text off as the value.
    if (clone && clone->m_text.GetLength() != m_text.GetLength())
        return nullptr;
    return clone.Detach();
}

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
    CKnownPtr<CImageAttributeDateTime> clone(new (std::nothrow) CImageAttributeDateTime(*this));
    if (clone && clone->m_text.GetLength() != m_text.GetLength())
        return nullptr;
    return clone.Detach();
}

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
    CKnownPtr<CImageAttributeBinary> clone(new (std::nothrow) CImageAttributeBinary(*this));
    if (clone && clone->m_bytes.GetSize() != m_bytes.GetSize())
        return nullptr;
    return clone.Detach();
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
