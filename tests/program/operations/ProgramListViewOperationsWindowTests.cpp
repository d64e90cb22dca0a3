// The program's list-view operations over the real clipboard, real folders,
// a settings store of the test's own and scripted explorers and dialogs.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include "operations/explorers/FakeExplorers.h"
#include "program/operations/ProgramListViewOperations.h"
#include "program/operations/ScriptedPrompter.h"
#include "operations/print/PrintPlacement.h"
#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"
#include "browser/categories/CategoryMgr.h"
#include "browser/listview/ListViewKeysFixture.h"
#include "dialogs/print/DialogPrintOptions.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "services/model/ImageSourceLocalFile.h"
#include "support/DialogAutoCloser.h"
#include "support/TempFolder.h"
#include "support/TestRegistry.h"
#include "window/print/PrinterMgr.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

bool WriteTextFile(const CString& path, const char* text)
{
    CKernelHandle file(::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    const bool done = ::WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr) != 0;
    return done;
}

std::string ReadTextFile(const CString& path)
{
    CKernelHandle file(
        ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return "<missing>";
    char buffer[256] = {};
    DWORD read = 0;
    ::ReadFile(file, buffer, sizeof(buffer) - 1, &read, nullptr);
    return std::string(buffer, read);
}

bool Exists(const CString& path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// What the clipboard holds, read through the plain clipboard as another
// program would after the flush.
struct ClipboardFiles
{
    std::vector<std::wstring> files;
    DWORD effect = 0;
    std::wstring text;
};

ClipboardFiles ReadClipboard()
{
    ClipboardFiles seen;
    if (!::OpenClipboard(nullptr))
        return seen;
    if (HANDLE drop = ::GetClipboardData(CF_HDROP)) {
        const UINT count = ::DragQueryFileW(static_cast<HDROP>(drop), 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t name[MAX_PATH] = {};
            ::DragQueryFileW(static_cast<HDROP>(drop), i, name, MAX_PATH);
            seen.files.push_back(name);
        }
    }
    const UINT effectFormat = ::RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT);
    if (HANDLE effect = ::GetClipboardData(effectFormat)) {
        if (const auto* value = static_cast<const DWORD*>(::GlobalLock(effect))) {
            seen.effect = *value;
            ::GlobalUnlock(effect);
        }
    }
    if (HANDLE text = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(text))) {
            seen.text = chars;
            ::GlobalUnlock(text);
        }
    }
    ::CloseClipboard();
    return seen;
}

void EmptyTheClipboard()
{
    ::OleSetClipboard(nullptr);
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

// A local file's item (the storage fakes of the explorer test share names
// with the ones beside it, so this file adds its items itself).
void AddFileItem(CImageController& controller, const CString& path, const wchar_t* name)
{
    auto* source = new CImageSourceLocalFile(nullptr);
    source->SetUri(path);
    source->SetName(name);
    source->SetExtension(L"jpg");
    controller.AddItem(new CImageItem(source));
}

CPositionSet Positions(std::initializer_list<int> indexes)
{
    CPositionSet positions;
    for (int index : indexes)
        positions.Add(index);
    return positions;
}

class ProgramOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_EQ(m_settings.OpenStore(), 1);
        m_source = m_folder / L"source";
        m_target = m_folder / L"target";
        ASSERT_TRUE(::CreateDirectoryW(m_source, nullptr));
        ASSERT_TRUE(::CreateDirectoryW(m_target, nullptr));
        for (const wchar_t* name : {L"a.jpg", L"b.jpg", L"c.jpg"}) {
            const CString path = JoinFolder(m_source, name);
            ASSERT_TRUE(WriteTextFile(path, "from source"));
            AddFileItem(m_controller, path, name);
        }
        EmptyTheClipboard();
    }
    void TearDown() override
    {
        EmptyTheClipboard();
        ::OleUninitialize();
    }

    static CString JoinFolder(const CString& folder, const wchar_t* name)
    {
        return CString((std::wstring(folder.GetText()) + L"\\" + name).c_str());
    }
    // Opens the controller on the location (a fake address resolving to it).
    void Browse(const CString& location)
    {
        m_sources.provider.resolvedText = location.GetText();
        m_controller.SetServiceManager(&m_sources);
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:here"), nullptr), 0);
    }

    test::CTempFolder m_folder;
    test::CTestRegistryRoot m_root{L"viewops"};
    CAppContext m_settings{m_folder / L"none.xml", m_root.Path()};
    CCategoryMgr m_categories{m_settings};
    CProgramListViewOperations m_operations{&m_settings, &m_categories};
    test::CFakeSourceManager m_sources;
    test::CKeysController m_controller;
    CString m_source;
    CString m_target;
};

