#include "base/core/Platform.h"

#include "base/files/Path.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameMenus.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "program/program/ProgramProbe.h"
#include "services/manager/ServiceMgr.h"
#include "services/model/ExplorerInterfaces.h"
#include "sources/SourceServices.h"
#include "support/AbrWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// Pixavon.exe started on brush sets with the Quillset library beside it, as
// the build writes it: a version-2 and a version-6 set open as folders whose
// brushes all get their thumbnails under the names the library gives them,
// and "New Brush" run from the context menu, its size dialog answered,
// appends a brush that the open browse shows as the set's next item. Every
// wait is bounded by the probe's answers.
namespace program_quillset {

using namespace program_probe;
using test::Bytes;
using test::CTempFolder;

// The explorer's key (plugins/Quillset/explorer/QuillsetNewExplorerQuillset.h)
// and its size dialog's boxes (plugins/Quillset/QuillsetResources.h).
constexpr const wchar_t* kNewBrushExplorerKey = L"QuillsetNewExplorer";
constexpr int kNewBrushWidthBox = 1005;
constexpr int kNewBrushHeightBox = 1006;

struct ProgramBrush
{
    uint32_t width;
    uint32_t height;
    uint8_t seed;
};

Bytes ProgramBrushSamples(const ProgramBrush& brush)
{
    Bytes samples;
    for (uint32_t y = 0; y < brush.height; ++y) {
        for (uint32_t x = 0; x < brush.width; ++x)
            samples.push_back(static_cast<uint8_t>(40 + (x * 29 + y * 17 + brush.seed * 11) % 200));
    }
    return samples;
}

const ProgramBrush kVersion2Brushes[] = {{24, 16, 1}, {12, 30, 2}, {20, 20, 3}};
const ProgramBrush kVersion6Brushes[] = {{18, 18, 4}, {32, 10, 5}};

// Raw samples in version-2 records, as the library itself writes its sets.
Bytes ProgramVersion2Set()
{
    std::vector<Bytes> records;
    for (const ProgramBrush& brush : kVersion2Brushes)
        records.push_back(test::AbrSampledRecord(
            2, test::AbrSized(brush.width, brush.height, test::AbrRaw(ProgramBrushSamples(brush)))));
    return test::AbrSet(2, records);
}

// PackBits rows in the "samp" section of a version-6 set.
Bytes ProgramVersion6Set()
{
    std::vector<Bytes> brushes;
    for (const ProgramBrush& brush : kVersion6Brushes)
        brushes.push_back(
            test::AbrV6Brush(2, test::AbrSized(brush.width, brush.height,
                                               test::AbrPackRows(ProgramBrushSamples(brush), brush.width))));
    return test::AbrV6Set(2, {test::AbrSection("desc", {0, 0, 0, 0}), test::AbrSampSection(brushes)});
}

std::vector<std::wstring> ProgramBrushNames(const wchar_t* title, int count)
{
    std::vector<std::wstring> names;
    for (int number = 1; number <= count; ++number)
        names.push_back(std::wstring(title) + L"-" + std::to_wstring(number) + L".abr");
    return names;
}

std::wstring BrushWindowText(HWND window)
{
    wchar_t text[256] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 10000,
                          &copied);
    return text;
}

// A fresh installation folder as the build lays it out: the program, the
// Quillset library and the probe plug-in beside it, and the settings of an
// earlier start; and a folder of brush sets elsewhere.
class ProgramQuillset : public ::testing::Test
{
protected:
    ProgramQuillset() : m_program(m_folder / L"Pixavon.exe"), m_probeFile(m_folder / L"probe.txt")
    {
        EXPECT_TRUE(::CopyFileW(SourceProgram(), m_program, FALSE)) << "copy the program";
        EXPECT_TRUE(::CopyFileW(SourceProbe(), m_folder / L"ProbePlugin.dll", FALSE)) << "copy the probe";
        EXPECT_TRUE(::CopyFileW(CString(PIXAVON_PLUGIN_Quillset), m_folder / L"Quillset.dll", FALSE))
            << "copy the Quillset library";
        WriteProgramSettings(m_folder / L"Pixavon.xml");
        m_version2 = m_sets / L"Soft.abr";
        m_version6 = m_sets / L"Hard.abr";
        EXPECT_TRUE(CTempFolder::WriteBytes(m_version2, ProgramVersion2Set()));
        EXPECT_TRUE(CTempFolder::WriteBytes(m_version6, ProgramVersion6Set()));
    }

    static CString SetUri(const CString& path)
    {
        CString uri(L"quillset:///");
        uri += path;
        return uri;
    }

    // Starts the program on location, lets check look at the main window,
    // then closes it and waits for the end.
    void RunOn(const CString& location, const std::function<void(HWND, DWORD)>& check)
    {
        CProgramRun run(m_program, Join(L"\"", location, L"\""), m_probeFile);
        ASSERT_TRUE(run.Started()) << "error " << run.StartError();
        HWND window = run.WaitForWindow();
        ASSERT_NE(window, nullptr) << "no window appeared";
        check(window, run.ProcessId());
        // A dialog left open by a failure is closed first, so that the
        // program still ends.
        if (HWND dialog = FindDialogOf(run.ProcessId()))
            ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(::PostMessageW(window, WM_CLOSE, 0, 0));
        ::PostMessageW(window, WM_COMMAND, ID_TRAY_EXIT, 0);
        EXPECT_EQ(run.WaitForExit(), 1);
    }

