#include "base/core/Platform.h"

#include "appcore/settings/RegistryKeyManager.h"

#include "appcore/settings/PersistentRegistryKey.h"
#include "base/core/KnownPtr.h"

namespace {

bool IsEmpty(const wchar_t* text)
{
    return text == nullptr || *text == L'\0';
}

} // namespace

CRegistryKeyManager::CRegistryKeyManager(const wchar_t* rootPath)
    : m_rootKey(IsEmpty(rootPath) ? kRegistryRootKey : rootPath), m_rootPath(m_rootKey)
{
    m_rootPath += L"\\";
    OpenRoot(m_root);
}

CRegistryKeyManager::~CRegistryKeyManager() = default;

bool CRegistryKeyManager::OpenRoot(CRegistry& root)
{
    return root.Open(HKEY_CURRENT_USER, m_rootKey, KEY_READ | KEY_WRITE, true);
}

CRegistry* CRegistryKeyManager::OpenSection(const wchar_t* section, bool create, CRegistry& opened)
{
    if (IsEmpty(section)) {
        if (m_root.IsOpen())
            return &m_root;
        return OpenRoot(opened) ? &opened : nullptr;
    }
    CRegistry freshRoot;
    CRegistry* root = &m_root;
    if (!m_root.IsOpen()) {
        if (!OpenRoot(freshRoot))
            return nullptr;
        root = &freshRoot;
    }
    return opened.Open(root->GetKey(), section, KEY_READ | KEY_WRITE, create) ? &opened : nullptr;
}

int CRegistryKeyManager::ReadInt(const wchar_t* section, const wchar_t* name, int* value)
{
    if (value == nullptr)
        return 0;
    CRegistry opened;
    CRegistry* key = OpenSection(section, false, opened);
    DWORD data = 0;
    if (key == nullptr || !key->QueryDword(name, &data))
        return 0;
    *value = static_cast<int>(data);
    return 1;
}

int CRegistryKeyManager::WriteInt(const wchar_t* section, const wchar_t* name, int value)
{
    CRegistry opened;
    CRegistry* key = OpenSection(section, true, opened);
    return key != nullptr && key->SetDword(name, static_cast<DWORD>(value)) ? 1 : 0;
}

int CRegistryKeyManager::ReadString(const wchar_t* section, const wchar_t* name, CString& value)
{
    CRegistry opened;
    CRegistry* key = OpenSection(section, false, opened);
    if (key == nullptr)
        return 0;
    if (!CPersistentRegistryKey::QueryText(*key, name, value)) {
        value = L"";
        return 0;
    }
    return 1;
}

int CRegistryKeyManager::WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value)
{
    if (value == nullptr)
        return 0;
    const size_t length = wcslen(value) + 1;
    if (length > MAXDWORD / sizeof(wchar_t))
        return 0;
    CRegistry opened;
    CRegistry* key = OpenSection(section, true, opened);
    return key != nullptr && key->SetString(name, value, static_cast<DWORD>(length)) ? 1 : 0;
}

int CRegistryKeyManager::OpenKey(const wchar_t* path, int access, int create, IPersistentKey** key)
{
    if (key == nullptr)
        return 0;
    // The XML store reads "\\A" as "A"; the registry would refuse the
    // doubled separator.
    while (path != nullptr && *path == L'\\')
        ++path;
    CString fullPath(m_rootKey);
    if (!IsEmpty(path)) {
        fullPath += L"\\";
        fullPath += path;
    }
    CKnownPtr<CPersistentRegistryKey> opened(new CPersistentRegistryKey());
    if (!opened->Open(HKEY_CURRENT_USER, fullPath, access, create))
        return 0;
    *key = opened.Detach();
    return 1;
}

void CRegistryKeyManager::CloseCachedRoot()
{
    m_root.Close();
}

int CRegistryKeyManager::ExportValueToRegistry(const CString& name, int restore, CString& path)
{
    path = m_rootPath;
    return 1;
}

int CRegistryKeyManager::ImportValueFromRegistry(const CString& name, int restore)
{
    return 1;
}

int CRegistryKeyManager::Commit()
{
    return 1;
}