TEST_F(ProgramOperationsTest, CopyAndCutPutTheFilesOnTheClipboardWithTheirEffect)
{
    for (DWORD effect : {DWORD(DROPEFFECT_COPY), DWORD(DROPEFFECT_MOVE)}) {
        SCOPED_TRACE(effect);
        EmptyTheClipboard();
        EXPECT_FALSE(m_operations.CanPaste());
        ASSERT_TRUE(m_operations.CopyToClipboard(&m_controller, Positions({0, 2}), effect));
        const ClipboardFiles seen = ReadClipboard();
        EXPECT_EQ(seen.files, (std::vector<std::wstring>{JoinFolder(m_source, L"a.jpg").GetText(),
                                                         JoinFolder(m_source, L"c.jpg").GetText()}));
        EXPECT_EQ(seen.effect, effect);
        EXPECT_TRUE(m_operations.CanPaste());
    }
}

TEST_F(ProgramOperationsTest, NothingOrAnUnknownEffectLeavesTheClipboardAsItWas)
{
    ASSERT_TRUE(m_operations.CopyAddresses(&m_controller, nullptr, Positions({1})));
    EXPECT_FALSE(m_operations.CopyToClipboard(&m_controller, Positions({}), DROPEFFECT_COPY));
    EXPECT_FALSE(m_operations.CopyToClipboard(&m_controller, Positions({0}), DROPEFFECT_LINK));
    EXPECT_FALSE(m_operations.CopyToClipboard(nullptr, Positions({0}), DROPEFFECT_COPY));
    const ClipboardFiles seen = ReadClipboard();
    EXPECT_TRUE(seen.files.empty());
    EXPECT_EQ(seen.text, JoinFolder(m_source, L"b.jpg").GetText());
    // Text alone is nothing a paste can take.
    EXPECT_FALSE(m_operations.CanPaste());
}

TEST_F(ProgramOperationsTest, CopyAddressesJoinsTheSortedAddressesByLines)
{
    ASSERT_TRUE(m_operations.CopyAddresses(&m_controller, nullptr, Positions({0, 2})));
    const std::wstring expected = std::wstring(JoinFolder(m_source, L"a.jpg").GetText()) + L"\r\n" +
                                  JoinFolder(m_source, L"c.jpg").GetText();
    EXPECT_EQ(ReadClipboard().text, expected);
}

TEST_F(ProgramOperationsTest, PasteCopiesOrMovesByTheOfferAndOverwritesNothing)
{
    struct Case
    {
        const char* name;
        DWORD effect;
        bool sourcesRemain;
    };
    const Case cases[] = {{"copy", DROPEFFECT_COPY, true}, {"cut", DROPEFFECT_MOVE, false}};
    ASSERT_TRUE(WriteTextFile(JoinFolder(m_target, L"b.jpg"), "already there"));
    Browse(m_target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFileW(JoinFolder(m_target, L"a.jpg"));
        ::DeleteFileW(JoinFolder(m_target, L"b (2).jpg"));
        ASSERT_TRUE(m_operations.CopyToClipboard(&m_controller, Positions({0, 1}), c.effect));
        ASSERT_TRUE(m_operations.CanAcceptNewItems(&m_controller));
        m_operations.Paste(&m_controller, nullptr);
        EXPECT_EQ(ReadTextFile(JoinFolder(m_target, L"a.jpg")), "from source");
        // The taken name keeps its file; the pasted one arrives under a free name.
        EXPECT_EQ(ReadTextFile(JoinFolder(m_target, L"b.jpg")), "already there");
        EXPECT_EQ(ReadTextFile(JoinFolder(m_target, L"b (2).jpg")), "from source");
        EXPECT_EQ(Exists(JoinFolder(m_source, L"a.jpg")), c.sourcesRemain);
        EXPECT_EQ(Exists(JoinFolder(m_source, L"b.jpg")), c.sourcesRemain);
        if (!c.sourcesRemain) {
            ASSERT_TRUE(::CopyFileW(JoinFolder(m_target, L"a.jpg"), JoinFolder(m_source, L"a.jpg"), TRUE));
            ASSERT_TRUE(
                ::CopyFileW(JoinFolder(m_target, L"b (2).jpg"), JoinFolder(m_source, L"b.jpg"), TRUE));
        }
    }
}

