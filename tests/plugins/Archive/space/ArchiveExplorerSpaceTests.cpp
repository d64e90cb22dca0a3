// The archive space: its root, the recent archives kept in the settings, the
// search folders and the scan that finds archives in them.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/Result.h"
#include "base/shell/ShellNamespace.h"
#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/model/FolderVirtual.h"
#include "plugins/Archive/space/ArchiveExplorerSpace.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Archive/space/ArchiveTask.h"
#include "plugins/Kit/Application.h"

#include "plugins/Archive/space/ArchiveSpaceRig.h"
#include "plugins/Archive/space/WineUnixCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <winioctl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace archive_space_tests {

using archive::CArchiveExplorerSpace;
using archive::CArchiveFolder;
using archive::CArchiveTask;
using archive::CFoundArchives;
using archive_space_rig::CArchiveSpaceRig;
using test::CTempFolder;

std::vector<std::wstring> SpaceTestRecent(const CArchiveExplorerSpace& space)
{
    std::vector<std::wstring> list;
    for (int i = 0; i < space.GetRecentArchives().GetSize(); ++i)
        list.emplace_back(space.GetRecentArchives()[i].GetText());
    return list;
}

std::vector<std::wstring> SpaceTestRootChildren(const CArchiveExplorerSpace& space)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < space.GetRoot()->GetChildCount(); ++i)
        names.emplace_back(space.GetRoot()->GetChildAt(i)->GetIdentity().GetText());
    return names;
}

// Paths of the found archives relative to base, "/" between folders, sorted.
std::vector<std::wstring> SpaceTestFound(const CFoundArchives& found, const CString& base)
{
    std::vector<std::wstring> names;
    const std::wstring prefix(base.GetText());
    for (const auto& archive : found) {
        std::wstring path(archive->GetIdentity().GetText());
        EXPECT_EQ(path.compare(0, prefix.size(), prefix), 0) << path;
        path.erase(0, prefix.size());
        std::replace(path.begin(), path.end(), L'\\', L'/');
        names.push_back(path);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SpaceTestTouch(const CString& path)
{
    ASSERT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes("PK"))) << path.GetText();
}

std::wstring SpaceTestJoin(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? L"\n" : L"") + lines[i];
    return text;
}

// Stops the work at the given cancel check (1 = the first), as a user's
// cancel arriving in the middle would.
class CSpaceTestCancelAt final : public CArchiveTask
{
public:
    explicit CSpaceTestCancelAt(int check) : CArchiveTask(nullptr, nullptr), m_check(check) {}
    bool IsCancelled() const noexcept override { return ++m_checks >= m_check; }
    int Checks() const { return m_checks; }

private:
    int m_check;
    mutable int m_checks = 0;
};

TEST(ArchiveExplorerSpaceTests, TheManagerMakesOneSpaceWhoseRootIsNamedByTheLibrary)
{
    CArchiveSpaceRig rig;
    archive::CArchiveObjectMgr& manager = rig.Manager();
    EXPECT_EQ(manager.GetService(), &rig.context);
    CArchiveExplorerSpace* space = manager.GetSpace();
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(manager.GetSpace(), space);
    EXPECT_EQ(space->GetService(), &rig.context);
    ASSERT_NE(space->GetRoot(), nullptr);
    EXPECT_EQ(space->GetRoot()->GetKind(), archive::kArchiveFolderVirtual);
    EXPECT_EQ(space->GetRoot()->GetChildCount(), 0);
    // The library's section name stands in for a string the library lacks.
    CString expected;
    if (!kit::GetApplication()->LoadString(IDS_ARCHIVE_EXPLORER_NAME, expected) || expected.IsEmpty())
        expected = L"Archive";
    EXPECT_STREQ(space->GetRoot()->GetName().GetText(), expected.GetText());
    EXPECT_FALSE(space->IsRecentLoaded());
    EXPECT_FALSE(space->IsRootExpandedAfterScan());
    space->SetRootExpandedAfterScan(true);
    EXPECT_TRUE(space->IsRootExpandedAfterScan());
}

