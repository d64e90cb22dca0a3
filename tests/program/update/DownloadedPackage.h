#pragma once

#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"
#include "program/update/UpdateVerifier.h"
#include "base/core/HandleOwner.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {

// A downloaded update that its signed list vouches for: the new program
// (a copy of programSource carrying an updater of its own) and two kept
// components, each with the digest the list names.
class CDownloadedPackage
{
public:
    explicit CDownloadedPackage(const wchar_t* programSource)
    {
        const CString program = m_downloads / L"New.exe";
        EXPECT_TRUE(::CopyFileW(programSource, program, FALSE));
        HANDLE update = ::BeginUpdateResourceW(program, FALSE);
        EXPECT_NE(update, nullptr);
        if (update != nullptr) {
            static const char kUpdater[] = "the new version's updater";
            EXPECT_TRUE(::UpdateResourceW(update, L"BINARY", MAKEINTRESOURCEW(276),
                                          MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                          const_cast<char*>(kUpdater), sizeof(kUpdater) - 1));
            EXPECT_TRUE(::EndUpdateResourceW(update, FALSE));
        }
        EXPECT_TRUE(CTempFolder::WriteBytes(m_downloads / L"Viewer.dll", Bytes("viewer component")));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_downloads / L"Codec.dll", Bytes("codec component")));
        index.verified = 1;
        index.components = {Listed(L"New.exe"), Listed(L"Viewer.dll"), Listed(L"Codec.dll")};
        kept = {index.components[1], index.components[2]};
    }

    static std::vector<uint8_t> Bytes(const std::string& text)
    {
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    CString Folder() const { return m_downloads.Path(); }
    CString File(const wchar_t* name) const { return m_downloads / name; }

    // A component as the signed list names it, with the digest its file
    // has now.
    CUpdateComponent Listed(const wchar_t* id) const
    {
        CUpdateComponent component;
        component.id = id;
        component.name = id;
        EXPECT_TRUE(CUpdateVerifier::ComputeFileSha256(m_downloads / id, component.sha256));
        return component;
    }

    // Appends a byte to a downloaded file after it was signed.
    void Tamper(const wchar_t* name) const
    {
        CKernelHandle file(::CreateFileW(m_downloads / name, FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        EXPECT_TRUE(file && ::WriteFile(file, "x", 1, &written, nullptr) && written == 1);
    }

    CUpdateIndex index;
    CUpdateComponentList kept;

private:
    CTempFolder m_downloads;
};

// Every way a downloaded package can fail its checks.
struct CPackageFault
{
    const char* name;
    std::function<void(CDownloadedPackage&)> apply;
};

inline std::vector<CPackageFault> PackageFaults()
{
    return {
        {"program changed after signing", [](CDownloadedPackage& p) { p.Tamper(L"New.exe"); }},
        {"kept component changed after signing", [](CDownloadedPackage& p) { p.Tamper(L"Codec.dll"); }},
        {"kept component missing", [](CDownloadedPackage& p) { ::DeleteFileW(p.File(L"Viewer.dll")); }},
        {"kept component not in the signed list",
         [](CDownloadedPackage& p) {
             CTempFolder::WriteBytes(p.File(L"Extra.dll"), CDownloadedPackage::Bytes("extra"));
             p.kept.push_back(p.Listed(L"Extra.dll"));
         }},
        {"program not in the signed list",
         [](CDownloadedPackage& p) { p.index.components.erase(p.index.components.begin()); }},
        {"list without a valid signature", [](CDownloadedPackage& p) { p.index.verified = 0; }},
        {"kept component naming a file outside the folder",
         [](CDownloadedPackage& p) {
             CUpdateComponent outside = p.index.components[1];
             outside.id = L"..\\Viewer.dll";
             p.index.components.push_back(outside);
             p.kept.push_back(outside);
         }},
    };
}

} // namespace test
