#include "base/core/Platform.h"

#include "appcore/settings/PersistentFileKey.h"

#include "appcore/settings/DataKey.h"
#include "appcore/settings/FileKeyManager.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"

CPersistentFileKey::CPersistentFileKey(CFileKeyManager* manager, CDataKey* key)
    : m_manager(manager), m_key(key)
{
    if (m_manager != nullptr)
        m_manager->RegisterKey(this);
}

CPersistentFileKey::~CPersistentFileKey()
{
    if (m_manager != nullptr)
        m_manager->UnregisterKey(this);
}

void CPersistentFileKey::Detach()
{
    m_key = nullptr;
}

int CPersistentFileKey::QueryInterface(const GUID& iid, void** object)
{
    if (iid != IID_IKnown && iid != IID_IPersistentKey)
        return 0;
    if (object != nullptr)
        *object = static_cast<IPersistentKey*>(this);
    return 1;
}

void CPersistentFileKey::Release()
{
    delete this;
}

int CPersistentFileKey::ReadInt(const wchar_t* name, int* value)
{
    if (m_key == nullptr)
        return 0;
    return CFileKeyManager::ReadIntAt(m_key, name, value);
}

int CPersistentFileKey::ReadString(const wchar_t* name, IString* value)
{
    if (m_key == nullptr || value == nullptr)
        return 0;
    const CDataValue* found = m_key->FindValue(name);
    if (found == nullptr || found->GetType() != kKeyValueString)
        return 0;
    return value->SetString(static_cast<const CDataStringValue*>(found)->GetValue()) == 0 ? 1 : 0;
}

int CPersistentFileKey::WriteInt(const wchar_t* name, int value)
{
    if (m_key == nullptr)
        return 0;
    return CFileKeyManager::WriteIntAt(m_key, name, value);
}

int CPersistentFileKey::WriteString(const wchar_t* name, const wchar_t* value)
{
    if (m_key == nullptr)
        return 0;
    return CFileKeyManager::WriteStringAt(m_key, name, value);
}

int CPersistentFileKey::ReadDefaultString(IString* value)
{
    return ReadString(L"", value);
}

int CPersistentFileKey::WriteDefaultString(const wchar_t* value)
{
    return WriteString(L"", value);
}

int CPersistentFileKey::GetSubKeyCount()
{
    return m_key != nullptr ? m_key->GetSubKeyCount() : 0;
}

int CPersistentFileKey::GetSubKeyName(int index, IString* name)
{
    const CDataKey* subKey = m_key != nullptr ? m_key->GetSubKey(index) : nullptr;
    if (subKey == nullptr || name == nullptr)
        return 0;
    return name->SetString(subKey->GetName()) == 0 ? 1 : 0;
}

int CPersistentFileKey::OpenSubKey(const wchar_t* path, int access, int create, IPersistentKey** key)
{
    if (m_key == nullptr || path == nullptr || key == nullptr)
        return 0;
    CDataKey* found = m_key->ResolvePath(path, create != 0);
    if (found == nullptr)
        return 0;
    *key = new CPersistentFileKey(m_manager, found);
    return 1;
}

int CPersistentFileKey::GetValueCount()
{
    return m_key != nullptr ? m_key->GetValueCount() : 0;
}

int CPersistentFileKey::GetValueInfo(const wchar_t* name, int* size, int* type)
{
    if (m_key == nullptr || name == nullptr)
        return 0;
    const CDataValue* value = m_key->FindValue(name);
    if (value == nullptr)
        return 0;
    if (size != nullptr)
        *size = value->GetSize();
    if (type != nullptr)
        *type = value->GetType();
    return 1;
}

int CPersistentFileKey::GetValueEntry(int index, IString* name, int* size, int* type)
{
    const CDataValue* value = m_key != nullptr ? m_key->GetValue(index) : nullptr;
    if (value == nullptr || name == nullptr)
        return 0;
    if (name->SetString(value->GetName()) != 0)
        return 0;
    if (size != nullptr)
        *size = value->GetSize();
    if (type != nullptr)
        *type = value->GetType();
    return 1;
}

int CPersistentFileKey::ReadValue(const wchar_t* name, void* buffer, int* size)
{
    if (m_key == nullptr || name == nullptr)
        return 0;
    const CDataValue* value = m_key->FindValue(name);
    return value != nullptr ? value->GetData(buffer, size) : 0;
}

int CPersistentFileKey::ReadValueAt(int index, void* buffer, int* size)
{
    const CDataValue* value = m_key != nullptr ? m_key->GetValue(index) : nullptr;
    return value != nullptr ? value->GetData(buffer, size) : 0;
}

int CPersistentFileKey::WriteValue(const wchar_t* name, int type, const void* data, int size)
{
    if (m_key == nullptr || name == nullptr || data == nullptr)
        return 0;
    CDataValue* value = m_key->FindValue(name);
    if (value != nullptr)
        return value->GetType() == type ? value->SetData(data, size) : 0;
    std::unique_ptr<CDataValue> created = CDataValue::Create(type, CString(name));
    if (!created || !created->SetData(data, size))
        return 0;
    m_key->AppendValue(std::move(created));
    return 1;
}

int CPersistentFileKey::DeleteValue(const wchar_t* name)
{
    if (m_key == nullptr || name == nullptr)
        return 0;
    return m_key->DeleteValue(name) ? 1 : 0;
}

int CPersistentFileKey::DeleteKey()
{
    if (m_key == nullptr || m_key->GetParent() == nullptr)
        return 0;
    CDataKey* key = m_key;
    if (m_manager != nullptr)
        m_manager->DetachKeysIn(key);
    m_key = nullptr;
    return key->GetParent()->DeleteSubKey(key) ? 1 : 0;
}

int CPersistentFileKey::DeleteSubKeys()
{
    if (m_key == nullptr)
        return 0;
    if (m_manager != nullptr) {
        for (int i = 0; i < m_key->GetSubKeyCount(); ++i)
            m_manager->DetachKeysIn(m_key->GetSubKey(i));
    }
    m_key->DeleteSubKeys();
    return 1;
}