TEST(ArchiveExplorerSpaceTests, RecentListKeepsOnlyExistingArchiveFilesOnceEach)
{
    CTempFolder temp;
    for (const wchar_t* name :
         {L"a.zip", L"b.CBR", L"c.rar", L"d.cbz", L"run.exe", L"notes.txt", L"a.zip.bak"})
        SpaceTestTouch(temp / name);
    ASSERT_TRUE(::CreateDirectoryW(temp / L"folder.zip", nullptr));
    const std::wstring base(temp.Path().GetText());
    std::wstring upper(base + L"A.ZIP");
    struct SCase
    {
        const char* what;
        std::vector<std::wstring> stored;
        std::vector<std::wstring> read;
    };
    const SCase cases[] = {
        {"every archive extension",
         {base + L"a.zip", base + L"b.CBR", base + L"c.rar", base + L"d.cbz"},
         {base + L"a.zip", base + L"b.CBR", base + L"c.rar", base + L"d.cbz"}},
        {"the same path in other case", {base + L"a.zip", upper, base + L"a.zip"}, {base + L"a.zip"}},
        // "Browse..." hands these to the shell: a program must never be one.
        {"a program, a text and a backup", {base + L"run.exe", base + L"notes.txt", base + L"a.zip.bak"}, {}},
        {"a missing archive and a folder",
         {base + L"gone.zip", base + L"folder.zip", base + L"c.rar"},
         {base + L"c.rar"}},
        {"empty lines and a carriage return",
         {L"", base + L"c.rar\r", base + L"d.cbz", L""},
         {base + L"d.cbz"}},
        {"nothing stored", {}, {}},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CArchiveSpaceRig rig;
        rig.StoreRecent(SpaceTestJoin(item.stored));
        EXPECT_EQ(rig.Space().LoadRecent(), 1);
        EXPECT_TRUE(rig.Space().IsRecentLoaded());
        EXPECT_EQ(SpaceTestRecent(rig.Space()), item.read);
    }
}

TEST(ArchiveExplorerSpaceTests, RecentListReadsEveryLineAndSavesTheFirstTwenty)
{
    CTempFolder temp;
    std::vector<std::wstring> paths;
    for (int i = 0; i < 25; ++i) {
        const std::wstring name = L"archive" + std::to_wstring(i) + L".zip";
        SpaceTestTouch(temp / name.c_str());
        paths.push_back(std::wstring(temp.Path().GetText()) + name);
    }
    CArchiveSpaceRig rig;
    rig.StoreRecent(SpaceTestJoin(paths));
    rig.Space().LoadRecent();
    EXPECT_EQ(SpaceTestRecent(rig.Space()), paths);
    EXPECT_EQ(rig.Space().SaveRecent(), 1);
    EXPECT_EQ(rig.StoredRecent(),
              SpaceTestJoin(std::vector<std::wstring>(paths.begin(), paths.begin() + 20)));
    // The rest stay in memory until the space goes.
    EXPECT_EQ(rig.Space().GetRecentArchives().GetSize(), 25);
}

TEST(ArchiveExplorerSpaceTests, AddRecentMovesThePathToTheFrontInTheCallersCase)
{
    CTempFolder temp;
    const std::wstring base(temp.Path().GetText());
    const std::vector<std::wstring> start = {base + L"one.zip", base + L"two.zip", base + L"three.zip"};
    for (const std::wstring& path : start)
        SpaceTestTouch(CString(path.c_str()));
    struct SCase
    {
        const char* what;
        std::wstring added;
        std::vector<std::wstring> list;
    };
    const SCase cases[] = {
        {"already first", base + L"one.zip", start},
        {"third in other case",
         base + L"THREE.zip",
         {base + L"THREE.zip", base + L"one.zip", base + L"two.zip"}},
        {"second", base + L"two.zip", {base + L"two.zip", base + L"one.zip", base + L"three.zip"}},
        {"new",
         base + L"four.cbz",
         {base + L"four.cbz", base + L"one.zip", base + L"two.zip", base + L"three.zip"}},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CArchiveSpaceRig rig;
        rig.StoreRecent(SpaceTestJoin(start));
        // The stored list is read first, so that saving never loses it.
        EXPECT_EQ(rig.Space().AddRecent(CString(item.added.c_str())), 1);
        EXPECT_EQ(SpaceTestRecent(rig.Space()), item.list);
        EXPECT_EQ(rig.Space().GetRoot()->GetChildCount(), 0);
        rig.EndService();
        EXPECT_EQ(rig.StoredRecent(), SpaceTestJoin(item.list));
    }
}