    // Waits until the browse holds exactly names, every item with its
    // thumbnail.
    static void ExpectBrowse(HWND window, const std::vector<std::wstring>& names)
    {
        const int count = static_cast<int>(names.size());
        ASSERT_TRUE(WaitForBrowse(window, count, true))
            << "items " << AskBrowse(window, CMainFrame::kProbeItemCount) << ", thumbnails "
            << AskBrowse(window, CMainFrame::kProbeThumbnailCount) << ", expected " << count;
        CProbeReplyWindow reply;
        ASSERT_NE(reply.Get(), nullptr);
        EXPECT_EQ(AskItemNames(window, reply), names);
        for (int i = 0; i < count; ++i) {
            ProbeThumbnail thumbnail;
            ASSERT_TRUE(AskThumbnail(window, reply, i, thumbnail)) << "item " << i;
            EXPECT_GT(thumbnail.width, 0) << "item " << i;
            EXPECT_GT(thumbnail.height, 0) << "item " << i;
        }
    }

    // The command id of "New Brush" in the program's menus: the context-menu
    // explorers' commands follow their list, which the program builds from
    // its built-in services and the libraries in its folder. A manager of
    // the test's own over the same folder builds the same list.
    UINT NewBrushCommand()
    {
        CServiceMgrOptions options;
        options.programPath = m_program;
        options.sourceFactory = &CreateSourceService;
        CServiceMgr manager(options);
        EXPECT_EQ(manager.Start(), 0);
        // As the main window does when it is made.
        manager.GetProviderObjectMgr()->Refresh();
        const CProviderPtrArray* list =
            manager.GetProviderObjectMgr()->GetExplorerList(kExplorerListContextMenu);
        if (list == nullptr)
            return 0;
        for (int index = 0; index < list->GetCount(); ++index) {
            IExplorer* explorer = list->GetExplorerAt(index);
            if (explorer != nullptr && explorer->GetKey() != nullptr &&
                std::wcscmp(explorer->GetKey(), kNewBrushExplorerKey) == 0)
                return CMainFrameMenus::kFirstContextMenuExplorerCommand + static_cast<UINT>(index);
        }
        return 0;
    }

    CTempFolder m_folder;
    CTempFolder m_sets;
    CString m_program;
    CString m_probeFile;
    CString m_version2;
    CString m_version6;
};

TEST_F(ProgramQuillset, BothSetVersionsOpenWithEveryBrushNamedAndGivenItsThumbnail)
{
    RunOn(SetUri(m_version2), [&](HWND window, DWORD) {
        ExpectBrowse(window, ProgramBrushNames(L"Soft", int(std::size(kVersion2Brushes))));
    });
    RunOn(SetUri(m_version6), [&](HWND window, DWORD) {
        ExpectBrowse(window, ProgramBrushNames(L"Hard", int(std::size(kVersion6Brushes))));
    });
}

TEST_F(ProgramQuillset, NewBrushFromTheContextMenuAppendsABrushThatTheBrowseShows)
{
    const UINT command = NewBrushCommand();
    ASSERT_NE(command, 0u) << "no New Brush among the context-menu explorers";
    // The version-6 set: the command rewrites it as version 2, and the
    // browse still lists its old brushes besides the new one.
    const int before = int(std::size(kVersion6Brushes));
    RunOn(SetUri(m_version6), [&](HWND window, DWORD processId) {
        ExpectBrowse(window, ProgramBrushNames(L"Hard", before));
        ASSERT_TRUE(::PostMessageW(window, WM_COMMAND, command, 0));
        HWND dialog = nullptr;
        ASSERT_TRUE(WaitForProgram([&] { return (dialog = FindDialogOf(processId)) != nullptr; }, 30000))
            << "no size dialog";
        EXPECT_EQ(BrushWindowText(dialog), L"New Brush");
        HWND width = ::GetDlgItem(dialog, kNewBrushWidthBox);
        HWND height = ::GetDlgItem(dialog, kNewBrushHeightBox);
        ASSERT_TRUE(width != nullptr && height != nullptr) << "not the size dialog";
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(width, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"64"), SMTO_ABORTIFHUNG, 10000,
                              &answer);
        ::SendMessageTimeoutW(height, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"32"), SMTO_ABORTIFHUNG, 10000,
                              &answer);
        ASSERT_TRUE(::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK))));
        ASSERT_TRUE(WaitForProgram([&] { return FindDialogOf(processId) == nullptr; }, 30000))
            << "the dialog stayed: " << BrushWindowText(FindDialogOf(processId));
        ExpectBrowse(window, ProgramBrushNames(L"Hard", before + 1));
    });
    // The set on disk was rewritten whole by the library's codec, as a
    // version-2 set of raw samples: the new brush's 64 x 32 samples and the
    // old brushes' are all in it.
    size_t samples = 64 * 32;
    for (const ProgramBrush& brush : kVersion6Brushes)
        samples += brush.width * brush.height;
    const Bytes after = CTempFolder::ReadBytes(m_version6);
    EXPECT_NE(after, ProgramVersion6Set());
    EXPECT_GT(after.size(), samples);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], 0);
    EXPECT_EQ(after[1], 2) << "rewritten as a version-2 set";
    // The version-6 original is kept beside it, as it was.
    CString backup(m_version6);
    backup += L".bak";
    EXPECT_EQ(CTempFolder::ReadBytes(backup), ProgramVersion6Set());
    // Opened afresh, the set the codec wrote lists the old brushes and the
    // new one, each with its thumbnail.
    RunOn(SetUri(m_version6),
          [&](HWND window, DWORD) { ExpectBrowse(window, ProgramBrushNames(L"Hard", before + 1)); });
}

} // namespace program_quillset
