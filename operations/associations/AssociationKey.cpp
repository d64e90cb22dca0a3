#include "base/core/Platform.h"

#include "operations/associations/AssociationKey.h"

namespace {

CString JoinPath(const CString& parent, const wchar_t* name)
{
    CString path = parent;
    if (name != nullptr && name[0] != 0) {
        path += L'\\';
        path += name;
    }
    return path;
}

} // namespace

const wchar_t* GetRootName(HKEY root)
{
    if (root == HKEY_CURRENT_USER)
        return L"HKCU";
    if (root == HKEY_LOCAL_MACHINE)
        return L"HKLM";
    if (root == HKEY_CLASSES_ROOT)
        return L"HKCR";
    return L"HKEY";
}

bool CAssociationKey::Fails(IRegistryFaults::Operation operation, const wchar_t* name) const
{
    return m_faults != nullptr && m_faults->ShouldFail(operation, m_path, name);
}

bool CAssociationKey::Open(HKEY root, const wchar_t* path, REGSAM access, bool create,
                           IRegistryFaults* faults)
{
    m_key.Close();
    m_faults = faults;
    m_path = JoinPath(GetRootName(root), path);
    if (m_faults != nullptr) {
        const bool exists = Exists(root, path);
        if (m_faults->ShouldFail(exists || !create ? IRegistryFaults::kOpen : IRegistryFaults::kCreate,
                                 m_path, nullptr))
            return false;
    }
    return m_key.Open(root, path, access, create);
}

bool CAssociationKey::OpenSub(const CAssociationKey& parent, const wchar_t* name, REGSAM access, bool create)
{
    m_key.Close();
    m_faults = parent.m_faults;
    m_path = JoinPath(parent.m_path, name);
    if (!parent.m_key.IsOpen())
        return false;
    if (m_faults != nullptr) {
        CRegistry probe(parent.m_key.GetKey(), name, KEY_READ);
        const bool exists = probe.IsOpen();
        if (m_faults->ShouldFail(exists || !create ? IRegistryFaults::kOpen : IRegistryFaults::kCreate,
                                 m_path, nullptr))
            return false;
    }
    return m_key.Open(parent.m_key.GetKey(), name, access, create);
}

bool CAssociationKey::QueryString(const wchar_t* name, CString& text)
{
    if (!m_key.IsOpen() || Fails(IRegistryFaults::kRead, name))
        return false;
    DWORD type = 0;
    DWORD size = 0;
    if (!m_key.QueryValue(name, nullptr, &size, &type))
        return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return false;
    if (size == 0) {
        // An empty REG_SZ without even its terminator is still an empty text.
        text = L"";
        return true;
    }
    return m_key.QueryString(name, text);
}

bool CAssociationKey::QueryDword(const wchar_t* name, DWORD& value)
{
    if (!m_key.IsOpen() || Fails(IRegistryFaults::kRead, name))
        return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    if (!m_key.QueryValue(name, &data, &size, &type) || type != REG_DWORD || size != sizeof(data))
        return false;
    value = data;
    return true;
}

bool CAssociationKey::HasValue(const wchar_t* name)
{
    if (!m_key.IsOpen() || Fails(IRegistryFaults::kRead, name))
        return false;
    DWORD size = 0;
    return m_key.QueryValue(name, nullptr, &size, nullptr);
}

bool CAssociationKey::SetString(const wchar_t* name, const wchar_t* text)
{
    if (!m_key.IsOpen() || Fails(IRegistryFaults::kWrite, name))
        return false;
    const wchar_t* value = text != nullptr ? text : L"";
    return m_key.SetString(name, value, static_cast<DWORD>(wcslen(value) + 1));
}

bool CAssociationKey::SetDword(const wchar_t* name, DWORD value)
{
    if (!m_key.IsOpen() || Fails(IRegistryFaults::kWrite, name))
        return false;
    return m_key.SetDword(name, value);
}

bool CAssociationKey::DeleteValue(const wchar_t* name)
{
    if (!m_key.IsOpen())
        return false;
    DWORD size = 0;
    if (!m_key.QueryValue(name, nullptr, &size, nullptr))
        return true;
    if (Fails(IRegistryFaults::kDelete, name))
        return false;
    return m_key.DeleteValue(name);
}

bool CAssociationKey::HasSubKey(const wchar_t* name)
{
    if (!m_key.IsOpen() || Fails(IRegistryFaults::kRead, name))
        return false;
    CRegistry probe(m_key.GetKey(), name, KEY_READ);
    return probe.IsOpen();
}

bool CAssociationKey::SubKeyExists(const wchar_t* name) const
{
    if (!m_key.IsOpen())
        return false;
    CRegistry probe(m_key.GetKey(), name, KEY_READ);
    return probe.IsOpen();
}

int CAssociationKey::GetSubKeyCount()
{
    if (!m_key.IsOpen() || Fails(IRegistryFaults::kRead, nullptr))
        return -1;
    return m_key.GetSubKeyCount();
}

bool CAssociationKey::DeleteSubTree(const wchar_t* name)
{
    if (!m_key.IsOpen() || name == nullptr || name[0] == 0)
        return false;
    CRegistry target(m_key.GetKey(), name, KEY_ALL_ACCESS);
    if (!target.IsOpen()) {
        // Missing is done; anything else (no access) is a failure.
        return target.GetLastError() == ERROR_FILE_NOT_FOUND &&
               !CRegistry(m_key.GetKey(), name, KEY_READ).IsOpen();
    }
    if (Fails(IRegistryFaults::kDelete, name))
        return false;
    return target.DeleteKey(true);
}

bool CAssociationKey::Exists(HKEY root, const wchar_t* path)
{
    CRegistry probe(root, path, KEY_READ);
    return probe.IsOpen();
}
