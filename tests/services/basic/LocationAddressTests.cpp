// The forms of local addresses: parsing, the paths they name, the browse
// address of a folder by the folder options, and shell addresses.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"

#include "appcore/settings/AppContext.h"
#include "base/text/StringImpl.h"
#include "services/basic/ImageSourceFile.h"
#include "services/basic/LocationAddress.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text result on the stack.
class CText final : public CStringImpl
{
public:
    using CStringImpl::CStringImpl;
    ~CText() override = default;
};

} // namespace

namespace {

class LocationAddress : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateDirectoryW(m_folder / L"pics", nullptr);
        HANDLE file =
            CreateFileW(m_folder / L"pics\\a.jpg", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(file);
        m_pics = m_folder / L"pics";
        m_file = m_folder / L"pics\\a.jpg";
    }
    void TearDown() override
    {
        GetAppContext()->SetFolderRecursive(0);
        GetAppContext()->SetShowFolder(1);
    }

    test::CTempFolder m_folder;
    CString m_pics;
    CString m_file;
};

struct CParseCase
{
    const wchar_t* prefix;
    bool file;
    bool accepted;
    bool isFolder;
    int kind;
};

TEST_F(LocationAddress, ParseLocalLocationAcceptsExistingItemsUnderTheLocalSchemes)
{
    const CParseCase cases[] = {
        {L"", false, true, true, kLocationPlain},
        {L"", true, true, false, kLocationPlain},
        {L"folders:///", false, true, true, kLocationFolders},
        {L"FOLDERS:///", false, true, true, kLocationFolders},
        {L"files:///", false, true, true, kLocationFiles},
        {L"Files:///", false, true, true, kLocationFiles},
        {L"http://", false, false, false, 0},
        {L"shell:///", false, false, false, 0},
    };
    for (const CParseCase& entry : cases) {
        CString address(entry.prefix);
        address += entry.file ? m_file : m_pics;
        bool isFolder = !entry.isFolder;
        int kind = -1;
        CString path;
        EXPECT_EQ(ParseLocalLocation(address, &isFolder, &kind, &path), entry.accepted) << entry.prefix;
        if (!entry.accepted)
            continue;
        EXPECT_EQ(isFolder, entry.isFolder) << entry.prefix;
        EXPECT_EQ(kind, entry.kind) << entry.prefix;
        EXPECT_STREQ(path, entry.file ? m_file : m_pics);
    }
}

TEST_F(LocationAddress, MissingPathsAndEmptyAddressesAreRefusedAndOutputsStayUntouched)
{
    CString folders(L"folders:///");
    folders += m_folder / L"none";
    CString files(L"files:///");
    files += m_folder / L"none";
    const CString missing[] = {CString(L""), folders, files, m_folder / L"none"};
    for (const CString& address : missing) {
        int kind = 7;
        CString path(L"untouched");
        EXPECT_FALSE(ParseLocalLocation(address, nullptr, &kind, &path)) << std::wstring(address.GetText());
        EXPECT_EQ(kind, 7);
        EXPECT_STREQ(path, L"untouched");
        EXPECT_FALSE(GetLocationPath(address, path));
    }
    EXPECT_FALSE(ParseLocalLocation(nullptr, nullptr, nullptr, nullptr));
}

TEST_F(LocationAddress, AFolderBecomesABrowseAddressByTheFolderOptions)
{
    const struct
    {
        int recursive;
        int showFolder;
        const wchar_t* prefix;
    } cases[] = {{0, 1, L""}, {0, 0, L"files:///"}, {1, 1, L"folders:///"}, {1, 0, L"folders:///"}};
    for (const auto& entry : cases) {
        GetAppContext()->SetFolderRecursive(entry.recursive);
        GetAppContext()->SetShowFolder(entry.showFolder);
        CString address;
        MakeFolderSourceUri(m_pics, address);
        EXPECT_EQ(std::wstring(address.GetText()), std::wstring(entry.prefix) + m_pics.GetText());
        // Files stay plain paths whatever the options.
        MakeFolderSourceUri(m_file, address);
        EXPECT_STREQ(address, m_file);
    }
}

TEST_F(LocationAddress, TheParentOfAnItemIsItsFolderAddressAndADriveRootHasNone)
{
    GetAppContext()->SetFolderRecursive(1);
    CText parent;
    EXPECT_TRUE(GetFolderSourceUri(m_file, &parent));
    EXPECT_EQ(std::wstring(parent.GetString()), std::wstring(L"folders:///") + m_pics.GetText());
    CText untouched(L"untouched");
    EXPECT_FALSE(GetFolderSourceUri(L"C:\\", &untouched));
    EXPECT_FALSE(GetFolderSourceUri(L"C:", &untouched));
    EXPECT_STREQ(untouched.GetString(), L"untouched");

    // The file image source answers the same way; shell addresses have none.
    CKnownPtr<CImageSourceFile> source(new CImageSourceFile(nullptr));
    source->SetUri(m_file);
    CText sourceParent;
    EXPECT_EQ(source->GetParentUri(&sourceParent), 1);
    EXPECT_STREQ(sourceParent.GetString(), parent.GetString());
    source->SetUri(L"shell:///::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
    EXPECT_EQ(source->GetParentUri(&sourceParent), 0);
    source->SetUri(L"C:\\");
    EXPECT_EQ(source->GetParentUri(&sourceParent), 0);
}

TEST(ShellAddress, OnlyTheShellSchemeInAnyCaseIsAShellAddress)
{
    const struct
    {
        const wchar_t* address;
        bool isShell;
        const wchar_t* path; // null: GetShellUriPath answers false
    } cases[] = {
        {L"shell:///::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", true,
         L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"},
        {L"SHELL:///C:\\Pics", true, L"C:\\Pics"},
        {L"shell:///C:\\Pics?3", true, L"C:\\Pics?3"},
        {L"shell:///", true, nullptr},
        {L"shellx:///C:\\Pics", false, nullptr},
        {L"files:///C:\\Pics", false, nullptr},
        {L"C:\\Pics", false, nullptr},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(IsShellUri(entry.address), entry.isShell) << entry.address;
        CString path;
        EXPECT_EQ(GetShellUriPath(entry.address, path), entry.path != nullptr) << entry.address;
        if (entry.path != nullptr) {
            EXPECT_STREQ(path, entry.path);
        }
    }
    EXPECT_FALSE(IsShellUri(nullptr));
    CString built;
    MakeShellUri(L"C:\\Pics", built);
    EXPECT_STREQ(built, L"shell:///C:\\Pics");
}

} // namespace
