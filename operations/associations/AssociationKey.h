#pragma once

#include "base/core/Platform.h"

#include "base/system/Registry.h"
#include "base/text/String.h"

// What a test makes fail in the registry the association engine writes.
// Wine grants every right, so refusals have to be made up: each operation
// asks the hook first and, when it answers true, fails as a denied access
// would without reaching the registry.
class IRegistryFaults
{
public:
    enum Operation
    {
        kOpen,
        kCreate,
        kRead,
        kWrite,
        kDelete,
    };

    // keyPath: the key's full path ("HKCU\Software\Classes\..."); name: the
    // value or subkey the operation is about, null for the key itself or its
    // default value.
    virtual bool ShouldFail(Operation operation, const CString& keyPath, const wchar_t* name) = 0;

protected:
    ~IRegistryFaults() = default;
};

// One open registry key of the association engine: a CRegistry that knows
// its full path and consults the fault hook. Values are read only when they
// have the expected type; anything else reads as missing.
//
// One object is used by one thread at a time.
class CAssociationKey
{
public:
    CAssociationKey() = default;
    CAssociationKey(const CAssociationKey&) = delete;
    CAssociationKey& operator=(const CAssociationKey&) = delete;

    // A root (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT) and a
    // path below it; create makes missing keys.
    bool Open(HKEY root, const wchar_t* path, REGSAM access, bool create, IRegistryFaults* faults);
    bool OpenSub(const CAssociationKey& parent, const wchar_t* name, REGSAM access, bool create);
    void Close() { m_key.Close(); }
    bool IsOpen() const { return m_key.IsOpen(); }
    const CString& GetPath() const { return m_path; }

    // REG_SZ or REG_EXPAND_SZ only; name null is the default value.
    bool QueryString(const wchar_t* name, CString& text);
    // REG_DWORD of 4 bytes only.
    bool QueryDword(const wchar_t* name, DWORD& value);
    bool HasValue(const wchar_t* name);
    // REG_SZ with its terminator.
    bool SetString(const wchar_t* name, const wchar_t* text);
    bool SetDword(const wchar_t* name, DWORD value);
    // A missing value counts as deleted.
    bool DeleteValue(const wchar_t* name);

    bool HasSubKey(const wchar_t* name);
    // The truth, past the fault hook: whether the subkey is there at all
    // (a closed key has none).
    bool SubKeyExists(const wchar_t* name) const;
    // -1 when it cannot be read.
    int GetSubKeyCount();
    // Deletes the subkey with everything below; a missing one counts as
    // deleted.
    bool DeleteSubTree(const wchar_t* name);

    // Whether parent\path exists (opens for reading).
    static bool Exists(HKEY root, const wchar_t* path);

private:
    bool Fails(IRegistryFaults::Operation operation, const wchar_t* name) const;

    CRegistry m_key;
    CString m_path;
    IRegistryFaults* m_faults = nullptr;
};

// "HKCU", "HKLM", "HKCR" or "HKEY" for another root.
const wchar_t* GetRootName(HKEY root);
