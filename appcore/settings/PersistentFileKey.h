#pragma once

#include "base/core/Platform.h"

#include "base/core/PersistentKey.h"

class CDataKey;
class CFileKeyManager;

// One key of the XML key store's tree behind IPersistentKey. It points into
// the store's tree without owning it; releasing the object leaves the tree
// alone. The store knows its open keys: when a key's part of the tree is
// deleted (by this object, another one or the store) or the store goes away,
// the object is told and answers 0 from then on instead of reaching freed
// memory. Used under the facade's lock like the store.
class CPersistentFileKey : public IPersistentKey
{
public:
    CPersistentFileKey(CFileKeyManager* manager, CDataKey* key);

    CDataKey* GetDataKey() const { return m_key; }
    // Called by the store when the key's part of the tree or the store itself
    // is gone.
    void Detach();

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
    ~CPersistentFileKey() override;

private:
    CFileKeyManager* m_manager;
    CDataKey* m_key;
};
