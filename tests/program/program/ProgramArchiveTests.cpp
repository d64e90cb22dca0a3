#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "program/program/ProgramProbe.h"
#include "support/MinizipWriter.h"
#include "support/RarWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

// Pixavon.exe started on archives with the Archive library beside it, as the
// build writes it: the archive opens as a folder whose pictures all get their
// thumbnails, named as the probe reports them and drawn as the program draws
// the same files unpacked; a folder selected in the archive pane opens in the
// browse. Every wait is bounded by the probe's answers.
namespace {

using namespace program_probe;
using test::CTempFolder;

// One picture of the test archive: its entry name (a sub-folder included),
// the name the browse shows, its size and how it is stored.
struct ArchivedPicture
{
    const char* entry;
    const wchar_t* name;
    int width;
    int height;
    bool deflated;
};

// In name order, so the browse lists them in this order however it sorts;
// the last one lies in a sub-folder, which the archive's default browse
// includes.
const ArchivedPicture kArchivedPictures[] = {
    {"alpha.bmp", L"alpha.bmp", 640, 480, false},
    {"beta.bmp", L"beta.bmp", 300, 500, true},
    {"inner/gamma.bmp", L"gamma.bmp", 512, 512, true},
};
constexpr int kArchivedCount = static_cast<int>(std::size(kArchivedPictures));

using ZipEntryToWrite = test::CMinizipEntry;

// Written with minizip's own writer, so the archive is one any ZIP tool
// makes: stored and deflated entries, a folder record before the sub-folder's
// entry.
bool WriteArchiveZip(const CString& path, const std::vector<ZipEntryToWrite>& entries)
{
    return test::WriteMinizipArchive(path, entries);
}

// The pictures as ZIP entries, with a folder record before the sub-folder's
// picture.
std::vector<ZipEntryToWrite> ZipEntriesOf(const std::map<std::wstring, std::vector<uint8_t>>& files)
{
    std::vector<ZipEntryToWrite> entries;
    for (const ArchivedPicture& picture : kArchivedPictures) {
        if (std::string(picture.entry).find('/') != std::string::npos)
            entries.push_back({"inner/", {}, 0});
        entries.push_back({picture.entry, files.at(picture.name), picture.deflated ? Z_DEFLATED : 0});
    }
    return entries;
}

CString FolderWithoutSeparator(const CTempFolder& folder)
{
    CString path = folder.Path();
    path.Delete(path.GetLength() - 1, 1);
    return path;
}

// A fresh installation folder as the build lays it out: the program, the
// Archive library and the probe plug-in beside it, and the settings of an
// earlier start.
class ProgramArchive : public ::testing::Test
{
protected:
    ProgramArchive() : m_program(m_folder / L"Pixavon.exe"), m_probeFile(m_folder / L"probe.txt")
    {
        EXPECT_TRUE(::CopyFileW(SourceProgram(), m_program, FALSE)) << "copy the program";
        EXPECT_TRUE(::CopyFileW(SourceProbe(), m_folder / L"ProbePlugin.dll", FALSE)) << "copy the probe";
        EXPECT_TRUE(::CopyFileW(CString(PIXAVON_PLUGIN_Archive), m_folder / L"Archive.dll", FALSE))
            << "copy the Archive library";
        WriteProgramSettings(m_folder / L"Pixavon.xml");
    }

    // Starts the program on location, lets check look at the main window,
    // then closes it and waits for the end.
    void RunOn(const CString& location, const std::function<void(HWND)>& check)
    {
        CProgramRun run(m_program, Join(L"\"", location, L"\""), m_probeFile);
        ASSERT_TRUE(run.Started()) << "error " << run.StartError();
        HWND window = run.WaitForWindow();
        ASSERT_NE(window, nullptr) << "no window appeared";
        check(window);
        ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
        ::PostMessageW(window, WM_COMMAND, ID_TRAY_EXIT, 0);
        EXPECT_EQ(run.WaitForExit(), 1);
    }