TEST(ArchiveExplorerSpaceTests, PopulateRootAddsTheRecentArchivesOnceInListOrder)
{
    CTempFolder temp;
    const std::wstring base(temp.Path().GetText());
    const std::vector<std::wstring> paths = {base + L"b.zip", base + L"a.rar"};
    for (const std::wstring& path : paths)
        SpaceTestTouch(CString(path.c_str()));
    CArchiveSpaceRig rig;
    rig.StoreRecent(SpaceTestJoin(paths));
    EXPECT_EQ(rig.Space().PopulateRoot(), 1);
    EXPECT_EQ(rig.Space().PopulateRoot(), 1);
    EXPECT_EQ(SpaceTestRootChildren(rig.Space()), paths);
    for (int i = 0; i < rig.Space().GetRoot()->GetChildCount(); ++i)
        EXPECT_EQ(rig.Space().GetRoot()->GetChildAt(i)->GetKind(), archive::kArchiveFolderArchive);
    // The list is read once: later changes to the store are not seen.
    rig.StoreRecent(L"");
    rig.Space().PopulateRoot();
    EXPECT_EQ(SpaceTestRecent(rig.Space()), paths);
    // An archive path that differs in case is another node.
    EXPECT_EQ(rig.Space().AddArchive(CString((base + L"B.ZIP").c_str())), 1);
    EXPECT_EQ(rig.Space().GetRoot()->GetChildCount(), 3);
}

TEST(ArchiveExplorerSpaceTests, ClearHistoryKeepsTheArchivesOnlyTheScanFound)
{
    CTempFolder temp;
    const std::wstring base(temp.Path().GetText());
    const std::vector<std::wstring> recent = {base + L"r1.zip", base + L"r2.cbr"};
    for (const std::wstring& path : recent)
        SpaceTestTouch(CString(path.c_str()));
    CArchiveSpaceRig rig;
    rig.StoreRecent(SpaceTestJoin(recent));
    rig.Space().PopulateRoot();
    rig.Space().AddArchive(CString((base + L"scanned.zip").c_str()));
    EXPECT_EQ(rig.Space().ClearHistory(), 1);
    EXPECT_EQ(SpaceTestRootChildren(rig.Space()), std::vector<std::wstring>{base + L"scanned.zip"});
    EXPECT_TRUE(SpaceTestRecent(rig.Space()).empty());
    EXPECT_EQ(rig.StoredRecent(), L"");
}

TEST(ArchiveExplorerSpaceTests, EndingTheServiceSavesOnlyAListThatWasRead)
{
    CTempFolder temp;
    const std::wstring kept = std::wstring(temp.Path().GetText()) + L"kept.zip";
    SpaceTestTouch(CString(kept.c_str()));
    CArchiveSpaceRig rig;
    rig.StoreRecent(kept);
    // A space whose root was never expanded has no list to write: the stored
    // one stays as it is.
    rig.Space();
    rig.EndService();
    EXPECT_EQ(rig.StoredRecent(), kept);
    rig.settings.writes.clear();
    rig.Space().PopulateRoot();
    rig.EndService();
    EXPECT_EQ(rig.settings.writes, std::vector<std::wstring>{L"Archive\\RecentArchives"});
    EXPECT_EQ(rig.StoredRecent(), kept);
}

