#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// One open key of the Windows registry.
//
// Every operation answers success as a boolean (counts and sizes answer -1
// on failure) and keeps the system's error code of its last registry call,
// 0 for success, in GetLastError(). A closed object answers every key
// operation with false or -1 without calling the system and leaves the
// stored error unchanged. The destructor closes the key.
//
// One object is used by one thread at a time; distinct objects may be used
// on distinct threads.
class CRegistry
{
public:
    CRegistry() noexcept = default;
    // Opens as Open does; check IsOpen() or GetKey() afterwards.
    CRegistry(HKEY parent, const wchar_t* subKey, REGSAM access = KEY_READ, bool create = false,
              DWORD options = REG_OPTION_NON_VOLATILE, SECURITY_ATTRIBUTES* security = nullptr,
              DWORD* disposition = nullptr);
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;
    virtual ~CRegistry();

    // Closes any open key, then opens parent\subKey; when that fails and
    // create is set, creates it with options and security. disposition
    // receives REG_OPENED_EXISTING_KEY (2) or REG_CREATED_NEW_KEY (1). The
    // object stays closed when both fail.
    bool Open(HKEY parent, const wchar_t* subKey, REGSAM access = KEY_READ, bool create = false,
              DWORD options = REG_OPTION_NON_VOLATILE, SECURITY_ATTRIBUTES* security = nullptr,
              DWORD* disposition = nullptr);
    void Close() noexcept;

    HKEY GetKey() const noexcept { return m_open ? m_key : nullptr; }
    bool IsOpen() const noexcept { return m_open != FALSE; }
    LONG GetLastError() const noexcept { return m_lastError; }

    // Every out pointer may be null.
    bool QueryInfo(wchar_t* className, DWORD* classLength, DWORD* subKeyCount, DWORD* maxSubKeyLength,
                   DWORD* maxClassLength, DWORD* valueCount, DWORD* maxValueNameLength, DWORD* maxValueLength,
                   DWORD* securityDescriptorSize, FILETIME* lastWriteTime);
    int GetSubKeyCount();
    int GetValueCount();

    // nameLength: in, the buffer's size in characters; out, the name's
    // length without its terminator.
    bool EnumKey(DWORD index, wchar_t* name, DWORD* nameLength);
    bool EnumValue(DWORD index, wchar_t* name, DWORD* nameLength, DWORD* type, BYTE* data, DWORD* dataSize);

    // The raw data of a value (a null name is the default value). A null
    // data buffer asks for the size alone. Strings come back as stored: they
    // need not be terminated; QueryString takes care of that.
    bool QueryValue(const wchar_t* name, void* data, DWORD* size, DWORD* type);
    bool QueryDefaultValue(void* data, DWORD* size, DWORD* type);
    // True when the value exists and is exactly 4 bytes long, whatever its
    // type; value is written only then.
    bool QueryDword(const wchar_t* name, DWORD* value);
    // Size in bytes, or -1.
    int GetValueSize(const wchar_t* name);
    // The value's text up to its first NUL, never past the size the system
    // returned. False when the value is missing or holds no text; text is
    // written only on success.
    bool QueryString(const wchar_t* name, CString& text);
    bool QueryDefaultString(CString& text);

    bool SetValue(const wchar_t* name, const void* data, DWORD size, DWORD type);
    bool SetDword(const wchar_t* name, DWORD value);
    // REG_SZ of 2 * length bytes: callers pass the length including the
    // terminating zero.
    bool SetString(const wchar_t* name, const wchar_t* text, DWORD length);
    // The default value as REG_SZ, with its terminating zero.
    bool SetDefaultString(const wchar_t* text);

    bool DeleteValue(const wchar_t* name);
    // Deletes every subkey tree below the key. Stops with false at the first
    // subkey that cannot be opened or deleted.
    bool DeleteSubKeys();
    // Deletes the key itself (after its subkey trees when recursive) and
    // closes the object; true only when the key is gone.
    bool DeleteKey(bool recursive);

private:
    bool Store(LONG result) noexcept
    {
        m_lastError = result;
        return result == ERROR_SUCCESS;
    }

    HKEY m_key = nullptr;
    BOOL m_open = FALSE;
    LONG m_lastError = ERROR_SUCCESS;
};