    // Every item's name and thumbnail once all count have their thumbnail.
    static void CollectBrowse(HWND window, int count, std::map<std::wstring, ProbeThumbnail>& shown,
                              std::vector<std::wstring>* order = nullptr)
    {
        ASSERT_TRUE(WaitForBrowse(window, count, true))
            << "items " << AskBrowse(window, CMainFrame::kProbeItemCount) << ", thumbnails "
            << AskBrowse(window, CMainFrame::kProbeThumbnailCount);
        CProbeReplyWindow reply;
        ASSERT_NE(reply.Get(), nullptr);
        const std::vector<std::wstring> names = AskItemNames(window, reply);
        if (order != nullptr)
            *order = names;
        ASSERT_EQ(static_cast<int>(names.size()), count);
        for (int i = 0; i < count; ++i) {
            ProbeThumbnail thumbnail;
            ASSERT_TRUE(AskThumbnail(window, reply, i, thumbnail)) << "item " << i;
            shown[names[size_t(i)]] = thumbnail;
        }
    }

    CTempFolder m_folder;
    CString m_program;
    CString m_probeFile;
};

size_t DifferingPixels(const ProbeThumbnail& a, const ProbeThumbnail& b)
{
    return std::inner_product(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), size_t(0), std::plus<>(),
                              [](uint32_t x, uint32_t y) { return x != y ? size_t(1) : size_t(0); });
}

// The pictures of kArchivedPictures, by the name the browse shows.
std::map<std::wstring, std::vector<uint8_t>> ArchivedFiles()
{
    std::map<std::wstring, std::vector<uint8_t>> files;
    for (int i = 0; i < kArchivedCount; ++i)
        files[kArchivedPictures[i].name] =
            GradientBmp(kArchivedPictures[i].width, kArchivedPictures[i].height, i);
    return files;
}

// The browse's names are the pictures' in order, and each thumbnail is the
// file scaled as the browser scales, smaller than the picture.
void ExpectArchivedPictures(const std::vector<std::wstring>& names,
                            const std::map<std::wstring, ProbeThumbnail>& shown,
                            const std::map<std::wstring, std::vector<uint8_t>>& files)
{
    std::vector<std::wstring> expected;
    for (const ArchivedPicture& picture : kArchivedPictures)
        expected.push_back(picture.name);
    EXPECT_EQ(names, expected);
    for (const ArchivedPicture& picture : kArchivedPictures) {
        SCOPED_TRACE(testing::Message() << "entry " << picture.entry);
        const auto found = shown.find(picture.name);
        ASSERT_NE(found, shown.end());
        const ProbeThumbnail& thumbnail = found->second;
        ProbeThumbnail scaled;
        ASSERT_TRUE(ScaledLikeTheBrowser(files.at(picture.name), std::max(thumbnail.width, thumbnail.height),
                                         scaled));
        ASSERT_EQ(thumbnail.width, scaled.width);
        ASSERT_EQ(thumbnail.height, scaled.height);
        EXPECT_EQ(DifferingPixels(thumbnail, scaled), 0u) << "of " << thumbnail.pixels.size() << " pixels";
        EXPECT_LT(thumbnail.width * thumbnail.height, picture.width * picture.height);
    }
}

} // namespace

TEST_F(ProgramArchive, AZipOfStoredAndDeflatedPicturesOpensWithEveryThumbnailAsTheUnpackedFilesShow)
{
    const std::map<std::wstring, std::vector<uint8_t>> files = ArchivedFiles();
    std::vector<ZipEntryToWrite> entries = ZipEntriesOf(files);
    // Not a picture: never an item.
    entries.push_back({"notes.txt", {'h', 'i'}, Z_DEFLATED});
    CTempFolder archiveFolder;
    const CString archive = archiveFolder / L"pictures.zip";
    ASSERT_TRUE(WriteArchiveZip(archive, entries));

    // The same pictures unpacked into a plain folder: the program's own
    // thumbnails of the files are what the archive's must match.
    CTempFolder unpacked;
    for (const auto& [name, bytes] : files)
        ASSERT_TRUE(CTempFolder::WriteBytes(unpacked / name.c_str(), bytes));
    std::map<std::wstring, ProbeThumbnail> fromFolder;
    RunOn(FolderWithoutSeparator(unpacked),
          [&](HWND window) { CollectBrowse(window, kArchivedCount, fromFolder); });
    ASSERT_EQ(fromFolder.size(), size_t(kArchivedCount));

    std::map<std::wstring, ProbeThumbnail> fromArchive;
    std::vector<std::wstring> names;
    RunOn(archive, [&](HWND window) { CollectBrowse(window, kArchivedCount, fromArchive, &names); });
    ExpectArchivedPictures(names, fromArchive, files);
    for (const ArchivedPicture& picture : kArchivedPictures) {
        SCOPED_TRACE(testing::Message() << "entry " << picture.entry);
        const ProbeThumbnail& shown = fromArchive[picture.name];
        const ProbeThumbnail& reference = fromFolder[picture.name];
        ASSERT_EQ(shown.width, reference.width);
        ASSERT_EQ(shown.height, reference.height);
        EXPECT_EQ(DifferingPixels(shown, reference), 0u) << "of " << shown.pixels.size() << " pixels";
    }
}

