#include "base/collections/Properties.h"

#include <cwchar>
#include <new>
#include <utility>

namespace {

const wchar_t* OrEmpty(const wchar_t* text)
{
    return text != nullptr ? text : L"";
}

} // namespace

CProperties::CProperties(const CProperties& other) : m_pairs(other.m_pairs)
{
    UpdateIndex();
}

CProperties& CProperties::operator=(const CProperties& other)
{
    if (this != &other) {
        m_pairs = other.m_pairs;
        m_index.reset();
        UpdateIndex();
    }
    return *this;
}

CProperties::~CProperties() = default;

void CProperties::RemoveAll() noexcept
{
    m_pairs.RemoveAll();
    m_index.reset();
}

int CProperties::Find(const wchar_t* name) const
{
    name = OrEmpty(name);
    size_t length = std::wcslen(name);
    if (m_index) {
        // The index holds whole names; one cut short by a failed copy could
        // not match, so such a name is looked for the slow way.
        const CString key(name);
        if (key.GetLength() == length) {
            int index = -1;
            return m_index->Lookup(key, index) ? index : -1;
        }
    }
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
    RemovePairAt(Find(name));
    if (!m_pairs.Add(std::move(pair)))
        return false;
    if (m_index && !m_index->SetAt(m_pairs[m_pairs.GetSize() - 1].GetName(), m_pairs.GetSize() - 1))
        m_index.reset();
    UpdateIndex();
    return true;
}

bool CProperties::Remove(const wchar_t* name)
{
    return RemovePairAt(Find(name));
}

bool CProperties::RemovePairAt(int index)
{
    if (index < 0 || index >= m_pairs.GetSize())
        return false;
    if (m_index)
        m_index->RemoveKey(m_pairs[index].GetName());
    if (!m_pairs.RemoveAt(index))
        return false;
    if (m_index) {
        for (int i = index; i < m_pairs.GetSize(); ++i) {
            if (CIndex::CNode* node = m_index->FindNode(m_pairs[i].GetName()))
                node->value = i;
        }
    }
    return true;
}

void CProperties::UpdateIndex()
{
    if (m_index || m_pairs.GetSize() < kIndexedCount)
        return;
    std::unique_ptr<CIndex> index(new (std::nothrow) CIndex());
    if (!index)
        return;
    for (int i = 0; i < m_pairs.GetSize(); ++i) {
        if (!index->SetAt(m_pairs[i].GetName(), i))
            return;
    }
    m_index = std::move(index);
}
