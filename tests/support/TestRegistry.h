#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "base/text/StringImpl.h"
#include "base/core/PersistentKey.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace test {

// A registry key of its own below HKEY_CURRENT_USER\Software\PixavonTests in
// the Wine prefix's real registry, removed with everything below it when the
// object goes away. The stores under test take it as their root.
class CTestRegistryRoot
{
public:
    explicit CTestRegistryRoot(const wchar_t* tag = L"root")
    {
        static std::atomic<unsigned> counter{0};
        wchar_t name[128];
        swprintf(name, 128, L"Software\\PixavonTests\\%ls-%lu-%u", tag, ::GetCurrentProcessId(), counter++);
        m_path = name;
        Remove();
    }
    ~CTestRegistryRoot()
    {
        // The shared parent stays: deleting it while another test program
        // creates its own key below it fails that creation.
        Remove();
    }

    CTestRegistryRoot(const CTestRegistryRoot&) = delete;
    CTestRegistryRoot& operator=(const CTestRegistryRoot&) = delete;

    const CString& Path() const { return m_path; }
    CString Sub(const wchar_t* path) const
    {
        CString full(m_path);
        if (path != nullptr && *path != L'\0') {
            full += L"\\";
            full += path;
        }
        return full;
    }

    bool Exists(const wchar_t* path = nullptr) const
    {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, Sub(path), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(key);
        return true;
    }

    // Writes a value of any registry type straight through the system.
    bool SetRaw(const wchar_t* path, const wchar_t* name, DWORD type, const void* data, DWORD size) const
    {
        HKEY key = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, Sub(path), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr) != ERROR_SUCCESS)
            return false;
        const bool ok =
            ::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
        ::RegCloseKey(key);
        return ok;
    }
    bool SetDword(const wchar_t* path, const wchar_t* name, DWORD value) const
    {
        return SetRaw(path, name, REG_DWORD, &value, sizeof(value));
    }
    bool SetText(const wchar_t* path, const wchar_t* name, const wchar_t* text) const
    {
        return SetRaw(path, name, REG_SZ, text, static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    }

    // The raw data and type of a value; false when it is missing.
    bool GetRaw(const wchar_t* path, const wchar_t* name, std::vector<uint8_t>& data,
                DWORD* type = nullptr) const
    {
        DWORD size = 0;
        DWORD valueType = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, Sub(path), name, RRF_RT_ANY | RRF_NOEXPAND, &valueType, nullptr,
                           &size) != ERROR_SUCCESS)
            return false;
        data.resize(size);
        if (::RegGetValueW(HKEY_CURRENT_USER, Sub(path), name, RRF_RT_ANY | RRF_NOEXPAND, &valueType,
                           size ? data.data() : nullptr, &size) != ERROR_SUCCESS)
            return false;
        data.resize(size);
        if (type != nullptr)
            *type = valueType;
        return true;
    }

private:
    void Remove() const { ::RegDeleteTreeW(HKEY_CURRENT_USER, m_path); }

    CString m_path;
};

// An IString for out parameters, owned by the test.
class COwnedString
{
public:
    COwnedString() : m_string(new CStringImpl()) {}
    IString* Get() const { return m_string.Get(); }
    std::wstring Text() const { return m_string->GetString(); }

private:
    CKnownPtr<CStringImpl> m_string;
};

inline std::wstring Text(const CString& text)
{
    return std::wstring(text.GetText(), text.GetLength());
}

inline std::string AsString(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace test