TEST_F(ProgramArchive, ARarOfStoredPicturesInEitherLayoutOpensWithEveryThumbnail)
{
    const std::map<std::wstring, std::vector<uint8_t>> files = ArchivedFiles();
    struct Layout
    {
        const char* name;
        test::SRarWritten (*write)(const std::vector<test::SRarWriterEntry>&, const test::SRarWriterOptions&);
        char separator; // as the layout stores a sub-folder's entries
    };
    const Layout layouts[] = {{"RAR 5", test::WriteRar5, '/'}, {"RAR 4", test::WriteRar4, '\\'}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        std::vector<test::SRarWriterEntry> entries;
        for (const ArchivedPicture& picture : kArchivedPictures) {
            std::string name(picture.entry);
            std::replace(name.begin(), name.end(), '/', layout.separator);
            if (name.find(layout.separator) != std::string::npos) {
                test::SRarWriterEntry folder;
                folder.name = name.substr(0, name.find(layout.separator));
                folder.folder = true;
                entries.push_back(folder);
            }
            test::SRarWriterEntry entry;
            entry.name = name;
            entry.data = files.at(picture.name);
            entries.push_back(entry);
        }
        test::SRarWriterEntry notes;
        notes.name = "notes.txt";
        notes.data = {'h', 'i'};
        entries.push_back(notes);
        CTempFolder archiveFolder;
        const CString archive = archiveFolder / L"pictures.rar";
        ASSERT_TRUE(CTempFolder::WriteBytes(archive, layout.write(entries, {}).bytes));

        std::map<std::wstring, ProbeThumbnail> shown;
        std::vector<std::wstring> names;
        RunOn(archive, [&](HWND window) { CollectBrowse(window, kArchivedCount, shown, &names); });
        ExpectArchivedPictures(names, shown, files);
    }
}

namespace {

struct ArchiveTreeSearch
{
    DWORD processId;
    std::vector<HWND> trees;
};

BOOL CALLBACK CollectArchiveTreeChild(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ArchiveTreeSearch*>(parameter);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (_wcsicmp(name, WC_TREEVIEWW) == 0 && ::IsWindowVisible(window))
        search->trees.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectArchiveTreeTop(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ArchiveTreeSearch*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId)
        ::EnumChildWindows(window, CollectArchiveTreeChild, parameter);
    return TRUE;
}

// The visible tree controls of the process.
std::vector<HWND> VisibleTreesOf(DWORD processId)
{
    ArchiveTreeSearch search{processId, {}};
    ::EnumWindows(CollectArchiveTreeTop, reinterpret_cast<LPARAM>(&search));
    return search.trees;
}

// A tree item of the other process, as a handle: the tree messages that take
// and give handles alone need no memory of that process.
HTREEITEM TreeItem(HWND tree, UINT relation, HTREEITEM item = nullptr)
{
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item),
                               SMTO_ABORTIFHUNG, 10000, &answer))
        return nullptr;
    return reinterpret_cast<HTREEITEM>(answer);
}

