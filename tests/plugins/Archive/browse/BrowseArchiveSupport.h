#pragma once

// What the tests of the archive browsing and reading workers share: a host
// that decodes the extensions a test names, a context over scripted
// passwords, and archives written into a folder of their own (stored ZIPs put
// together byte by byte, ZIPs with traditional passwords written by minizip,
// and archives kept as encrypted image files).
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageDataMemory.h"

#include "support/ByteWriter.h"
#include "support/EncryptedBytes.h"
#include "support/FakeArchiveContext.h"
#include "support/FakeServiceManager.h"
#include "support/MinizipWriter.h"
#include "support/ScriptedPasswords.h"
#include "support/StoredZip.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

namespace browse_archive_support {

using test::Bytes;

// A host whose decoders handle exactly the extensions the test lists (any
// case).
class CBrowseDecoderHost : public test::CFakeServiceManager
{
public:
    std::set<std::wstring> decoders{L"jpg", L"png", L"gif", L"bmp"};

    int HasDecodeProvider(const wchar_t* extension) override
    {
        if (extension == nullptr)
            return 0;
        std::wstring lower(extension);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
        return decoders.count(lower) != 0 ? 1 : 0;
    }
};

inline Bytes BrowsePattern(size_t size, uint32_t seed)
{
    Bytes bytes(size);
    uint32_t value = seed;
    for (uint8_t& byte : bytes) {
        value = value * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(value >> 16);
    }
    return bytes;
}

using SBrowseZipEntry = test::CMinizipEntry;

inline bool WriteBrowseZip(const CString& path, const std::vector<SBrowseZipEntry>& entries)
{
    return test::WriteMinizipArchive(path, entries);
}

// True when nobody holds the file open: it can be opened with no sharing.
inline bool BrowseFileIsFree(const CString& path)
{
    const CKernelHandle file(::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    return static_cast<bool>(file);
}

// A host, its password store and the archive context over them, with a
// folder of the test's own ("work\" inside a fresh temporary folder, so that
// a name escaping it would show as a stranger beside it).
class CBrowseArchiveWorld
{
public:
    CBrowseArchiveWorld()
    {
        m_work = m_temp / L"work\\";
        EXPECT_TRUE(::CreateDirectoryW(m_work, nullptr));
        host.SetPasswordProvider(&passwords);
        context.manager = &host;
        context.passwords = &passwords;
    }

    // The path of a file in the work folder.
    CString PathOf(const wchar_t* name) const
    {
        CString path(m_work);
        path += name;
        return path;
    }
    const CString& WorkFolder() const { return m_work; }
    const CString& TempFolder() const { return m_temp.Path(); }

    CString Write(const wchar_t* name, const Bytes& bytes) const
    {
        const CString path = PathOf(name);
        EXPECT_TRUE(test::CTempFolder::WriteBytes(path, bytes));
        return path;
    }

    // "archive:///" + archive path + "?" + inner path.
    static CString Uri(const CString& archivePath, const wchar_t* inner)
    {
        CString uri(L"archive:///");
        uri += archivePath;
        uri += L"?";
        uri += inner;
        return uri;
    }

    CBrowseDecoderHost host;
    test::CScriptedPasswords passwords;
    test::CFakeArchiveContext context;

private:
    test::CTempFolder m_temp;
    CString m_work;
};

} // namespace browse_archive_support
