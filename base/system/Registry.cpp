#include "base/core/Platform.h"

#include "base/system/Registry.h"

#include <climits>
#include <cwchar>
#include <memory>
#include <new>

namespace {

// Key names are at most 255 characters.
constexpr DWORD kSubKeyNameCapacity = 260;

} // namespace

CRegistry::CRegistry(HKEY parent, const wchar_t* subKey, REGSAM access, bool create, DWORD options,
                     SECURITY_ATTRIBUTES* security, DWORD* disposition)
{
    Open(parent, subKey, access, create, options, security, disposition);
}

CRegistry::~CRegistry()
{
    Close();
}

bool CRegistry::Open(HKEY parent, const wchar_t* subKey, REGSAM access, bool create, DWORD options,
                     SECURITY_ATTRIBUTES* security, DWORD* disposition)
{
    Close();
    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(parent, subKey, 0, access, &key);
    DWORD how = REG_OPENED_EXISTING_KEY;
    if (result != ERROR_SUCCESS && create) {
        // RegCreateKeyExW refuses a null path where RegOpenKeyExW takes it as
        // the parent itself.
        result = RegCreateKeyExW(parent, subKey != nullptr ? subKey : L"", 0, nullptr, options, access,
                                 security, &key, &how);
    }
    if (!Store(result))
        return false;
    m_key = key;
    m_open = TRUE;
    if (disposition != nullptr)
        *disposition = how;
    return true;
}

void CRegistry::Close() noexcept
{
    if (m_open) {
        RegCloseKey(m_key);
        m_key = nullptr;
        m_open = FALSE;
    }
}

bool CRegistry::QueryInfo(wchar_t* className, DWORD* classLength, DWORD* subKeyCount, DWORD* maxSubKeyLength,
                          DWORD* maxClassLength, DWORD* valueCount, DWORD* maxValueNameLength,
                          DWORD* maxValueLength, DWORD* securityDescriptorSize, FILETIME* lastWriteTime)
{
    if (!m_open)
        return false;
    return Store(RegQueryInfoKeyW(m_key, className, classLength, nullptr, subKeyCount, maxSubKeyLength,
                                  maxClassLength, valueCount, maxValueNameLength, maxValueLength,
                                  securityDescriptorSize, lastWriteTime));
}

