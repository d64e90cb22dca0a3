#include "base/core/Platform.h"

#include "appcore/settings/PersistentRegistryKey.h"

#include "base/core/KnownPtr.h"

#include <memory>
#include <new>

namespace {

// Registry names hold at most 255 characters for keys and 16383 for values;
// the store's own names stay below 260.
constexpr DWORD kNameCapacity = 260;

} // namespace

bool CPersistentRegistryKey::Open(HKEY parent, const wchar_t* path, int access, int create)
{
    const REGSAM rights = GetAccessRights(access);
    if (rights == 0 || parent == nullptr)
        return false;
    return m_key.Open(parent, path != nullptr ? path : L"", rights, create != 0);
}

REGSAM CPersistentRegistryKey::GetAccessRights(int access)
{
    switch (access) {
    case kKeyAccessRead:
        return KEY_READ;
    case kKeyAccessWrite:
        return KEY_WRITE;
    case kKeyAccessReadWrite:
        return KEY_ALL_ACCESS;
    default:
        return 0;
    }
}

int CPersistentRegistryKey::MapRegistryType(DWORD type)
{
    switch (type) {
    case REG_DWORD:
        return kKeyValueInt;
    case REG_SZ:
        return kKeyValueString;
    default:
        return kKeyValueBinary;
    }
}

bool CPersistentRegistryKey::QueryText(CRegistry& key, const wchar_t* name, CString& text)
{
    // The value may change size between the size query and the read.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        if (!key.QueryValue(name, nullptr, &size, nullptr) || size < sizeof(wchar_t))
            return false;
        const size_t units = size / sizeof(wchar_t) + size % sizeof(wchar_t);
        std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[units + 1]);
        if (buffer == nullptr)
            return false;
        DWORD read = size;
        if (!key.QueryValue(name, buffer.get(), &read, nullptr)) {
            if (key.GetLastError() == ERROR_MORE_DATA)
                continue;
            return false;
        }
        buffer[read / sizeof(wchar_t)] = L'\0';
        const size_t length = wcslen(buffer.get());
        text.Assign(buffer.get(), length);
        return text.GetLength() == length;
    }
    return false;
}

int CPersistentRegistryKey::QueryInterface(const GUID& iid, void** object)
{
    if (iid != IID_IKnown && iid != IID_IPersistentKey)
        return 0;
    if (object != nullptr)
        *object = static_cast<IPersistentKey*>(this);
    return 1;
}

void CPersistentRegistryKey::Release()
{
    delete this;
}

int CPersistentRegistryKey::ReadInt(const wchar_t* name, int* value)
{
    if (value == nullptr)
        return 0;
    DWORD data = 0;
    if (!m_key.QueryDword(name, &data))
        return 0;
    *value = static_cast<int>(data);
    return 1;
}

int CPersistentRegistryKey::ReadString(const wchar_t* name, IString* value)
{
    CString text;
    if (value == nullptr || !QueryText(m_key, name, text))
        return 0;
    return value->SetString(text) == 0 ? 1 : 0;
}

int CPersistentRegistryKey::WriteInt(const wchar_t* name, int value)
{
    return m_key.SetDword(name, static_cast<DWORD>(value)) ? 1 : 0;
}

int CPersistentRegistryKey::WriteString(const wchar_t* name, const wchar_t* value)
{
    if (value == nullptr)
        return 0;
    const size_t length = wcslen(value) + 1;
    if (length > MAXDWORD / sizeof(wchar_t))
        return 0;
    return m_key.SetString(name, value, static_cast<DWORD>(length)) ? 1 : 0;
}

int CPersistentRegistryKey::ReadDefaultString(IString* value)
{
    return ReadString(nullptr, value);
}

int CPersistentRegistryKey::WriteDefaultString(const wchar_t* value)
{
    return WriteString(nullptr, value);
}

int CPersistentRegistryKey::GetSubKeyCount()
{
    return m_key.GetSubKeyCount();
}

