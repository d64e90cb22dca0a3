#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/KeyManager.h"
#include "base/system/Registry.h"

// The product's key below HKEY_CURRENT_USER.
inline constexpr const wchar_t kRegistryRootKey[] = L"Software\\Pixavon";

// The settings in the registry, below a root key of HKEY_CURRENT_USER (the
// product's key unless another is given, as tests do).
//
// During start-up the root stays open between calls; after CloseCachedRoot
// every operation opens and closes it. When the root cannot be opened every
// operation tries again and fails. Integers are read from values of exactly 4
// bytes whatever their registry type, the same rule as the keys'.
class CRegistryKeyManager : public CKeyManager
{
public:
    // rootPath: below HKEY_CURRENT_USER, without a trailing "\"; null for the
    // product's key. Opens or creates the root at once.
    explicit CRegistryKeyManager(const wchar_t* rootPath = nullptr);
    ~CRegistryKeyManager() override;

    // The root as a path below HKEY_CURRENT_USER with its trailing "\".
    const CString& GetRootPath() const { return m_rootPath; }
    bool HasCachedRoot() const { return m_root.IsOpen(); }

    int ReadInt(const wchar_t* section, const wchar_t* name, int* value) override;
    int WriteInt(const wchar_t* section, const wchar_t* name, int value) override;
    int ReadString(const wchar_t* section, const wchar_t* name, CString& value) override;
    int WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value) override;
    int OpenKey(const wchar_t* path, int access, int create, IPersistentKey** key) override;
    void CloseCachedRoot() override;
    // Every value already lives in the registry: the path is the root's.
    int ExportValueToRegistry(const CString& name, int restore, CString& path) override;
    int ImportValueFromRegistry(const CString& name, int restore) override;
    // Registry writes are immediate.
    int Commit() override;

private:
    // Opens or creates the root with read and write access.
    bool OpenRoot(CRegistry& root);
    // The key of a section: the cached root itself for the root section, else
    // a key opened into opened. Null when it cannot be had.
    CRegistry* OpenSection(const wchar_t* section, bool create, CRegistry& opened);

    CString m_rootKey;
    CString m_rootPath;
    CRegistry m_root;
};
