#include "base/core/Platform.h"

#include "appcore/settings/DataKey.h"

#include <cwchar>

namespace {

bool NameEquals(const CString& name, const wchar_t* text, size_t length)
{
    return name.GetLength() == length && wmemcmp(name.GetText(), text, length) == 0;
}

} // namespace

CDataKey::~CDataKey() = default;

int CDataKey::GetDepth() const
{
    int depth = 0;
    for (const CDataKey* key = m_parent; key != nullptr; key = key->m_parent)
        ++depth;
    return depth;
}

bool CDataKey::Contains(const CDataKey* key) const
{
    for (; key != nullptr; key = key->m_parent) {
        if (key == this)
            return true;
    }
    return false;
}

CDataValue* CDataKey::GetValue(int index) const
{
    if (index < 0 || index >= GetValueCount())
        return nullptr;
    return m_values[static_cast<size_t>(index)].get();
}

CDataValue* CDataKey::FindValue(const wchar_t* name) const
{
    if (name == nullptr)
        name = L"";
    const size_t length = wcslen(name);
    for (const auto& value : m_values) {
        if (NameEquals(value->GetName(), name, length))
            return value.get();
    }
    return nullptr;
}

CDataValue* CDataKey::AppendValue(std::unique_ptr<CDataValue> value)
{
    if (!value)
        return nullptr;
    m_values.push_back(std::move(value));
    return m_values.back().get();
}

bool CDataKey::DeleteValue(const wchar_t* name)
{
    CDataValue* value = FindValue(name);
    if (value == nullptr)
        return false;
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        if (it->get() == value) {
            m_values.erase(it);
            return true;
        }
    }
    return false;
}

CDataKey* CDataKey::GetSubKey(int index) const
{
    if (index < 0 || index >= GetSubKeyCount())
        return nullptr;
    return m_subKeys[static_cast<size_t>(index)].get();
}

CDataKey* CDataKey::FindSubKey(const wchar_t* name, size_t length) const
{
    for (const auto& key : m_subKeys) {
        if (NameEquals(key->GetName(), name, length))
            return key.get();
    }
    return nullptr;
}

CDataKey* CDataKey::AppendSubKey(const CString& name)
{
    if (GetDepth() >= kMaxDepth)
        return nullptr;
    m_subKeys.push_back(std::make_unique<CDataKey>(this, name));
    return m_subKeys.back().get();
}

bool CDataKey::DeleteSubKey(const CDataKey* key)
{
    for (auto it = m_subKeys.begin(); it != m_subKeys.end(); ++it) {
        if (it->get() == key) {
            m_subKeys.erase(it);
            return true;
        }
    }
    return false;
}

void CDataKey::DeleteSubKeys()
{
    m_subKeys.clear();
}

void CDataKey::DeleteValues()
{
    m_values.clear();
}

CDataKey* CDataKey::ResolvePath(const wchar_t* path, bool create)
{
    CDataKey* key = this;
    if (path == nullptr)
        return key;
    const wchar_t* p = path;
    for (;;) {
        if (*p == L'\\')
            ++p;
        const wchar_t* start = p;
        while (*p != L'\0' && *p != L'\\')
            ++p;
        const size_t length = static_cast<size_t>(p - start);
        if (length == 0)
            return key;
        if (length > kMaxNameLength)
            return nullptr;
        CDataKey* next = key->FindSubKey(start, length);
        if (next == nullptr) {
            if (!create)
                return nullptr;
            next = key->AppendSubKey(CString(start, 0, length));
            if (next == nullptr)
                return nullptr;
        }
        key = next;
    }
}