int CPersistentRegistryKey::GetSubKeyName(int index, IString* name)
{
    if (name == nullptr || index < 0)
        return 0;
    wchar_t buffer[kNameCapacity];
    DWORD length = kNameCapacity;
    if (!m_key.EnumKey(static_cast<DWORD>(index), buffer, &length))
        return 0;
    return name->SetString(buffer) == 0 ? 1 : 0;
}

int CPersistentRegistryKey::OpenSubKey(const wchar_t* path, int access, int create, IPersistentKey** key)
{
    if (path == nullptr || key == nullptr || !m_key.IsOpen())
        return 0;
    CKnownPtr<CPersistentRegistryKey> subKey(new CPersistentRegistryKey());
    if (!subKey->Open(m_key.GetKey(), path, access, create))
        return 0;
    *key = subKey.Detach();
    return 1;
}

int CPersistentRegistryKey::GetValueCount()
{
    return m_key.GetValueCount();
}

int CPersistentRegistryKey::GetValueInfo(const wchar_t* name, int* size, int* type)
{
    if (name == nullptr)
        return 0;
    DWORD bytes = 0;
    DWORD registryType = REG_NONE;
    if (!m_key.QueryValue(name, nullptr, &bytes, &registryType))
        return 0;
    if (size != nullptr)
        *size = static_cast<int>(bytes);
    if (type != nullptr)
        *type = MapRegistryType(registryType);
    return 1;
}

int CPersistentRegistryKey::GetValueEntry(int index, IString* name, int* size, int* type)
{
    if (name == nullptr || index < 0)
        return 0;
    wchar_t buffer[kNameCapacity];
    DWORD length = kNameCapacity;
    DWORD registryType = REG_NONE;
    DWORD bytes = 0;
    if (!m_key.EnumValue(static_cast<DWORD>(index), buffer, &length, &registryType, nullptr, &bytes))
        return 0;
    if (name->SetString(buffer) != 0)
        return 0;
    if (size != nullptr)
        *size = static_cast<int>(bytes);
    if (type != nullptr)
        *type = MapRegistryType(registryType);
    return 1;
}

int CPersistentRegistryKey::ReadValue(const wchar_t* name, void* buffer, int* size)
{
    if (name == nullptr || size == nullptr || *size < 0)
        return 0;
    DWORD bytes = static_cast<DWORD>(*size);
    if (!m_key.QueryValue(name, buffer, &bytes, nullptr)) {
        if (m_key.GetLastError() == ERROR_MORE_DATA)
            *size = static_cast<int>(bytes);
        return 0;
    }
    *size = static_cast<int>(bytes);
    return 1;
}

int CPersistentRegistryKey::ReadValueAt(int index, void* buffer, int* size)
{
    if (size == nullptr || *size < 0 || index < 0)
        return 0;
    wchar_t name[kNameCapacity];
    DWORD length = kNameCapacity;
    DWORD bytes = static_cast<DWORD>(*size);
    if (!m_key.EnumValue(static_cast<DWORD>(index), name, &length, nullptr, static_cast<BYTE*>(buffer),
                         &bytes))
        return 0;
    *size = static_cast<int>(bytes);
    return 1;
}

int CPersistentRegistryKey::WriteValue(const wchar_t* name, int type, const void* data, int size)
{
    if (name == nullptr || data == nullptr || size < 0)
        return 0;
    DWORD registryType;
    switch (type) {
    case kKeyValueInt:
        registryType = REG_DWORD;
        break;
    case kKeyValueString:
        registryType = REG_SZ;
        break;
    case kKeyValueBinary:
        registryType = REG_BINARY;
        break;
    default:
        return 0;
    }
    return m_key.SetValue(name, data, static_cast<DWORD>(size), registryType) ? 1 : 0;
}

int CPersistentRegistryKey::DeleteValue(const wchar_t* name)
{
    if (name == nullptr)
        return 0;
    return m_key.DeleteValue(name) ? 1 : 0;
}

int CPersistentRegistryKey::DeleteKey()
{
    return m_key.DeleteKey(true) ? 1 : 0;
}

int CPersistentRegistryKey::DeleteSubKeys()
{
    return m_key.DeleteSubKeys() ? 1 : 0;
}
