#include "base/collections/Properties.h"

#include <cwchar>
#include <utility>

namespace {

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

} // namespace

CProperties::~CProperties() = default;

int CProperties::Find(const wchar_t* name) const
{
    name = OrEmpty(name);
    size_t length = std::wcslen(name);
    for (int i = 0; i < m_pairs.GetSize(); ++i) {
        const CString& pairName = m_pairs[i].GetName();
        if (pairName.GetLength() == length && std::wmemcmp(pairName.GetText(), name, length) == 0)
            return i;
    }
    return -1;
}

bool CProperties::GetValue(const wchar_t* name, CString& value) const
{
    int index = Find(name);
    if (index < 0)
        return false;
    value = m_pairs[index].GetValue();
    return true;
}

bool CProperties::SetValue(const wchar_t* name, const wchar_t* value)
{
    name = OrEmpty(name);
    value = OrEmpty(value);
    // Everything that can fail happens before the old pair goes, so running
    // out of memory never loses the previous value.
    CNameValuePair pair{CString(name), CString(value)};
    if (pair.GetName().GetLength() != std::wcslen(name) || pair.GetValue().GetLength() != std::wcslen(value))
        return false;
    if (!m_pairs.Reserve(m_pairs.GetSize() + 1))
        return false;
    m_pairs.RemoveAt(Find(name));
    return m_pairs.Add(std::move(pair));
}

bool CProperties::Remove(const wchar_t* name)
{
    return m_pairs.RemoveAt(Find(name));
}
