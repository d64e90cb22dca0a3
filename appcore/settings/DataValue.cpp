#include "base/core/Platform.h"

#include "appcore/settings/DataValue.h"

#include "base/core/PersistentKey.h"

#include <climits>
#include <cstring>

namespace {

// The common half of GetData: the size query and the room check.
bool CheckRoom(const void* buffer, int* size, int needed, int* result)
{
    if (size == nullptr) {
        *result = 0;
        return false;
    }
    if (buffer == nullptr || *size < needed) {
        *result = buffer == nullptr ? 1 : 0;
        *size = needed;
        return false;
    }
    *size = needed;
    return true;
}

} // namespace

std::unique_ptr<CDataValue> CDataValue::Create(int type, const CString& name)
{
    switch (type) {
    case kKeyValueInt:
        return std::make_unique<CDataIntegerValue>(name);
    case kKeyValueString:
        return std::make_unique<CDataStringValue>(name);
    case kKeyValueBinary:
        return std::make_unique<CDataBinaryValue>(name);
    default:
        return nullptr;
    }
}

int CDataIntegerValue::GetType() const
{
    return kKeyValueInt;
}

int CDataIntegerValue::GetSize() const
{
    return sizeof(m_value);
}

int CDataIntegerValue::GetData(void* buffer, int* size) const
{
    int result;
    if (!CheckRoom(buffer, size, GetSize(), &result))
        return result;
    memcpy(buffer, &m_value, sizeof(m_value));
    return 1;
}

int CDataIntegerValue::SetData(const void* data, int size)
{
    if (data == nullptr || size != sizeof(m_value))
        return 0;
    memcpy(&m_value, data, sizeof(m_value));
    return 1;
}

int CDataStringValue::GetType() const
{
    return kKeyValueString;
}

int CDataStringValue::GetSize() const
{
    const size_t bytes = (m_value.GetLength() + 1) * sizeof(wchar_t);
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
}

int CDataStringValue::GetData(void* buffer, int* size) const
{
    int result;
    if (!CheckRoom(buffer, size, GetSize(), &result))
        return result;
    memcpy(buffer, m_value.GetText(), static_cast<size_t>(*size));
    return 1;
}

int CDataStringValue::SetData(const void* data, int size)
{
    if (data == nullptr || size < 0)
        return 0;
    const wchar_t* text = static_cast<const wchar_t*>(data);
    const size_t units = wcsnlen(text, static_cast<size_t>(size) / sizeof(wchar_t));
    m_value.Assign(text, units);
    return m_value.GetLength() == units ? 1 : 0;
}

int CDataBinaryValue::GetType() const
{
    return kKeyValueBinary;
}

int CDataBinaryValue::GetSize() const
{
    return m_bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(m_bytes.size());
}

int CDataBinaryValue::GetData(void* buffer, int* size) const
{
    int result;
    if (!CheckRoom(buffer, size, GetSize(), &result))
        return result;
    if (!m_bytes.empty())
        memcpy(buffer, m_bytes.data(), m_bytes.size());
    return 1;
}

int CDataBinaryValue::SetData(const void* data, int size)
{
    if (data == nullptr || size < 0)
        return 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_bytes.assign(bytes, bytes + size);
    return 1;
}
