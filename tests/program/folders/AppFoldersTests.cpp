#include "base/core/Platform.h"

#include "program/folders/AppFolders.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "base/core/KnownPtr.h"
#include "browser/controller/ImageController.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/model/ImageSourceBase.h"
#include "services/model/ItemInterfaces.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The shell as the icon cache sees it: every question counted, answers from
// a table (-1 for a name it does not know).
struct CountingShell
{
    static inline std::vector<std::wstring> asked;
    static inline int folderQuestions = 0;
    static inline std::map<std::wstring, int> indexes;
    static inline int folderIndex = 3;

    static int IconIndex(const wchar_t* path, bool, bool lookAtFile)
    {
        asked.push_back(std::wstring(path) + (lookAtFile ? L"|file" : L""));
        const auto found = indexes.find(path);
        return found != indexes.end() ? found->second : -1;
    }
    static int FolderIndex(bool, bool open)
    {
        ++folderQuestions;
        return open ? -1 : folderIndex;
    }
    static bool FolderName(CString& name)
    {
        name = L"File folder";
        return true;
    }
    static bool FileName(const wchar_t* path, CString& name)
    {
        asked.push_back(std::wstring(L"type ") + path);
        name = path;
        return true;
    }
};

class IconIndexCacheTest : public ::testing::Test
{
protected:
    IconIndexCacheTest()
    {
        CountingShell::asked.clear();
        CountingShell::folderQuestions = 0;
        CountingShell::indexes = {{L".jpg", 7}, {L".JPG", 7}, {L".png", 9}};
        CountingShell::folderIndex = 3;
        SetShellIconFunctions(&m_shell);
        ClearIconIndexCache();
    }
    ~IconIndexCacheTest() override
    {
        ClearIconIndexCache();
        SetShellIconFunctions(nullptr);
    }
    CShellIconFunctions m_shell{&CountingShell::IconIndex, &CountingShell::FolderIndex,
                                &CountingShell::FolderName, &CountingShell::FileName};
};

TEST_F(IconIndexCacheTest, AnExtensionIsAskedOnceAndItsCaseMakesAnotherKey)
{
    EXPECT_EQ(GetExtensionIconIndex(L"jpg", true), 7);
    EXPECT_EQ(GetExtensionIconIndex(L"jpg", false), 7); // one entry for both sizes
    EXPECT_EQ(GetExtensionIconIndex(L"JPG", true), 7);
    EXPECT_EQ(CountingShell::asked, (std::vector<std::wstring>{L".jpg", L".JPG"}));
}

TEST_F(IconIndexCacheTest, FailuresAreNotKeptAndClearingAsksAgain)
{
    EXPECT_EQ(GetExtensionIconIndex(L"xyz", true), -1);
    EXPECT_EQ(GetExtensionIconIndex(L"xyz", true), -1);
    EXPECT_EQ(CountingShell::asked.size(), 2u);

    EXPECT_EQ(GetExtensionIconIndex(L"png", true), 9);
    ClearIconIndexCache();
    EXPECT_EQ(GetExtensionIconIndex(L"png", true), 9);
    EXPECT_EQ(CountingShell::asked.size(), 4u);
}

TEST_F(IconIndexCacheTest, TheFolderIconHasItsOwnKey)
{
    EXPECT_EQ(GetCachedFolderIconIndex(true), 3);
    EXPECT_EQ(GetCachedFolderIconIndex(false), 3);
    EXPECT_EQ(CountingShell::folderQuestions, 1);
    // An extension named like the key's word is still asked as a file type.
    EXPECT_EQ(GetExtensionIconIndex(L"Directory", true), 3);
    EXPECT_EQ(CountingShell::asked.size(), 0u);
}

TEST_F(IconIndexCacheTest, APathWithoutItsOwnIconFallsBackToTheCachedOnes)
{
    CountingShell::indexes[L"C:\\there.jpg"] = 21;
    EXPECT_EQ(GetPathIconIndex(L"C:\\there.jpg", L"jpg", false), 21);
    EXPECT_EQ(GetPathIconIndex(L"C:\\gone.jpg", L"jpg", false), 7);
    EXPECT_EQ(GetPathIconIndex(L"C:\\gone folder", L"", true), 3);
    EXPECT_EQ(GetPathIconIndex(nullptr, L"png", false), 9);
    EXPECT_EQ(CountingShell::asked, (std::vector<std::wstring>{L"C:\\there.jpg|file", L"C:\\gone.jpg|file",
                                                               L".jpg", L"C:\\gone folder|file", L".png"}));
}

TEST_F(IconIndexCacheTest, TypeNamesComeFromTheFolderOrTheExtension)
{
    struct Case
    {
        int flags;
        const wchar_t* extension;
        const wchar_t* name;
    } cases[] = {
        {kItemFlagContainer, L"zip", L"File folder"},                   // a folder
        {kItemFlagContainer | kItemFlagContainerFile, L"zip", L".zip"}, // an archive file
        {0, L"jpg", L".jpg"},
        {0, nullptr, L"."},
    };
    for (const Case& c : cases) {
        CKnownPtr<CImageSourceBase> source(new CImageSourceBase(nullptr));
        source->SetItemFlags(c.flags);
        if (c.extension != nullptr)
            source->SetExtension(c.extension);
        CString name;
        EXPECT_TRUE(GetItemTypeName(source.Get(), name));
        EXPECT_EQ(std::wstring(name.GetText()), c.name);
    }
    CString name(L"kept");
    EXPECT_FALSE(GetItemTypeName(nullptr, name));
    EXPECT_EQ(std::wstring(name.GetText()), L"kept");
}