TEST(ArchiveExplorerSpaceTests, SearchFoldersAreTheExistingDirectoriesOfTheSetting)
{
    CTempFolder temp;
    ASSERT_TRUE(::CreateDirectoryW(temp / L"one", nullptr));
    ASSERT_TRUE(::CreateDirectoryW(temp / L"two", nullptr));
    SpaceTestTouch(temp / L"file.zip");
    const std::wstring one = std::wstring(temp.Path().GetText()) + L"one";
    const std::wstring two = std::wstring(temp.Path().GetText()) + L"two\\";
    struct SCase
    {
        const char* what;
        std::wstring setting;
        std::vector<std::wstring> folders;
    };
    const SCase cases[] = {
        {"in order, duplicates kept", one + L";" + two + L";" + one, {one, two, one}},
        {"missing, file and empty pieces left out",
         L";" + one + L"x;" + std::wstring(temp.Path().GetText()) + L"file.zip;;" + two,
         {two}},
        // The system drops trailing blanks from a path by itself, not leading ones.
        {"pieces are not trimmed", L" " + one + L";\t" + two, {}},
        {"empty", L"", {}},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.what);
        CArchiveSpaceRig rig;
        rig.context.searchFolders = item.setting.c_str();
        CStringArray folders;
        folders.Add(CString(L"stale"));
        EXPECT_EQ(rig.Space().GetSearchFolders(folders), 1);
        std::vector<std::wstring> got;
        for (int i = 0; i < folders.GetSize(); ++i)
            got.emplace_back(folders[i].GetText());
        EXPECT_EQ(got, item.folders);
    }
}

// Only the list is taken here: nothing scans the prefix's documents folder.
TEST(ArchiveExplorerSpaceTests, SearchFoldersStartWithTheDocumentsFolderWhenAsked)
{
    CTempFolder temp;
    CString documents;
    if (!GetSpecialFolderPath(CSIDL_PERSONAL, documents) || documents.IsEmpty())
        GTEST_SKIP() << "the shell gives no documents folder here";
    CArchiveSpaceRig rig;
    rig.context.searchMyDocuments = 1;
    rig.context.searchFolders = temp.Path();
    CStringArray folders;
    rig.Space().GetSearchFolders(folders);
    ASSERT_EQ(folders.GetSize(), 2);
    EXPECT_STREQ(folders[0].GetText(), documents.GetText());
    EXPECT_STREQ(folders[1].GetText(), temp.Path().GetText());
}

// A tree of files and folders below temp: "name/" makes a folder, anything
// else a small file.
void SpaceTestMakeTree(const CTempFolder& temp, const std::vector<std::wstring>& items)
{
    for (const std::wstring& item : items) {
        std::wstring path = std::wstring(temp.Path().GetText()) + item;
        std::replace(path.begin(), path.end(), L'/', L'\\');
        if (!path.empty() && path.back() == L'\\')
            ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr)) << path;
        else
            SpaceTestTouch(CString(path.c_str()));
    }
}

TEST(ArchiveExplorerSpaceTests, ScanFindsArchivesByExtensionInEveryOrdinaryFolder)
{
    CTempFolder temp;
    SpaceTestMakeTree(temp, {L"x.ZIP", L"y.Cbr", L"x.zip.bak", L"x.7z", L"zip", L"z.zip/", L"z.zip/inner.rar",
                             L"deep/", L"deep/er/", L"deep/er/comic.cbz", L".hidden/", L".hidden/h.zip",
                             L"system/", L"system/s.zip", L"empty/"});
    ASSERT_TRUE(::SetFileAttributesW(temp / L".hidden", FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(::SetFileAttributesW(temp / L"system", FILE_ATTRIBUTE_SYSTEM));
    // Wine keeps the attribute only where the host file system takes extended
    // attributes; where it does not, the folder is an ordinary one.
    const bool systemKept = (::GetFileAttributesW(temp / L"system") & FILE_ATTRIBUTE_SYSTEM) != 0;
    std::vector<std::wstring> expected = {L".hidden/h.zip", L"deep/er/comic.cbz", L"x.ZIP", L"y.Cbr",
                                          L"z.zip/inner.rar"};
    if (!systemKept)
        expected.insert(expected.begin() + 2, L"system/s.zip");
    CArchiveSpaceRig rig;
    CArchiveTask task(rig.Space().GetRoot(), nullptr);
    CFoundArchives found;
    // Without the trailing separator, with it, and with "/".
    CString bare(temp.Path());
    bare.Assign(temp.Path().GetText(), temp.Path().GetLength() - 1);
    CString slash(bare);
    slash += L"/";
    for (const CString& directory : {bare, temp.Path(), slash}) {
        SCOPED_TRACE(directory.GetText());
        found.clear();
        EXPECT_EQ(rig.Space().ScanDirectory(directory, found, &task), kResultOk);
        CString base(bare);
        base += directory == slash ? L"/" : L"\\";
        EXPECT_EQ(SpaceTestFound(found, base), expected) << "system attribute kept: " << systemKept;
        for (const auto& archive : found)
            EXPECT_EQ(archive->GetKind(), archive::kArchiveFolderArchive);
    }
    found.clear();
    EXPECT_EQ(rig.Space().ScanDirectory(temp / L"missing", found, &task), kResultOk);
    EXPECT_EQ(rig.Space().ScanDirectory(CString(L""), found, nullptr), kResultOk);
    EXPECT_TRUE(found.empty());
}

TEST(ArchiveExplorerSpaceTests, ScanStopsBelowTheDepthLimit)
{
    CTempFolder temp;
    // Folder i holds level<i>.zip; the search folder is level 0.
    std::wstring relative;
    std::vector<std::wstring> items = {L"level0.zip"};
    const int deepest = CArchiveExplorerSpace::kMaxScanDepth + 2;
    for (int level = 1; level <= deepest; ++level) {
        relative += L"d/";
        items.push_back(relative);
        items.push_back(relative + L"level" + std::to_wstring(level) + L".zip");
    }
    SpaceTestMakeTree(temp, items);
    CArchiveSpaceRig rig;
    CFoundArchives found;
    EXPECT_EQ(rig.Space().ScanDirectory(temp.Path(), found, nullptr), kResultOk);
    EXPECT_EQ(found.size(), static_cast<size_t>(CArchiveExplorerSpace::kMaxScanDepth + 1));
    std::vector<std::wstring> names = SpaceTestFound(found, temp.Path());
    const std::wstring last = L"level" + std::to_wstring(CArchiveExplorerSpace::kMaxScanDepth) + L".zip";
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::wstring& name) {
        return name.size() >= last.size() && name.compare(name.size() - last.size(), last.size(), last) == 0;
    }));
}