int CRegistry::GetSubKeyCount()
{
    DWORD count = 0;
    if (!QueryInfo(nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
        return -1;
    return count <= INT_MAX ? static_cast<int>(count) : -1;
}

int CRegistry::GetValueCount()
{
    DWORD count = 0;
    if (!QueryInfo(nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr))
        return -1;
    return count <= INT_MAX ? static_cast<int>(count) : -1;
}

bool CRegistry::EnumKey(DWORD index, wchar_t* name, DWORD* nameLength)
{
    if (!m_open)
        return false;
    return Store(RegEnumKeyExW(m_key, index, name, nameLength, nullptr, nullptr, nullptr, nullptr));
}

bool CRegistry::EnumValue(DWORD index, wchar_t* name, DWORD* nameLength, DWORD* type, BYTE* data,
                          DWORD* dataSize)
{
    if (!m_open)
        return false;
    return Store(RegEnumValueW(m_key, index, name, nameLength, nullptr, type, data, dataSize));
}

bool CRegistry::QueryValue(const wchar_t* name, void* data, DWORD* size, DWORD* type)
{
    if (!m_open)
        return false;
    return Store(RegQueryValueExW(m_key, name, nullptr, type, static_cast<BYTE*>(data), size));
}

bool CRegistry::QueryDefaultValue(void* data, DWORD* size, DWORD* type)
{
    return QueryValue(nullptr, data, size, type);
}

bool CRegistry::QueryDword(const wchar_t* name, DWORD* value)
{
    if (!m_open)
        return false;
    DWORD data = 0;
    DWORD size = sizeof(data);
    // A longer value fails here with ERROR_MORE_DATA.
    if (!QueryValue(name, &data, &size, nullptr))
        return false;
    if (size != sizeof(data)) {
        m_lastError = ERROR_INVALID_DATA;
        return false;
    }
    if (value != nullptr)
        *value = data;
    return true;
}

int CRegistry::GetValueSize(const wchar_t* name)
{
    DWORD size = 0;
    if (!QueryValue(name, nullptr, &size, nullptr))
        return -1;
    return size <= INT_MAX ? static_cast<int>(size) : -1;
}

bool CRegistry::QueryString(const wchar_t* name, CString& text)
{
    if (!m_open)
        return false;
    // The data is whatever someone stored: it may lack its terminator, have
    // an odd byte count, or change size between the size query and the read.
    // Only the bytes the read reports are used, whole code units only, and
    // the copy is terminated here.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        if (!QueryValue(name, nullptr, &size, nullptr))
            return false;
        if (size < sizeof(wchar_t))
            return false;
        // Room for every byte (an odd count included) plus the terminator.
        DWORD units = size / sizeof(wchar_t) + size % sizeof(wchar_t);
        const std::unique_ptr<wchar_t[]> owned(new (std::nothrow) wchar_t[static_cast<size_t>(units) + 1]);
        wchar_t* buffer = owned.get();
        if (buffer == nullptr) {
            m_lastError = ERROR_NOT_ENOUGH_MEMORY;
            return false;
        }
        DWORD read = size;
        if (!QueryValue(name, buffer, &read, nullptr)) {
            if (m_lastError == ERROR_MORE_DATA)
                continue;
            return false;
        }
        units = read / sizeof(wchar_t);
        buffer[units] = L'\0';
        size_t length = std::wcslen(buffer);
        bool ok = false;
        if (length != 0) {
            CString value;
            value.Assign(buffer, length);
            if (value.GetLength() == length) {
                text = static_cast<CString&&>(value);
                ok = true;
            } else {
                m_lastError = ERROR_NOT_ENOUGH_MEMORY;
            }
        }
        return ok;
    }
    return false;
}

bool CRegistry::QueryDefaultString(CString& text)
{
    return QueryString(nullptr, text);
}

bool CRegistry::SetValue(const wchar_t* name, const void* data, DWORD size, DWORD type)
{
    if (!m_open)
        return false;
    return Store(RegSetValueExW(m_key, name, 0, type, static_cast<const BYTE*>(data), size));
}

bool CRegistry::SetDword(const wchar_t* name, DWORD value)
{
    return SetValue(name, &value, sizeof(value), REG_DWORD);
}

bool CRegistry::SetString(const wchar_t* name, const wchar_t* text, DWORD length)
{
    if (!m_open)
        return false;
    // The byte count must not wrap, or a short prefix would be stored as if
    // it were the whole text.
    if (length > MAXDWORD / sizeof(wchar_t) || (text == nullptr && length != 0)) {
        m_lastError = ERROR_INVALID_PARAMETER;
        return false;
    }
    return SetValue(name, text, length * static_cast<DWORD>(sizeof(wchar_t)), REG_SZ);
}

bool CRegistry::SetDefaultString(const wchar_t* text)
{
    if (text == nullptr)
        text = L"";
    size_t length = std::wcslen(text) + 1;
    if (length > MAXDWORD / sizeof(wchar_t)) {
        if (m_open)
            m_lastError = ERROR_INVALID_PARAMETER;
        return false;
    }
    return SetString(nullptr, text, static_cast<DWORD>(length));
}

bool CRegistry::DeleteValue(const wchar_t* name)
{
    if (!m_open)
        return false;
    return Store(RegDeleteValueW(m_key, name));
}

bool CRegistry::DeleteSubKeys()
{
    if (!m_open)
        return false;
    for (;;) {
        int count = GetSubKeyCount();
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        wchar_t name[kSubKeyNameCapacity];
        DWORD nameLength = kSubKeyNameCapacity;
        if (!EnumKey(0, name, &nameLength))
            return false;
        CRegistry subKey;
        if (!subKey.Open(m_key, name, KEY_ALL_ACCESS, false)) {
            m_lastError = subKey.GetLastError();
            return false;
        }
        // Subkey 0 is taken again on the next round, so a subkey that stays
        // behind must end the loop rather than be tried forever.
        if (!subKey.DeleteKey(true)) {
            m_lastError = subKey.GetLastError();
            return false;
        }
    }
}

bool CRegistry::DeleteKey(bool recursive)
{
    if (!m_open)
        return false;
    if (recursive && !DeleteSubKeys())
        return false;
    if (!Store(RegDeleteKeyW(m_key, L"")))
        return false;
    Close();
    return true;
}