TEST(AppFolders, TheListFileIsTheProgramsNameWithLst)
{
    CString program;
    ASSERT_TRUE(GetAppFilePath(program));
    const CString list = GetAppListFilePath();
    ASSERT_GT(list.GetLength(), 4u);
    EXPECT_EQ(std::wstring(list.GetText() + list.GetLength() - 4), L".lst");
    EXPECT_EQ(std::wstring(list.GetText(), list.GetLength() - 4),
              std::wstring(program.GetText(), program.GetLength() - 4));
}

TEST(AppFolders, AFileBesideTheProgramIsFoundByName)
{
    CString program, folder, title, extension, out;
    ASSERT_TRUE(GetAppFilePath(program));
    ASSERT_TRUE(SplitPath(program.GetText(), folder, title, extension));
    CString name(title);
    name += L".";
    name += extension;
    EXPECT_TRUE(GetAppFolderFile(name.GetText(), out));
    EXPECT_EQ(std::wstring(out.GetText()), std::wstring(program.GetText()));
    EXPECT_FALSE(GetAppFolderFile(L"no such file.bin", out));
}

class CacheFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_settings.CreateStore(kSettingModeLocal), 1);
        SetFolderSettings(&m_settings);
    }
    void TearDown() override
    {
        SetFolderSettings(nullptr);
        SetFolderImageController(nullptr);
    }
    test::CTempFolder m_folder;
    CAppContext m_settings{m_folder / L"Pixavon.xml", L"Software\\PixavonTests\\unused"};
};

TEST_F(CacheFolderTest, AnExistingCachePathWinsWithATrailingSeparator)
{
    CString cache = m_folder / L"cache";
    ASSERT_TRUE(CreateDirectoryW(cache.GetText(), nullptr));
    m_settings.WriteString(nullptr, L"CachePath", cache.GetText());
    CString out;
    EXPECT_TRUE(GetThumbnailCacheFolder(out));
    cache += L"\\";
    EXPECT_EQ(std::wstring(out.GetText()), std::wstring(cache.GetText()));
}

TEST_F(CacheFolderTest, AMissingOrEmptyCachePathGivesTheCachesOwnTemporaryFolder)
{
    CString temp;
    ASSERT_TRUE(GetDefaultThumbnailCacheFolder(temp));
    const wchar_t* settings[] = {L"", L"Z:\\no\\such\\folder", nullptr};
    for (const wchar_t* setting : settings) {
        if (setting != nullptr)
            m_settings.WriteString(nullptr, L"CachePath", setting);
        CString out;
        EXPECT_TRUE(GetThumbnailCacheFolder(out));
        EXPECT_EQ(std::wstring(out.GetText()), std::wstring(temp.GetText()));
    }
}

class CacheController : public CImageController
{
public:
    void SetCache(const wchar_t* path) { m_cachePath = path; }
};

TEST_F(CacheFolderTest, TheControllersFolderIsAskedOnceItExists)
{
    m_settings.WriteString(nullptr, L"CachePath", m_folder.Path().GetText());
    CacheController controller;
    controller.SetCache(L"Q:\\controller\\");
    SetFolderImageController(&controller);
    CString out;
    EXPECT_TRUE(GetThumbnailCacheFolder(out));
    EXPECT_EQ(std::wstring(out.GetText()), L"Q:\\controller\\");

    controller.SetCache(L"");
    CString temp;
    ASSERT_TRUE(GetDefaultThumbnailCacheFolder(temp));
    EXPECT_TRUE(GetThumbnailCacheFolder(out));
    EXPECT_EQ(std::wstring(out.GetText()), std::wstring(temp.GetText()));
}

struct Categories
{
    static inline CString root;
    static bool Lookup(const wchar_t* name, CString& path)
    {
        if (std::wstring(name) != L"Holidays")
            return false;
        path = root;
        path += L"Holidays\\2026";
        return true;
    }
};

TEST(CategoryFolders, ACategorysFolderIsMadeWithItsParentsOnlyWhenAsked)
{
    test::CTempFolder folder;
    Categories::root = folder.Path();
    SetCategoryPathLookup(&Categories::Lookup);
    CString out;
    EXPECT_FALSE(GetCategoryFolder(L"Holidays", out, false));
    EXPECT_TRUE(GetCategoryFolder(L"Holidays", out, true));
    EXPECT_TRUE(FolderExists(out));
    EXPECT_TRUE(GetCategoryFolder(L"Holidays", out, false));
    EXPECT_FALSE(GetCategoryFolder(L"Unknown", out, true));
    EXPECT_FALSE(GetCategoryFolder(nullptr, out, true));
    SetCategoryPathLookup(nullptr);
    EXPECT_FALSE(GetCategoryFolder(L"Holidays", out, false));
}

} // namespace