// A directory link from folder\loop back to folder: a symbolic link, or a
// junction (a mount-point reparse point) where links are not allowed.
bool SpaceTestMakeLoop(const CString& folder, const CString& link)
{
    // Wine 8 answers TRUE and makes nothing: believe only what is there.
    if (::CreateSymbolicLinkW(link, folder, SYMBOLIC_LINK_FLAG_DIRECTORY) &&
        ::GetFileAttributesW(link) != INVALID_FILE_ATTRIBUTES)
        return true;
    if (!::CreateDirectoryW(link, nullptr))
        return false;
    const CKernelHandle handle(::CreateFileW(link, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                             nullptr));
    if (!handle) {
        ::RemoveDirectoryW(link);
        return false;
    }
    // REPARSE_DATA_BUFFER's mount-point form: substitute name "\??\<folder>",
    // then an empty print name, both terminated.
    std::wstring target = L"\\??\\" + std::wstring(folder.GetText());
    const USHORT targetBytes = static_cast<USHORT>(target.size() * sizeof(wchar_t));
    std::vector<BYTE> buffer(8 + 8 + targetBytes + 2 * sizeof(wchar_t) + 16, 0);
    auto put16 = [&](size_t at, USHORT value) { memcpy(buffer.data() + at, &value, sizeof(value)); };
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    memcpy(buffer.data(), &tag, sizeof(tag));
    put16(4, static_cast<USHORT>(8 + targetBytes + 2 * sizeof(wchar_t)));
    put16(8, 0);
    put16(10, targetBytes);
    put16(12, static_cast<USHORT>(targetBytes + sizeof(wchar_t)));
    put16(14, 0);
    memcpy(buffer.data() + 16, target.data(), targetBytes);
    DWORD returned = 0;
    const BOOL made = ::DeviceIoControl(handle, FSCTL_SET_REPARSE_POINT, buffer.data(),
                                        static_cast<DWORD>(8 + 8 + targetBytes + 2 * sizeof(wchar_t)),
                                        nullptr, 0, &returned, nullptr);
    if (!made)
        ::RemoveDirectoryW(link);
    return made != 0;
}

