#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace test {

// A fresh folder under the system's temporary folder, removed with
// everything in it (read-only files and paths beyond MAX_PATH included) when
// the object goes away.
class CTempFolder
{
public:
    CTempFolder()
    {
        static std::atomic<unsigned> counter{0};
        wchar_t temp[MAX_PATH + 1];
        DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
        EXPECT_GT(length, 0u);
        wchar_t name[64];
        swprintf(name, 64, L"pixavon-%lu-%u-%lu\\", ::GetCurrentProcessId(), counter++, ::GetTickCount());
        m_path = temp;
        m_path += name;
        EXPECT_TRUE(::CreateDirectoryW(m_path, nullptr));
    }
    ~CTempFolder() { RemoveTree(LongForm(m_path)); }

    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // The folder, with its trailing "\".
    const CString& Path() const { return m_path; }
    CString operator/(const wchar_t* name) const
    {
        CString path(m_path);
        path += name;
        return path;
    }

    // The "\\?\" form of an absolute drive path, which the system does not
    // limit to MAX_PATH.
    static CString LongForm(const CString& path)
    {
        CString result(L"\\\\?\\");
        result += path;
        return result;
    }

    static bool WriteBytes(const wchar_t* path, const std::vector<uint8_t>& bytes)
    {
        HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
        ::CloseHandle(file);
        return ok;
    }

    // The file's bytes; empty when it cannot be read.
    static std::vector<uint8_t> ReadBytes(const wchar_t* path)
    {
        std::vector<uint8_t> bytes;
        HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return bytes;
        LARGE_INTEGER size;
        if (::GetFileSizeEx(file, &size) && size.QuadPart < (1 << 24)) {
            bytes.resize(static_cast<size_t>(size.QuadPart));
            DWORD read = 0;
            if (!bytes.empty() &&
                (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                 read != bytes.size()))
                bytes.clear();
        }
        ::CloseHandle(file);
        return bytes;
    }

    static std::vector<uint8_t> Bytes(const char* text)
    {
        return std::vector<uint8_t>(text, text + strlen(text));
    }

    // Windows refuses to open a read-only file for writing; Wine running as
    // root does not, so tests of that refusal ask the system first.
    static bool SystemRefusesWriting(const wchar_t* path)
    {
        HANDLE file = ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return true;
        ::CloseHandle(file);
        return false;
    }

    // A drive letter with a colon ("Q:") that names no drive here.
    static CString MissingDrive()
    {
        DWORD drives = ::GetLogicalDrives();
        for (int letter = 'Z'; letter >= 'D'; --letter) {
            if ((drives & (1u << (letter - 'A'))) == 0) {
                wchar_t drive[3] = {static_cast<wchar_t>(letter), L':', 0};
                return CString(drive);
            }
        }
        ADD_FAILURE() << "every drive letter is in use";
        return CString(L"Z:");
    }

    // A file of size bytes made by moving its end, which the file system keeps
    // sparse, so files of 4 GiB and more cost no disk space.
    static bool MakeSparseFile(const wchar_t* path, uint64_t size)
    {
        HANDLE file =
            ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD returned = 0;
        ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(size);
        bool ok = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
        ::CloseHandle(file);
        return ok;
    }

private:
    static void RemoveTree(const CString& folder)
    {
        CString search(folder);
        search += L"*";
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW(search, &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                CString child(folder);
                child += data.cFileName;
                ::SetFileAttributesW(child, FILE_ATTRIBUTE_NORMAL);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    child += L"\\";
                    RemoveTree(child);
                } else {
                    ::DeleteFileW(child);
                }
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(folder);
    }

    CString m_path;
};

// The names of the items directly in a folder (with or without its trailing
// "\"), sorted; empty when the folder cannot be listed.
inline std::vector<std::wstring> ListFolder(const CString& folder)
{
    std::vector<std::wstring> names;
    CString search(folder);
    if (search.GetLength() > 0 && search[search.GetLength() - 1] != L'\\')
        search += L"\\";
    search += L"*";
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(search, &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace test
