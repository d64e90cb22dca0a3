#pragma once

#include "base/core/Platform.h"

#include "base/system/Registry.h"
#include "base/core/PersistentKey.h"

// One open registry key behind IPersistentKey. The object owns its handle and
// closes it when released; deleting the stored key is DeleteKey's job alone.
//
// Integers are read from values of exactly 4 bytes whatever their registry
// type; texts from values of any type. Types are reported as REG_DWORD 0,
// REG_SZ 1 and everything else 2. One thread uses a key at a time.
class CPersistentRegistryKey : public IPersistentKey
{
public:
    CPersistentRegistryKey() = default;

    // Opens parent\path with the access of an access mode; false when the
    // mode is unknown or the system refuses.
    bool Open(HKEY parent, const wchar_t* path, int access, int create);
    bool IsOpen() const { return m_key.IsOpen(); }

    // The registry access rights of an access mode; 0 for an unknown one.
    static REGSAM GetAccessRights(int access);
    // The store's value type of a registry type.
    static int MapRegistryType(DWORD type);
    // The text of a value of any type up to its first zero. An empty text
    // (just its terminator) is a text; a value without data is not. Unlike
    // CRegistry::QueryString, which takes an empty text for a missing one:
    // the histories store empty texts on purpose.
    static bool QueryText(CRegistry& key, const wchar_t* name, CString& text);

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;

    int ReadInt(const wchar_t* name, int* value) override;
    int ReadString(const wchar_t* name, IString* value) override;
    int WriteInt(const wchar_t* name, int value) override;
    int WriteString(const wchar_t* name, const wchar_t* value) override;
    int ReadDefaultString(IString* value) override;
    int WriteDefaultString(const wchar_t* value) override;
    int GetSubKeyCount() override;
    int GetSubKeyName(int index, IString* name) override;
    int OpenSubKey(const wchar_t* path, int access, int create, IPersistentKey** key) override;
    int GetValueCount() override;
    int GetValueInfo(const wchar_t* name, int* size, int* type) override;
    int GetValueEntry(int index, IString* name, int* size, int* type) override;
    int ReadValue(const wchar_t* name, void* buffer, int* size) override;
    int ReadValueAt(int index, void* buffer, int* size) override;
    int WriteValue(const wchar_t* name, int type, const void* data, int size) override;
    int DeleteValue(const wchar_t* name) override;
    int DeleteKey() override;
    int DeleteSubKeys() override;

protected:
    ~CPersistentRegistryKey() override = default;

private:
    CRegistry m_key;
};