TEST_F(ProgramOperationsTest, OnlyAFolderOnDiskTakesNewItems)
{
    EXPECT_FALSE(m_operations.CanAcceptNewItems(&m_controller)) << "nothing browsed";
    EXPECT_FALSE(m_operations.CanAcceptNewItems(nullptr));
    ASSERT_TRUE(m_operations.CopyToClipboard(&m_controller, Positions({0}), DROPEFFECT_COPY));
    EXPECT_LT(m_operations.Paste(&m_controller, nullptr), 0);

    struct Case
    {
        const char* name;
        CString location;
        bool accepts;
    };
    const Case cases[] = {
        {"folder", m_target, true},
        {"file", JoinFolder(m_source, L"a.jpg"), false},
        {"missing", JoinFolder(m_folder.Path(), L"gone"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_controller.Close();
        Browse(c.location);
        EXPECT_EQ(m_operations.CanAcceptNewItems(&m_controller), c.accepts);
        if (!c.accepts) {
            EXPECT_LT(m_operations.Paste(&m_controller, nullptr), 0);
        }
    }
    EXPECT_FALSE(Exists(JoinFolder(m_folder.Path(), L"gone")));
}

TEST_F(ProgramOperationsTest, ASilencedQuestionIsAYesWithoutADialog)
{
    // The values sit at the settings' root, where the settings facade keeps
    // them; a dialog here would hang the test.
    m_settings.WriteInt(nullptr, L"DeleteConfirmMultiple", 0);
    EXPECT_EQ(m_settings.GetDeleteConfirmMultiple(), 0);
    EXPECT_TRUE(m_operations.Confirm(nullptr, L"DeleteConfirmMultiple", L"Delete?", MB_ICONQUESTION));
    EXPECT_FALSE(m_operations.Confirm(nullptr, L"DeleteConfirmMultiple", nullptr, MB_ICONQUESTION));
}

TEST_F(ProgramOperationsTest, ACategoryKeyGivesItsFolderMadeWhenMissing)
{
    const CString existing = m_target;
    const CString missing = JoinFolder(m_folder.Path(), L"new\\deeper");
    const CString file = JoinFolder(m_source, L"a.jpg");
    struct Entry
    {
        const wchar_t* key;
        CString path;
    };
    for (const Entry& entry : {Entry{L"A", existing}, Entry{L"B", missing}, Entry{L"3", file},
                               Entry{L"4", L""}, Entry{L"5", L"relative\\folder"}}) {
        CCategory category;
        category.SetName(entry.key);
        category.SetKey(entry.key);
        category.SetPath(entry.path);
        ASSERT_TRUE(m_categories.AddCategory(category));
    }
    struct Case
    {
        wchar_t typed;
        bool found;
        CString folder;
    };
    const Case cases[] = {
        {L'a', true, existing},
        {L'A', true, existing},
        {L'b', true, missing},
        // "#" is the shifted 3: a category whose path is a file is none.
        {L'#', false, L""},
        {L'3', false, L""},
        {L'4', false, L""},
        {L'5', false, L""},
        {L'z', false, L""},
        {L'-', false, L""},
        {L' ', false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        CString folder = L"untouched";
        EXPECT_EQ(m_operations.GetCategoryFolder(c.typed, folder), c.found);
        EXPECT_EQ(std::wstring(folder.GetText()), c.found ? c.folder.GetText() : L"untouched");
    }
    EXPECT_TRUE(Exists(missing));
    EXPECT_FALSE(Exists(JoinFolder(m_folder.Path(), L"relative")));
}

TEST_F(ProgramOperationsTest, ThePrintOptionsChangeOnlyWhenTheDialogEndsWithOk)
{
    // The object hands the image on untouched; the dialog shows it.
    IImage* const image = reinterpret_cast<IImage*>(static_cast<uintptr_t>(0x1000));
    EXPECT_FALSE(m_operations.RunPrintOptions(nullptr, nullptr, L"doc"));
    // Without a dialog the page prints with the options as they are.
    EXPECT_TRUE(m_operations.RunPrintOptions(nullptr, image, L"doc"));

    std::vector<std::wstring> documents;
    int answer = IDCANCEL;
    m_operations.SetPrintOptionsRunner(
        [&](HWND, IImage* shown, const wchar_t* document, CPrintOption& option) {
            EXPECT_EQ(shown, image);
            documents.push_back(document);
            option.SetMargins(RECT{10, 20, 30, 40});
            return answer;
        });
    EXPECT_FALSE(m_operations.RunPrintOptions(nullptr, image, L"C:\\a.jpg"));
    EXPECT_EQ(m_operations.GetPrintOption().GetMargins().left, 0) << "a cancel keeps the options";
    answer = IDOK;
    EXPECT_TRUE(m_operations.RunPrintOptions(nullptr, image, nullptr));
    EXPECT_EQ(m_operations.GetPrintOption().GetMargins().bottom, 40);
    EXPECT_EQ(documents, (std::vector<std::wstring>{L"C:\\a.jpg", L""}));
}

TEST_F(ProgramOperationsTest, SaveWithProposesTheItemAndSavesNothingUnlessConfirmedWithAnImage)
{
    test::CExplorerWorld world;
    world.catalog.saveFilter = L"PNG|*.png";
    test::CTestExplorer& explorer =
        world.Add(kExplorerListStorageFile, L"Save as", test::kAnswersStorageFile);
    m_operations.SetExplorerCatalog(&world.catalog);
    test::CScriptedPrompter prompter;

    EXPECT_EQ(m_operations.SaveItemWith(&m_controller, 0, nullptr, nullptr), kResultFail);
    EXPECT_EQ(m_operations.SaveItemWith(&m_controller, 7, nullptr, explorer.AsExplorer()), kResultFail);
    EXPECT_TRUE(explorer.runs.empty());

    explorer.answer.run = 0;
    EXPECT_EQ(m_operations.SaveItemWith(&m_controller, 1, nullptr, explorer.AsExplorer()), kResultCancelled);
    ASSERT_EQ(explorer.runs.size(), 1u);
    EXPECT_EQ(explorer.runs[0].fileName, L"b.jpg");
    EXPECT_EQ(explorer.runs[0].extension, L"jpg");
    EXPECT_EQ(explorer.runs[0].filter.rfind(L"PNG|*.png", 0), 0u) << "the save filters are offered";

    // Confirmed, but the item's image was never decoded: nothing to write.
    explorer.answer.run = 1;
    explorer.answer.texts = {m_target.GetText(), L"b.png", L"png", L""};
    EXPECT_EQ(m_operations.SaveItemWith(&m_controller, 1, nullptr, explorer.AsExplorer()), kResultFail);
    EXPECT_FALSE(Exists(JoinFolder(m_target, L"b.png")));
    EXPECT_TRUE(prompter.Silent());
}

// The stand-in printer's page at the screen's resolution, so the image
// prints at its own size.
int WINAPI StandInCaps(HDC, int index)
{
    switch (index) {
    case HORZRES:
        return CStandInPrinter::kPage.cx;
    case VERTRES:
        return CStandInPrinter::kPage.cy;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    default:
        return 0;
    }
}
bool StandInScreen(int* x, int* y)
{
    *x = 96;
    *y = 96;
    return true;
}
bool NotMetric()
{
    return false;
}

TEST_F(ProgramOperationsTest, ThePagePrintsWithTheOptionsTheDialogAccepted)
{
    CDeviceMetrics metrics{&StandInCaps, &StandInScreen, &NotMetric};
    const CDeviceMetrics* previous = SetDeviceMetrics(&metrics);
    CStandInPrinter printer;
    CPrinterMgr* printers = GetPrinterMgr();
    ASSERT_NE(printers, nullptr);
    printers->UpdateDefaultPrinter(true);

    auto* raster = new CImage(16, 8, 24);
    raster->FillRect(0, 0, 16, 8, 0xFF0000);
    auto* picture = new CImageImpl;
    picture->SetImage(raster);
    CKnownPtr<IImage> image(picture);

    // Top left in a dialog that is cancelled, then in one that ends with OK:
    // only the second reaches the page.
    int align = 0;
    int answer = IDCANCEL;
    m_operations.SetPrintOptionsRunner([&](HWND, IImage*, const wchar_t*, CPrintOption& option) {
        option.SetHorizontalAlign(align);
        option.SetVerticalAlign(align);
        return answer;
    });
    struct Case
    {
        const char* name;
        int align;
        int answer;
        POINT red;
        POINT white;
    };
    const Case cases[] = {
        {"cancelled: centred", 0, IDCANCEL, {32, 24}, {2, 2}},
        {"accepted: top left", 0, IDOK, {2, 2}, {32, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        align = c.align;
        answer = c.answer;
        EXPECT_EQ(m_operations.RunPrintOptions(nullptr, image.Get(), L"doc"), c.answer == IDOK);
        HDC page = nullptr;
        ASSERT_TRUE(printers->CreatePrinterDC(page));
        CMemoryDC owner(page);
        RECT all{0, 0, CStandInPrinter::kPage.cx, CStandInPrinter::kPage.cy};
        FillRect(page, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        m_operations.PrintPage(page, image.Get());
        GdiFlush();
        EXPECT_EQ(GetPixel(page, c.red.x, c.red.y), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(page, c.white.x, c.white.y), RGB(255, 255, 255));
    }
    SetDeviceMetrics(previous);
}

TEST_F(ProgramOperationsTest, TheProgramsPrintOptionsDialogChangesTheSharedOptionOnlyOnOk)
{
    CDeviceMetrics metrics{&StandInCaps, &StandInScreen, &NotMetric};
    const CDeviceMetrics* previous = SetDeviceMetrics(&metrics);
    CStandInPrinter printer;
    if (CPrinterMgr* printers = GetPrinterMgr())
        printers->UpdateDefaultPrinter(true);
    auto* raster = new CImage(40, 30, 24);
    raster->FillRect(0, 0, 40, 30, 0x00FF00);
    auto* picture = new CImageImpl;
    picture->SetImage(raster);
    CKnownPtr<IImage> image(picture);
    m_operations.UsePrintOptionsDialog();
    struct Case
    {
        const char* name;
        int button;
        int vertical; // the shared option's afterwards
    };
    const Case cases[] = {{"cancelled", IDCANCEL, 1}, {"accepted", IDOK, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wchar_t caption[64] = {};
        CDialogAutoCloser closer([&](HWND window) {
            GetWindowTextW(window, caption, 64);
            HWND combo = GetDlgItem(window, CDialogPrintOptions::kVerticalId);
            SendMessageW(combo, CB_SETCURSEL, 2, 0);
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(CDialogPrintOptions::kVerticalId, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
            CDialogAutoCloser::Press(window, c.button);
        });
        EXPECT_EQ(m_operations.RunPrintOptions(nullptr, image.Get(), L"doc"), c.button == IDOK);
        EXPECT_TRUE(closer.Ran());
        EXPECT_STREQ(caption, L"Print Options");
        EXPECT_EQ(m_operations.GetPrintOption().GetVerticalAlign(), c.vertical);
    }
    if (CPrinterMgr* printers = GetPrinterMgr())
        printers->SetHandles(nullptr, nullptr, true);
    SetDeviceMetrics(previous);
}

} // namespace