TEST(ArchiveExplorerSpaceTests, ScanSkipsDirectoryLinksThatLeadBackUp)
{
    CTempFolder temp;
    SpaceTestMakeTree(temp, {L"tree/", L"tree/a.zip", L"tree/sub/", L"tree/sub/b.rar"});
    const CString tree = temp / L"tree";
    const CString link = temp / L"tree\\sub\\loop";
    if (!SpaceTestMakeLoop(tree, link))
        GTEST_SKIP() << "this system makes neither directory links nor junctions (Wine 8 refuses both)";
    // The link goes before the folder does, so that removing the folder does
    // not walk into it.
    struct SLinkRemover
    {
        CString path;
        ~SLinkRemover() { ::RemoveDirectoryW(path); }
    } remover{link};
    const DWORD attributes = ::GetFileAttributesW(link);
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "the link is not reported as one";
    CArchiveSpaceRig rig;
    CFoundArchives found;
    EXPECT_EQ(rig.Space().ScanDirectory(tree, found, nullptr), kResultOk);
    CString base(tree);
    base += L"\\";
    EXPECT_EQ(SpaceTestFound(found, base), (std::vector<std::wstring>{L"a.zip", L"sub/b.rar"}));
}

// Wine 8 makes no Windows links or junctions, but a disk it serves may hold
// host links, which it reports as reparse points: a loop of them is skipped
// like a junction loop on Windows.
TEST(ArchiveExplorerSpaceTests, ScanSkipsAHostLinkLoopThatWineReportsAsAReparsePoint)
{
    if (!wine_unix_command::IsWine())
        GTEST_SKIP() << "host links exist only under Wine";
    auto temp = std::make_unique<CTempFolder>();
    SpaceTestMakeTree(*temp, {L"tree/", L"tree/a.zip", L"tree/sub/", L"tree/sub/b.rar"});
    const CString tree = *temp / L"tree";
    const std::wstring sub = std::wstring(temp->Path().GetText()) + L"tree\\sub";
    const std::wstring link = sub + L"\\loop";
    const std::string unixTree = wine_unix_command::UnixPath(tree.GetText());
    ASSERT_FALSE(unixTree.empty());
    ASSERT_TRUE(wine_unix_command::StartUnixProgram("/bin/ln", {"-s", unixTree, unixTree + "/sub/loop"}));
    ASSERT_TRUE(wine_unix_command::WaitForPath(sub, link));

    EXPECT_NE(::GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);

    CArchiveSpaceRig rig;
    CFoundArchives found;
    EXPECT_EQ(rig.Space().ScanDirectory(tree, found, nullptr), kResultOk);
    CString base(tree);
    base += L"\\";
    EXPECT_EQ(SpaceTestFound(found, base), (std::vector<std::wstring>{L"a.zip", L"sub/b.rar"}));

    // Removing the folder would walk the loop: the link goes first, and when
    // it will not, the folder is left behind rather than walked.
    ASSERT_TRUE(wine_unix_command::StartUnixProgram("/bin/rm", {"-f", unixTree + "/sub/loop"}));
    if (!wine_unix_command::WaitForPath(sub, link, false)) {
        ADD_FAILURE() << "the link loop stayed; its folder is left in place";
        static_cast<void>(temp.release());
    }
}

TEST(ArchiveExplorerSpaceTests, CancelStopsTheScanAtTheNextEntryAndClosesItsSearches)
{
    CTempFolder temp;
    std::vector<std::wstring> items;
    std::wstring relative;
    for (int level = 0; level < 6; ++level) {
        items.push_back(relative + L"a" + std::to_wstring(level) + L".zip");
        items.push_back(relative + L"b" + std::to_wstring(level) + L".zip");
        relative += L"d/";
        items.push_back(relative);
    }
    SpaceTestMakeTree(temp, items);
    CArchiveSpaceRig rig;
    CFoundArchives all;
    ASSERT_EQ(rig.Space().ScanDirectory(temp.Path(), all, nullptr), kResultOk);
    ASSERT_EQ(all.size(), 12u);
    for (int check : {1, 4, 12}) {
        SCOPED_TRACE(check);
        CSpaceTestCancelAt task(check);
        CFoundArchives found;
        EXPECT_EQ(rig.Space().ScanDirectory(temp.Path(), found, &task), kResultCancelled);
        EXPECT_EQ(task.Checks(), check); // nothing more was looked at
        EXPECT_LT(found.size(), all.size());
    }
    // Every search was closed on the way out: each folder of the deepest
    // chain can go at once.
    CSpaceTestCancelAt task(20);
    CFoundArchives found;
    ASSERT_EQ(rig.Space().ScanDirectory(temp.Path(), found, &task), kResultCancelled);
    std::wstring deepest = std::wstring(temp.Path().GetText());
    for (int level = 0; level < 6; ++level)
        deepest += L"d\\";
    for (int level = 6; level > 0; --level) {
        WIN32_FIND_DATAW data;
        {
            const CFindHandle search(::FindFirstFileW((deepest + L"*").c_str(), &data));
            for (bool more = static_cast<bool>(search); more; more = ::FindNextFileW(search, &data) != 0) {
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    ::DeleteFileW((deepest + data.cFileName).c_str());
            }
        }
        EXPECT_TRUE(::RemoveDirectoryW(deepest.c_str())) << level << " " << ::GetLastError();
        deepest.erase(deepest.size() - 2);
    }
}