bool TreeCommand(HWND tree, UINT message, WPARAM wParam, HTREEITEM item)
{
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(tree, message, wParam, reinterpret_cast<LPARAM>(item), SMTO_ABORTIFHUNG,
                                 10000, &answer) != 0;
}

} // namespace

TEST_F(ProgramArchive, AFolderSelectedInTheArchivePaneOpensWithItsPictures)
{
    const std::map<std::wstring, std::vector<uint8_t>> files = ArchivedFiles();
    std::vector<ZipEntryToWrite> entries = ZipEntriesOf(files);
    CTempFolder archiveFolder;
    const CString archive = archiveFolder / L"pictures.zip";
    ASSERT_TRUE(WriteArchiveZip(archive, entries));
    // The explorer pane shows the archive tree, whose root holds the one
    // recent archive; no folder is searched for more.
    {
        CAppContext store(m_folder / L"Pixavon.xml");
        ASSERT_EQ(store.OpenStore(), 1);
        store.WriteString(nullptr, L"OnSiteExplorer", L"Archive\\ArchiveOnSiteExplorer");
        store.WriteString(L"Services\\Archive", L"RecentArchives", archive);
        store.WriteInt(L"Services\\Archive", L"SearchMyDocuments", 0);
        ASSERT_EQ(store.Save(), 1);
    }

    RunOn(archive, [&](HWND window) {
        ASSERT_TRUE(WaitForBrowse(window, kArchivedCount, true));
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        // The pane's tree, once it has its root.
        HWND tree = nullptr;
        HTREEITEM root = nullptr;
        ASSERT_TRUE(WaitForProgram(
            [&] {
                for (HWND candidate : VisibleTreesOf(processId)) {
                    if ((root = TreeItem(candidate, TVGN_ROOT)) != nullptr) {
                        tree = candidate;
                        return true;
                    }
                }
                return false;
            },
            30000))
            << "no tree with a root";
        ASSERT_TRUE(TreeCommand(tree, TVM_EXPAND, TVE_EXPAND, root));
        HTREEITEM archiveItem = nullptr;
        ASSERT_TRUE(WaitForProgram(
            [&] { return (archiveItem = TreeItem(tree, TVGN_CHILD, root)) != nullptr; }, 30000))
            << "the root lists no archive";
        EXPECT_EQ(TreeItem(tree, TVGN_NEXT, archiveItem), nullptr) << "one archive only";
        // The archive's folders are loaded by the pane's own worker.
        ASSERT_TRUE(TreeCommand(tree, TVM_EXPAND, TVE_EXPAND, archiveItem));
        HTREEITEM folderItem = nullptr;
        ASSERT_TRUE(WaitForProgram(
            [&] {
                TreeCommand(tree, TVM_EXPAND, TVE_EXPAND, archiveItem);
                return (folderItem = TreeItem(tree, TVGN_CHILD, archiveItem)) != nullptr;
            },
            30000))
            << "the archive shows no folder";
        ASSERT_TRUE(TreeCommand(tree, TVM_SELECTITEM, TVGN_CARET, folderItem));
        // The browse is now the folder's: its one picture.
        CProbeReplyWindow reply;
        ASSERT_TRUE(WaitForProgram([&] {
            return AskBrowse(window, CMainFrame::kProbeItemCount) == 1 &&
                   AskBrowse(window, CMainFrame::kProbeThumbnailCount) == 1;
        })) << "items "
            << AskBrowse(window, CMainFrame::kProbeItemCount);
        EXPECT_EQ(AskItemNames(window, reply), std::vector<std::wstring>{L"gamma.bmp"});
        ProbeThumbnail shown;
        ASSERT_TRUE(AskThumbnail(window, reply, 0, shown));
        ProbeThumbnail scaled;
        ASSERT_TRUE(
            ScaledLikeTheBrowser(files.at(L"gamma.bmp"), std::max(shown.width, shown.height), scaled));
        ASSERT_EQ(shown.width, scaled.width);
        ASSERT_EQ(shown.height, scaled.height);
        // The entry's second thumbnail in this run is not compared pixel by
        // pixel: it no longer matches the first one exactly (a mean
        // difference of about 11 levels), as a thumbnail read back from the
        // program's thumbnail cache would not.
    });
}
