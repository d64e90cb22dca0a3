#pragma once

#include "base/core/Known.h"
#include "base/text/StringImpl.h"

// The settings as services and plug-in libraries see them. Both interfaces
// cross module boundaries, so their slot orders are fixed.

// {01049013-E6C0-44AC-BCD1-F8153C143DA2}
inline constexpr GUID IID_IPersistentKey = {
    0x01049013, 0xE6C0, 0x44AC, {0xBC, 0xD1, 0xF8, 0x15, 0x3C, 0x14, 0x3D, 0xA2}};

// {10C800CD-5A15-4AC1-8175-7883A861888B}
inline constexpr GUID IID_IPersistentKeyService = {
    0x10C800CD, 0x5A15, 0x4AC1, {0x81, 0x75, 0x78, 0x83, 0xA8, 0x61, 0x88, 0x8B}};

// Value types as the stores number them.
enum : int
{
    kKeyValueInt = 0,
    kKeyValueString = 1,
    kKeyValueBinary = 2,
};

// Access modes of an open key.
enum : int
{
    kKeyAccessRead = 0,
    kKeyAccessWrite = 1,
    kKeyAccessReadWrite = 2,
};

// One open key of a settings store. Whoever receives it owns it; Release
// deletes the key object, never the stored key. Operations answer 1 on
// success and 0 on failure unless noted.
class IPersistentKey : public IKnown
{
public:
    virtual int ReadInt(const wchar_t* name, int* value) = 0;
    virtual int ReadString(const wchar_t* name, IString* value) = 0;
    virtual int WriteInt(const wchar_t* name, int value) = 0;
    virtual int WriteString(const wchar_t* name, const wchar_t* value) = 0;
    virtual int ReadDefaultString(IString* value) = 0;
    virtual int WriteDefaultString(const wchar_t* value) = 0;
    // -1 when the store cannot tell.
    virtual int GetSubKeyCount() = 0;
    virtual int GetSubKeyName(int index, IString* name) = 0;
    virtual int OpenSubKey(const wchar_t* path, int access, int create, IPersistentKey** key) = 0;
    // -1 when the store cannot tell.
    virtual int GetValueCount() = 0;
    virtual int GetValueInfo(const wchar_t* name, int* size, int* type) = 0;
    virtual int GetValueEntry(int index, IString* name, int* size, int* type) = 0;
    // size is in/out: the buffer's size in bytes, then the bytes copied.
    virtual int ReadValue(const wchar_t* name, void* buffer, int* size) = 0;
    virtual int ReadValueAt(int index, void* buffer, int* size) = 0;
    virtual int WriteValue(const wchar_t* name, int type, const void* data, int size) = 0;
    virtual int DeleteValue(const wchar_t* name) = 0;
    virtual int DeleteKey() = 0;
    virtual int DeleteSubKeys() = 0;

protected:
    virtual ~IPersistentKey() = default;
};

// The settings facade as services see it. serviceKey null addresses the root
// of the store; otherwise values live under "Services\<serviceKey>". The
// facade belongs to the host: Release does nothing.
class IPersistentKeyService : public IKnown
{
public:
    // value is in/out: it keeps its incoming value when nothing is stored.
    virtual int ReadInt(const wchar_t* serviceKey, const wchar_t* name, int* value) = 0;
    virtual int WriteInt(const wchar_t* serviceKey, const wchar_t* name, int value) = 0;
    virtual int ReadString(const wchar_t* serviceKey, const wchar_t* name, IString* value) = 0;
    virtual int WriteString(const wchar_t* serviceKey, const wchar_t* name, const wchar_t* value) = 0;
    // Keep the later slots where separately built callers expect them.
    virtual int Reserved6() = 0;
    virtual int Reserved7() = 0;
    // The settings lock stays held from a successful OpenKey until CloseKey.
    virtual int OpenKey(const wchar_t* serviceKey, const wchar_t* path, int access, int create,
                        IPersistentKey** key) = 0;
    virtual int CloseKey(IPersistentKey* key) = 0;

protected:
    virtual ~IPersistentKeyService() = default;
};