TEST(ArchiveExplorerSpaceTests, ScanSearchFoldersScansEachFolderInTurnAndStopsWhenCancelled)
{
    CTempFolder temp;
    SpaceTestMakeTree(temp, {L"one/", L"one/a.zip", L"two/", L"two/b.cbz", L"two/c.zip"});
    CArchiveSpaceRig rig;
    const std::wstring one = std::wstring(temp.Path().GetText()) + L"one";
    const std::wstring two = std::wstring(temp.Path().GetText()) + L"two";
    rig.context.searchFolders = (two + L";" + one).c_str();
    CArchiveTask task(rig.Space().GetRoot(), nullptr);
    CFoundArchives found;
    EXPECT_EQ(rig.Space().ScanSearchFolders(rig.Space().GetRoot(), found, &task), kResultOk);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(std::wstring(found.back()->GetIdentity().GetText()), one + L"\\a.zip");
    // The scan never touches the model.
    EXPECT_EQ(rig.Space().GetRoot()->GetChildCount(), 0);

    CSpaceTestCancelAt cancelled(2);
    found.clear();
    EXPECT_EQ(rig.Space().ScanSearchFolders(rig.Space().GetRoot(), found, &cancelled), kResultCancelled);
    EXPECT_EQ(cancelled.Checks(), 2);
    EXPECT_LE(found.size(), 1u);
}

TEST(ArchiveExplorerSpaceTests, TaskCancelIsSeenOnAnotherThreadAndTheRevealIsCopied)
{
    CArchiveSpaceRig rig;
    CArchiveTask task(rig.Space().GetRoot(), reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(task.GetFolder(), rig.Space().GetRoot());
    EXPECT_EQ(task.GetOwnerWindow(), reinterpret_cast<HWND>(0x1234));
    EXPECT_FALSE(task.IsCancelled());
    EXPECT_TRUE(task.GetRevealPath().GetSize() == 0);
    EXPECT_TRUE(task.GetExpand());
    EXPECT_TRUE(task.GetSelect());
    task.SetTaskId(7);
    EXPECT_EQ(task.GetTaskId(), 7);

    CStringArray path;
    path.Add(CString(L"a"));
    path.Add(CString(L"b"));
    ASSERT_TRUE(task.SetReveal(path, reinterpret_cast<HTREEITEM>(0x55), true, false));
    path.RemoveAll();
    ASSERT_EQ(task.GetRevealPath().GetSize(), 2);
    EXPECT_STREQ(task.GetRevealPath()[1].GetText(), L"b");
    EXPECT_EQ(task.GetTreeItem(), reinterpret_cast<HTREEITEM>(0x55));
    EXPECT_FALSE(task.GetSelect());

    std::thread worker([&task] { EXPECT_EQ(task.Cancel(), 0); });
    worker.join();
    EXPECT_TRUE(task.IsCancelled());
    CFoundArchives found;
    CTempFolder temp;
    SpaceTestTouch(temp / L"a.zip");
    EXPECT_EQ(rig.Space().ScanDirectory(temp.Path(), found, &task), kResultCancelled);
    EXPECT_TRUE(found.empty());
}

} // namespace archive_space_tests
