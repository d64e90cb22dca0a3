#include "base/core/Platform.h"

#include "base/system/SystemLibraries.h"

#include "base/core/HandleOwner.h"
#include "base/files/Path.h"
#include "base/text/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <memory>

// The entry points are taken from the libraries in the system folder, and
// they work as the system's own.
namespace system_libraries_tests {

// The folder the process's module of that name was loaded from; empty when
// it is not loaded.
CString LoadedFolder(const wchar_t* name)
{
    CString path;
    HMODULE module = ::GetModuleHandleW(name);
    if (module == nullptr || !GetModuleFilePath(module, path))
        return CString();
    CString folder;
    GetPathFolder(path, folder);
    return folder;
}

bool SameFolder(CString a, CString b)
{
    RemoveTrailingSlash(a);
    RemoveTrailingSlash(b);
    return !a.IsEmpty() && ::CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

TEST(SystemLibraries, WinInetComesFromTheSystemFolderAndSplitsAUrl)
{
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    wchar_t host[64] = {};
    wchar_t object[64] = {};
    parts.lpszHostName = host;
    parts.dwHostNameLength = 64;
    parts.lpszUrlPath = object;
    parts.dwUrlPathLength = 64;
    ASSERT_TRUE(
        syslib::InternetCrackUrlW(L"https://updates.example.org:8443/pixavon/index.xml", 0, 0, &parts));
    EXPECT_STREQ(host, L"updates.example.org");
    EXPECT_STREQ(object, L"/pixavon/index.xml");
    EXPECT_EQ(parts.nPort, 8443);
    EXPECT_EQ(parts.nScheme, INTERNET_SCHEME_HTTPS);

    CString system;
    ASSERT_TRUE(GetSystemFolder(system));
    EXPECT_TRUE(SameFolder(LoadedFolder(L"wininet.dll"), system)) << LoadedFolder(L"wininet.dll").GetText();
}

TEST(SystemLibraries, WinInetFailuresPassThroughAsTheSystemReportsThem)
{
    // No handle to close: the system's own failure, not a missing entry.
    ::SetLastError(0);
    EXPECT_FALSE(syslib::InternetCloseHandle(nullptr));
    EXPECT_NE(::GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = 1;
    EXPECT_FALSE(syslib::InternetCrackUrlW(L"no scheme at all", 0, 0, &parts));
}

TEST(SystemLibraries, VersionComesFromTheSystemFolderAndReadsAVersionBlock)
{
    CString system;
    ASSERT_TRUE(GetSystemFolder(system));
    CString kernel(system);
    kernel += L"\\kernel32.dll";
    DWORD handle = 0;
    const DWORD size = syslib::GetFileVersionInfoSizeW(kernel, &handle);
    ASSERT_GT(size, 0u);
    std::unique_ptr<BYTE[]> block(new BYTE[size]);
    EXPECT_TRUE(syslib::GetFileVersionInfoW(kernel, 0, size, block.get()));
    EXPECT_TRUE(SameFolder(LoadedFolder(L"version.dll"), system)) << LoadedFolder(L"version.dll").GetText();

    EXPECT_EQ(syslib::GetFileVersionInfoSizeW(L"C:\\no such folder\\none.dll", &handle), 0u);
}

TEST(SystemLibraries, CryptographyComesFromTheSystemFolderAndWorks)
{
    UCHAR random[32] = {};
    ASSERT_EQ(syslib::BCryptGenRandom(nullptr, random, sizeof(random), BCRYPT_USE_SYSTEM_PREFERRED_RNG), 0);
    EXPECT_NE(std::count(std::begin(random), std::end(random), UCHAR(0)), 32);

    BCRYPT_ALG_HANDLE algorithm = nullptr;
    ASSERT_EQ(syslib::BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0), 0);
    UCHAR digest[32] = {};
    BCRYPT_HASH_HANDLE hash = nullptr;
    ASSERT_EQ(syslib::BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0), 0);
    UCHAR abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(syslib::BCryptHashData(hash, abc, sizeof(abc), 0), 0);
    EXPECT_EQ(syslib::BCryptFinishHash(hash, digest, sizeof(digest), 0), 0);
    EXPECT_EQ(syslib::BCryptDestroyHash(hash), 0);
    EXPECT_EQ(syslib::BCryptCloseAlgorithmProvider(algorithm, 0), 0);
    // SHA-256("abc") begins ba 78 16 bf.
    EXPECT_EQ(digest[0], 0xBA);
    EXPECT_EQ(digest[1], 0x78);
    EXPECT_EQ(digest[2], 0x16);
    EXPECT_EQ(digest[3], 0xBF);

    BYTE secret[] = {'p', 'i', 'x'};
    DATA_BLOB in{sizeof(secret), secret};
    DATA_BLOB sealed{};
    ASSERT_TRUE(syslib::CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                                         &sealed));
    CLocalMemory sealedOwner(sealed.pbData);
    DATA_BLOB opened{};
    ASSERT_TRUE(syslib::CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr,
                                           CRYPTPROTECT_UI_FORBIDDEN, &opened));
    CLocalMemory openedOwner(opened.pbData);
    ASSERT_EQ(opened.cbData, sizeof(secret));
    EXPECT_EQ(std::memcmp(opened.pbData, secret, sizeof(secret)), 0);

    CString system;
    ASSERT_TRUE(GetSystemFolder(system));
    EXPECT_TRUE(SameFolder(LoadedFolder(L"bcrypt.dll"), system)) << LoadedFolder(L"bcrypt.dll").GetText();
    EXPECT_TRUE(SameFolder(LoadedFolder(L"crypt32.dll"), system)) << LoadedFolder(L"crypt32.dll").GetText();
}

} // namespace system_libraries_tests
