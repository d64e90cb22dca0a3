#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/core/PersistentKey.h"

// A settings store: the registry store or the XML key store. The facade owns
// exactly one and serialises every call to it; a store takes no lock itself.
//
// A section is a path of key names separated by "\" relative to the store's
// root; null or empty names the root. Operations answer 1 on success and 0 on
// failure. The slot order is fixed.
class CKeyManager
{
public:
    virtual ~CKeyManager() = default;

    // 1 and the integer when found; otherwise 0 and value stays as it was.
    virtual int ReadInt(const wchar_t* section, const wchar_t* name, int* value) = 0;
    // Creates missing keys of the section.
    virtual int WriteInt(const wchar_t* section, const wchar_t* name, int value) = 0;
    virtual int ReadString(const wchar_t* section, const wchar_t* name, CString& value) = 0;
    virtual int WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value) = 0;
    // A new key object that the caller owns and ends with Release.
    virtual int OpenKey(const wchar_t* path, int access, int create, IPersistentKey** key) = 0;
    // Closes a root handle that the store keeps open during start-up.
    virtual void CloseCachedRoot() = 0;
    // Makes the named binary value reachable under a registry path below
    // HKEY_CURRENT_USER (returned in path), for code that can only save or
    // restore its state through a registry key; ImportValueFromRegistry takes
    // it back. With restore set the stored value is placed there for reading;
    // without it the caller writes the value there for the store to take.
    virtual int ExportValueToRegistry(const CString& name, int restore, CString& path) = 0;
    virtual int ImportValueFromRegistry(const CString& name, int restore) = 0;
    // Writes pending changes.
    virtual int Commit() = 0;
    // Removes every setting of the store: opens the root for reading and
    // writing without creating it and deletes it.
    virtual int Clear();
};
