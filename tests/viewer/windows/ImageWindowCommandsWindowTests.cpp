// The image window's commands over a controller the test fills, a host that
// records what the frame would be asked and item operations that record
// what the program would do: which commands each state of the current item
// enables, the permission test that disables and swallows a refused command,
// the edits handed to the host only while the picture can take them, the
// direct operations' own refusals (copy or move, save as, editors), Upward's
// three roads, the rename's checks with the list view's one name test and
// the view's Print lent the host's print road.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/core/Result.h"
#include "base/text/StringImpl.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListOperations.h"
#include "browser/listview/ImageListView.h"
#include "browser/modified/ModifiedImageItem.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/FakeImageItems.h"
#include "support/MemoryData.h"
#include "support/QuietController.h"
#include "support/QuietImageWindowHost.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageWindow.h"
#include "viewer/windows/ImageWindowHost.h"
#include "window/core/CmdUI.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using test::CQuietController;

class CAnnouncingController : public CQuietController
{
public:
    using CImageController::OnItemAdded;
};

std::string Narrow(const wchar_t* text)
{
    std::string narrow;
    for (const wchar_t* c = text != nullptr ? text : L""; *c != 0; ++c)
        narrow += *c < 0x80 ? static_cast<char>(*c) : '?';
    return narrow;
}

// A source whose parent location and shell reveal the test sets.
class CPlacedSource : public test::CCountingSource
{
public:
    std::wstring parent;
    bool hasParent = true;
    bool revealable = false;
    int reveals = 0;

    int GetParentUri(IString* answer) override
    {
        if (!hasParent || answer == nullptr)
            return 0;
        answer->SetString(parent.c_str());
        return 1;
    }
    int RevealInShell(HWND, int testOnly) override
    {
        if (testOnly == 0 && revealable)
            ++reveals;
        return revealable ? 1 : 0;
    }
};

// The program's item operations, recorded.
class CRecordingOperations final : public IImageListOperations
{
public:
    std::vector<std::string> calls;
    bool confirm = true;

    static std::string At(const CPositionSet& positions)
    {
        std::string text;
        for (int i = 0; i < positions.GetSize(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(positions.GetAt(i));
        return text;
    }
    bool CopyToClipboard(CImageController*, const CPositionSet& positions, DWORD effect) override
    {
        calls.push_back("clipboard " + At(positions) + " " + std::to_string(effect));
        return true;
    }
    bool CopyAddresses(CImageController*, HWND, const CPositionSet& positions) override
    {
        calls.push_back("addresses " + At(positions));
        return true;
    }
    bool Confirm(HWND, const wchar_t* valueName, const wchar_t*, UINT) override
    {
        calls.push_back("confirm " + Narrow(valueName));
        return confirm;
    }
    int DeleteItems(CImageController*, const CPositionSet& positions, bool permanent) override
    {
        calls.push_back("delete " + At(positions) + (permanent ? " permanently" : " to the bin"));
        return 0;
    }
    int RenameItem(CImageController*, int index, HWND, const CString& name) override
    {
        calls.push_back("rename " + std::to_string(index) + " " + Narrow(name));
        return 0;
    }
    int MoveItems(CImageController*, const CString& folder, const CPositionSet& positions, bool copy,
                  HWND) override
    {
        calls.push_back(std::string(copy ? "copy " : "move ") + At(positions) + " " + Narrow(folder));
        return 0;
    }
    int ShowProperties(CImageController*, const CPositionSet& positions) override
    {
        calls.push_back("properties " + At(positions));
        return 0;
    }
    int SetWallpaper(CImageController*, int index, int style) override
    {
        calls.push_back("wallpaper " + std::to_string(index) + " " + std::to_string(style));
        return 0;
    }
    int SaveItemWith(CImageController*, int index, HWND, IExplorer*) override
    {
        calls.push_back("save as " + std::to_string(index));
        return 0;
    }
};

// The frame as the window's commands see it.
class CCommandHost : public test::CQuietImageWindowHost
{
public:
    std::set<UINT> refused;
    bool copyOut = true;
    IImageListOperations* operations = nullptr;
    int editAnswer = 0;
    bool folderViewShown = false;
    bool sliderAvailable = true;
    std::vector<std::string> calls;

    bool IsCommandAllowed(UINT id) override { return refused.count(id) == 0; }
    bool IsCopyOutAllowed() override { return copyOut; }
    IImageListOperations* GetItemOperations() override { return operations; }
    int RotateFlipImage(int index, int kind, int value) override
    {
        calls.push_back("turn " + std::to_string(index) + " " + std::to_string(kind) + " " +
                        std::to_string(value));
        return editAnswer;
    }
    int StepImageHistory(int index, int step) override
    {
        calls.push_back("step " + std::to_string(index) + " " + std::to_string(step));
        return editAnswer;
    }
    bool RunProcessor(IProcessor*) override
    {
        calls.push_back("processor");
        return editAnswer == 0;
    }
    int RunEditor(IEditor*) override
    {
        calls.push_back("editor");
        return 1;
    }
    bool SaveImage(int index) override
    {
        calls.push_back("save " + std::to_string(index));
        return true;
    }
    bool ShowPrintPreview(IImage* image, const wchar_t* name) override
    {
        calls.push_back("preview " + Narrow(name));
        return image != nullptr;
    }
    int RunPrintOptions(HWND, IImage* image, const wchar_t* title) override
    {
        calls.push_back("print options " + Narrow(title));
        return image != nullptr ? 1 : 0;
    }
    void PrintImagePage(HDC dc, IImage* image) override
    {
        calls.push_back(std::string("print page") +
                        (dc != nullptr && image != nullptr ? "" : " without a picture"));
    }
    bool OpenLocation(const wchar_t* address) override
    {
        calls.push_back("open " + Narrow(address));
        return true;
    }
    bool GoUp() override
    {
        calls.push_back("up");
        return true;
    }
    bool OpenInNewInstance(const wchar_t* address) override
    {
        calls.push_back("new instance " + Narrow(address));
        return true;
    }
    bool HideAllFolders() override
    {
        calls.push_back("hide folders");
        return true;
    }
    bool IsFolderViewShown() override { return folderViewShown; }
    bool LocateInFolderView(const wchar_t* address) override
    {
        calls.push_back("locate " + Narrow(address));
        return true;
    }
    bool IsWallpaperSliderAvailable() override { return sliderAvailable; }
    int AppendToWallpaperList(const wchar_t* address) override
    {
        calls.push_back("wallpaper list " + Narrow(address));
        return 0;
    }
};

// The window with Shift and the rename dialog answered by the test.
class CTestImageWindow : public CImageWindow
{
public:
    using CImageWindow::CImageWindow;
    bool shift = false;
    bool nameGiven = true;
    std::wstring typed;
    std::wstring offered;

protected:
    bool IsShiftDown() const override { return shift; }
    bool AskNewName(CString& name) override
    {
        offered = name.GetText();
        if (!nameGiven)
            return false;
        name = typed.c_str();
        return true;
    }
};

// An editor whose input kind and answers the test sets.
class CTestEditor final : public IEditor
{
public:
    int inputMode = kInputCurrentImage;
    int formatAnswer = 1;
    int uriAnswer = 1;

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"editor"; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return 0; }
    int GetCommandIndex() override { return 0; }
    int CanEditFormat(const wchar_t*) override { return formatAnswer; }
    int GetInputMode() override { return inputMode; }
    int CanEditUri(const wchar_t*, ILocation*) override { return uriAnswer; }
    IEditorProvider* GetProvider() override { return nullptr; }
    int CreateService(IEditorService**) override { return 0; }
};

class CTestProcessor final : public IProcessor
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"processor"; }
    const wchar_t* GetDescription() override { return L""; }
    const wchar_t* GetCategory() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetCommandStyle() override { return 0; }
    int GetCommandIndex() override { return 0; }
    int OpensDialog() override { return 0; }
    IProcessorProvider* GetProvider() override { return nullptr; }
    int CreateService(IProcessorService**) override { return 0; }
};

class CTestExplorer final : public IExplorer
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetKey() override { return L"save"; }
    const wchar_t* GetName() override { return L"Save As"; }
    const wchar_t* GetDescription() override { return L""; }
    HICON GetIcon(int, int) override { return nullptr; }
    int GetOrder() override { return 0; }
    int GetKind(GUID*) override { return 0; }
    IExplorerProvider* GetProvider() override { return nullptr; }
};

class CStateProbe final : public CCmdUI
{
public:
    explicit CStateProbe(UINT id) { m_id = id; }
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
    int enabled = -1;
};

class CRecordedMessageBoxes
{
public:
    std::vector<std::wstring> texts;
    CRecordedMessageBoxes()
    {
        s_current = this;
        MessageBoxSystem system;
        system.messageBox = &Answer;
        m_previous = SetMessageBoxSystem(system);
    }
    ~CRecordedMessageBoxes()
    {
        SetMessageBoxSystem(m_previous);
        s_current = nullptr;
    }
    CRecordedMessageBoxes(const CRecordedMessageBoxes&) = delete;
    CRecordedMessageBoxes& operator=(const CRecordedMessageBoxes&) = delete;

private:
    static int WINAPI Answer(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        s_current->texts.emplace_back(text != nullptr ? text : L"");
        return IDOK;
    }
    static inline CRecordedMessageBoxes* s_current = nullptr;
    MessageBoxSystem m_previous;
};

class ImageWindowCommandsTest : public ::testing::Test
{
protected:
    std::vector<RECT> m_draws;
    CImageData m_picture;
    test::CFakeSourceManager m_manager;
    CAnnouncingController m_controller;
    CTestWindow m_parent;
    CRecordingOperations m_operations;
    CCommandHost m_host;
    std::unique_ptr<CTestImageWindow> m_window;
    std::vector<CPlacedSource*> m_sources;

    void SetUp() override
    {
        m_controller.SetServiceManager(&m_manager);
        ASSERT_TRUE(
            m_parent.Create(L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr));
        m_host.mainWindow = m_parent.GetHandle();
        m_host.operations = &m_operations;
        m_window = std::make_unique<CTestImageWindow>(&m_controller, &m_host);
        ASSERT_TRUE(m_window->Create(&m_parent));
        m_window->MoveWindow(0, 0, 600, 400);
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:photos"), nullptr), 0);
        // Item 0 is not loaded; item 1 is a loaded 200 x 100 picture.
        for (const wchar_t* name : {L"first.jpg", L"second.jpg"}) {
            auto* source = new CPlacedSource();
            source->SetName(name);
            source->SetUri((std::wstring(L"C:\\photos\\") + name).c_str());
            source->SetExtension(L"jpg");
            source->SetItemFlags(CImageItem::kFlagImage);
            source->parent = L"C:\\photos";
            m_sources.push_back(source);
            auto* item = new CImageItem(source);
            if (m_sources.size() == 2) {
                m_picture.SetImage(new test::CPaintingImage(200, 100, RGB(0, 0, 255), &m_draws));
                item->SetImageData(&m_picture);
                item->SetImageState(kLoadStateLoaded);
            }
            m_controller.AddItem(item);
            m_controller.OnItemAdded(m_controller.GetItemCount() - 1);
        }
        Show(1);
    }
    void TearDown() override { m_window.reset(); }

    void Show(int index) { m_window->SetCurrentIndex(index, true); }
    int StateOf(UINT id)
    {
        CStateProbe probe(id);
        EXPECT_EQ(m_window->OnUpdateCommand(&probe, id, 0), 0) << id;
        return probe.enabled;
    }
    int Run(UINT id) { return m_window->OnCommand(id, MAKEWPARAM(id, 0), 0); }
    // Gives the loaded item an edit history with undo steps and redo steps.
    CModifiedImageItem* History(int undos, int redos)
    {
        CModifiedImageItem* record = m_controller.AddModifiedItem(m_controller.GetItem(1));
        for (int i = 0; i < undos + redos; ++i)
            EXPECT_TRUE(record->AddState(test::MakeMemoryData("state").Get()));
        for (int i = 0; i < redos; ++i)
            EXPECT_TRUE(record->Undo(test::MakeMemoryData("now").Get()));
        return record;
    }
};

// --- which commands each state enables ---

TEST_F(ImageWindowCommandsTest, TheCurrentItemAndItsLoadedPictureDecideWhatIsEnabled)
{
    const struct
    {
        UINT id;
        int unloaded;
        int loaded;
    } cases[] = {
        {CImageWindow::kCmdCopy, 1, 1},
        {CImageWindow::kCmdCut, 1, 1},
        {CImageWindow::kCmdCopyAddress, 1, 1},
        {CImageWindow::kCmdDelete, 1, 1},
        {CImageWindow::kCmdProperties, 1, 1},
        {CImageWindow::kCmdRename, 1, 1},
        {CImageWindow::kCmdUpward, 1, 1},
        {CImageWindow::kCmdHideAllFolders, 1, 1},
        {CImageWindow::kCmdAddToWallpaperList, 1, 1},
        {CImageWindow::kCmdCopyBitmap, 0, 1},
        {CImageWindow::kCmdPrintPreview, 0, 1},
        {CImageWindow::kCmdWallpaperCenter, 0, 1},
        {CImageWindow::kCmdWallpaperTile, 0, 1},
        {CImageWindow::kCmdWallpaperStretch, 0, 1},
        {CImageWindow::kCmdWallpaperFitDesktop, 0, 1},
        {CImageWindow::kCmdWallpaperFitPicture, 0, 1},
        {CImageWindow::kCmdRotateLeft, 0, 1},
        {CImageWindow::kCmdRotateRight, 0, 1},
        {CImageWindow::kCmdRotate180, 0, 1},
        {CImageWindow::kCmdFlipHorizontal, 0, 1},
        {CImageWindow::kCmdFlipVertical, 0, 1},
        // Nothing edited, nothing to save, undo or redo; no explorer pane
        // and a source the shell cannot show.
        {CImageWindow::kCmdSave, 0, 0},
        {CImageWindow::kCmdUndo, 0, 0},
        {CImageWindow::kCmdRedo, 0, 0},
        {CImageWindow::kCmdUndoAll, 0, 0},
        {CImageWindow::kCmdLocateInFolderView, 0, 0},
        {CImageWindow::kCmdShowInExplorer, 0, 0},
    };
    for (const auto& c : cases) {
        Show(0);
        EXPECT_EQ(StateOf(c.id), c.unloaded) << c.id << " unloaded";
        Show(1);
        EXPECT_EQ(StateOf(c.id), c.loaded) << c.id << " loaded";
    }
    // A write-back under way: the picture is not to be edited or closed.
    m_controller.GetItem(1)->SetTaskFlag(kTaskWriteBack, true);
    EXPECT_EQ(StateOf(CImageWindow::kCmdRotateLeft), 0);
    EXPECT_EQ(StateOf(CImageWindow::kCmdCloseImage), 0);
    EXPECT_FALSE(m_window->CanEdit());
    m_controller.GetItem(1)->SetTaskFlag(kTaskWriteBack, false);
    EXPECT_TRUE(m_window->CanEdit());
}

TEST_F(ImageWindowCommandsTest, TheHistoryThePaneAndTheShellEnableTheirCommands)
{
    History(2, 1);
    m_host.folderViewShown = true;
    m_sources[1]->revealable = true;
    for (UINT id :
         {CImageWindow::kCmdUndo, CImageWindow::kCmdUndoAll, CImageWindow::kCmdRedo, CImageWindow::kCmdSave,
          CImageWindow::kCmdLocateInFolderView, CImageWindow::kCmdShowInExplorer})
        EXPECT_EQ(StateOf(id), 1) << id;
    m_sources[1]->hasParent = false;
    EXPECT_EQ(StateOf(CImageWindow::kCmdUpward), 0);
}

TEST_F(ImageWindowCommandsTest, WithoutACurrentItemNothingOfTheWindowsIsEnabledOrRun)
{
    m_controller.Close();
    for (UINT id : {CImageWindow::kCmdCopy, CImageWindow::kCmdDelete, CImageWindow::kCmdRename,
                    CImageWindow::kCmdWallpaperCenter, CImageWindow::kCmdRotateLeft})
        EXPECT_EQ(StateOf(id), 0) << id;
    for (UINT id : {CImageWindow::kCmdCopy, CImageWindow::kCmdDelete, CImageWindow::kCmdWallpaperCenter,
                    CImageWindow::kCmdRotateLeft, CImageWindow::kCmdUndo})
        EXPECT_EQ(Run(id), 0) << id;
    EXPECT_TRUE(m_operations.calls.empty());
    EXPECT_TRUE(m_host.calls.empty());
}

// --- the permission test ---

TEST_F(ImageWindowCommandsTest, ARefusedCommandIsDisabledAndSwallowed)
{
    History(1, 1);
    m_sources[1]->revealable = true;
    m_host.folderViewShown = true;
    const UINT ids[] = {CImageWindow::kCmdCopy,
                        CImageWindow::kCmdCut,
                        CImageWindow::kCmdCopyAddress,
                        CImageWindow::kCmdDelete,
                        CImageWindow::kCmdProperties,
                        CImageWindow::kCmdPrintPreview,
                        CImageWindow::kCmdWallpaperCenter,
                        CImageWindow::kCmdWallpaperFitPicture,
                        CImageWindow::kCmdSave,
                        CImageWindow::kCmdUpward,
                        CImageWindow::kCmdRename,
                        CImageWindow::kCmdHideAllFolders,
                        CImageWindow::kCmdShowInExplorer,
                        CImageWindow::kCmdLocateInFolderView,
                        CImageWindow::kCmdUndo,
                        CImageWindow::kCmdRedo,
                        CImageWindow::kCmdRotateRight,
                        CImageWindow::kCmdCloseImage,
                        CImageWindow::kCmdAddToWallpaperList};
    for (UINT id : ids) {
        m_host.refused = {id};
        EXPECT_EQ(StateOf(id), 0) << id;
        EXPECT_EQ(Run(id), 0) << id;
    }
    EXPECT_TRUE(m_operations.calls.empty());
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_EQ(m_sources[1]->reveals, 0);
    EXPECT_EQ(m_controller.GetItemCount(), 2);
    // A refused view command (zoom in) never reaches the view either.
    const int zoom = m_window->GetView()->GetZoom();
    m_host.refused = {30116};
    EXPECT_EQ(StateOf(30116), 0);
    EXPECT_EQ(Run(30116), 0);
    EXPECT_EQ(m_window->GetView()->GetZoom(), zoom);
}

TEST_F(ImageWindowCommandsTest, EachPermittedCommandReachesItsOperation)
{
    History(1, 1);
    m_host.folderViewShown = true;
    m_sources[1]->revealable = true;
    const struct
    {
        UINT id;
        const char* operation;
        const char* hostCall;
    } cases[] = {
        {CImageWindow::kCmdCopy, "clipboard 1 1", nullptr},
        {CImageWindow::kCmdCut, "clipboard 1 2", nullptr},
        {CImageWindow::kCmdCopyAddress, "addresses 1", nullptr},
        {CImageWindow::kCmdProperties, "properties 1", nullptr},
        {CImageWindow::kCmdWallpaperCenter, "wallpaper 1 0", nullptr},
        {CImageWindow::kCmdWallpaperTile, "wallpaper 1 1", nullptr},
        {CImageWindow::kCmdWallpaperStretch, "wallpaper 1 2", nullptr},
        {CImageWindow::kCmdWallpaperFitDesktop, "wallpaper 1 3", nullptr},
        {CImageWindow::kCmdWallpaperFitPicture, "wallpaper 1 4", nullptr},
        {CImageWindow::kCmdPrintPreview, nullptr, "preview second.jpg"},
        {CImageWindow::kCmdSave, nullptr, "save 1"},
        {CImageWindow::kCmdHideAllFolders, nullptr, "hide folders"},
        {CImageWindow::kCmdLocateInFolderView, nullptr, "locate C:\\photos\\second.jpg"},
        {CImageWindow::kCmdAddToWallpaperList, nullptr, "wallpaper list C:\\photos\\second.jpg"},
        {CImageWindow::kCmdRotateLeft, nullptr, "turn 1 0 270"},
        {CImageWindow::kCmdRotateRight, nullptr, "turn 1 0 90"},
        {CImageWindow::kCmdRotate180, nullptr, "turn 1 0 180"},
        {CImageWindow::kCmdFlipHorizontal, nullptr, "turn 1 1 0"},
        {CImageWindow::kCmdFlipVertical, nullptr, "turn 1 1 1"},
        {CImageWindow::kCmdUndo, nullptr, "step 1 0"},
        {CImageWindow::kCmdRedo, nullptr, "step 1 1"},
        {CImageWindow::kCmdUndoAll, nullptr, "step 1 2"},
    };
    for (const auto& c : cases) {
        m_operations.calls.clear();
        m_host.calls.clear();
        EXPECT_EQ(Run(c.id), 0) << c.id;
        EXPECT_EQ(m_operations.calls,
                  c.operation != nullptr ? std::vector<std::string>{c.operation} : std::vector<std::string>{})
            << c.id;
        EXPECT_EQ(m_host.calls,
                  c.hostCall != nullptr ? std::vector<std::string>{c.hostCall} : std::vector<std::string>{})
            << c.id;
    }
    EXPECT_EQ(Run(CImageWindow::kCmdShowInExplorer), 0);
    EXPECT_EQ(m_sources[1]->reveals, 1);
}

TEST_F(ImageWindowCommandsTest, TheWallpaperListTakesTheItemsAddressOnlyWhileNoOtherProcessRunsTheSlider)
{
    Show(0);
    EXPECT_EQ(Run(CImageWindow::kCmdAddToWallpaperList), 0);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"wallpaper list C:\\photos\\first.jpg"}));

    m_host.calls.clear();
    m_host.sliderAvailable = false;
    EXPECT_EQ(StateOf(CImageWindow::kCmdAddToWallpaperList), 0);
    EXPECT_EQ(Run(CImageWindow::kCmdAddToWallpaperList), 0);
    // An item without a file path has nothing to add.
    m_host.sliderAvailable = true;
    m_sources[0]->SetUri(L"");
    EXPECT_EQ(StateOf(CImageWindow::kCmdAddToWallpaperList), 0);
    EXPECT_EQ(Run(CImageWindow::kCmdAddToWallpaperList), 0);
    EXPECT_TRUE(m_host.calls.empty());
    // Nor is the view asked for it: the window owns the command.
    EXPECT_TRUE(m_operations.calls.empty());
}

// --- printing ---

TEST_F(ImageWindowCommandsTest, TheViewsPrintGoesDownTheHostsPrintRoadWhileTheHostPermitsIt)
{
    CStandInPrinter printer;
    CStandInPrinter::Answer ok;
    ok.ok = true;
    printer.m_answers.push_back(ok);
    EXPECT_EQ(Run(CImageWindow::kCmdPrint), 0);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"print options second.jpg", "print page"}));
    ASSERT_FALSE(printer.m_log.empty());
    EXPECT_EQ(printer.m_log.front(), "doc second.jpg");
    EXPECT_EQ(printer.m_log.back(), "enddoc");

    // Refused by the host, the road is never taken, whoever asks.
    m_host.calls.clear();
    printer.m_log.clear();
    printer.m_answers.push_back(ok);
    m_host.refused = {CImageWindow::kCmdPrint};
    EXPECT_EQ(Run(CImageWindow::kCmdPrint), 0);
    EXPECT_EQ(m_window->RunPrintOptions(nullptr, m_controller.GetImage(1), L"second.jpg"), 0);
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(printer.m_log.empty());
    // Nothing to print reaches the host as nothing.
    m_host.refused.clear();
    EXPECT_EQ(m_window->RunPrintOptions(nullptr, nullptr, L"none"), 0);
    m_window->PrintImagePage(nullptr, m_controller.GetImage(1));
    EXPECT_TRUE(m_host.calls.empty());
}

// --- edits ---

TEST_F(ImageWindowCommandsTest, EditsGoToTheHostOnlyWhileThePictureCanTakeThem)
{
    Show(0);
    EXPECT_LT(m_window->RotateFlip(0, 90), 0);
    EXPECT_LT(m_window->Undo(), 0);
    Show(1);
    // Nothing to undo or redo yet.
    EXPECT_LT(m_window->Undo(), 0);
    EXPECT_LT(m_window->Redo(), 0);
    EXPECT_LT(m_window->UndoAll(), 0);
    EXPECT_TRUE(m_host.calls.empty());

    m_host.editAnswer = kResultFail;
    EXPECT_EQ(m_window->RotateFlip(0, 90), kResultFail);
    m_host.editAnswer = kResultOk;
    EXPECT_EQ(m_window->RotateFlip(1, 1), kResultOk);
    History(1, 0);
    EXPECT_EQ(m_window->Undo(), kResultOk);
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"turn 1 0 90", "turn 1 1 1", "step 1 0"}));

    m_host.calls.clear();
    m_controller.GetItem(1)->SetTaskFlag(kTaskFullImage, true);
    EXPECT_LT(m_window->RotateFlip(0, 90), 0);
    EXPECT_LT(m_window->Undo(), 0);
    CTestProcessor processor;
    EXPECT_FALSE(m_window->ApplyProcessor(&processor));
    m_controller.GetItem(1)->SetTaskFlag(kTaskFullImage, false);
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_FALSE(m_window->ApplyProcessor(nullptr));
    EXPECT_TRUE(m_host.calls.empty());
    EXPECT_TRUE(m_window->ApplyProcessor(&processor));
    m_host.editAnswer = kResultFail;
    EXPECT_FALSE(m_window->ApplyProcessor(&processor));
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"processor", "processor"}));
}

TEST_F(ImageWindowCommandsTest, EditorsTakeTheItemByTheirInputKindAndOnlyWhereCopiesMayLeave)
{
    CTestEditor editor;
    const struct
    {
        const char* name;
        int inputMode;
        int formatAnswer;
        int uriAnswer;
        int shown;
        bool accepted;
    } cases[] = {
        {"picture, loaded", kInputCurrentImage, 1, 1, 1, true},
        {"picture, not loaded", kInputCurrentImage, 1, 1, 0, false},
        {"address accepted", kInputByUri, 1, 1, 0, true},
        {"address refused", kInputByUri, 1, 0, 1, false},
        {"encoded data", kInputItemData, 1, 0, 0, true},
        {"a kind nobody knows", 3, 1, 1, 1, false},
        {"format refused", kInputCurrentImage, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        editor.inputMode = c.inputMode;
        editor.formatAnswer = c.formatAnswer;
        editor.uriAnswer = c.uriAnswer;
        Show(c.shown);
        EXPECT_EQ(m_window->AcceptsEditor(&editor), c.accepted) << c.name;
        m_host.calls.clear();
        EXPECT_EQ(m_window->RunEditor(&editor), c.accepted ? 1 : 0) << c.name;
        EXPECT_EQ(m_host.calls.size(), c.accepted ? 1u : 0u) << c.name;
    }
    // In a package that withholds copying no editor gets the picture.
    Show(1);
    editor.inputMode = kInputCurrentImage;
    editor.formatAnswer = 1;
    m_host.copyOut = false;
    m_host.calls.clear();
    EXPECT_FALSE(m_window->AcceptsEditor(&editor));
    EXPECT_EQ(m_window->RunEditor(&editor), 0);
    EXPECT_TRUE(m_host.calls.empty());
}

// --- files ---

TEST_F(ImageWindowCommandsTest, SaveAsAndCopyOrMoveFollowThePermissions)
{
    CTestExplorer saveAs;
    IExplorer* explorer = &saveAs;
    EXPECT_EQ(m_window->SaveAs(nullptr, explorer), 0);
    EXPECT_EQ(m_window->CopyOrMoveTo(L"D:\\out", false), 0);
    EXPECT_EQ(m_window->CopyOrMoveTo(L"D:\\out", true), 0);
    EXPECT_EQ(m_operations.calls,
              (std::vector<std::string>{"save as 1", "copy 1 D:\\out", "move 1 D:\\out"}));

    m_operations.calls.clear();
    m_host.copyOut = false;
    m_host.refused = {CImageWindow::kCmdMoveTo, CImageWindow::kCmdCopyTo};
    EXPECT_EQ(m_window->SaveAs(nullptr, explorer), kResultAccessDenied);
    EXPECT_EQ(m_window->CopyOrMoveTo(L"D:\\out", false), kResultAccessDenied);
    EXPECT_EQ(m_window->CopyOrMoveTo(L"D:\\out", true), kResultAccessDenied);
    EXPECT_TRUE(m_operations.calls.empty());

    // Without a loaded picture there is nothing to save as; without a
    // folder nothing to copy to.
    m_host.copyOut = true;
    m_host.refused.clear();
    Show(0);
    EXPECT_LT(m_window->SaveAs(nullptr, explorer), 0);
    EXPECT_LT(m_window->CopyOrMoveTo(L"", false), 0);
    EXPECT_LT(m_window->CopyOrMoveTo(nullptr, true), 0);
    EXPECT_TRUE(m_operations.calls.empty());
}

TEST_F(ImageWindowCommandsTest, DeleteAsksFirstAndShiftSkipsTheRecycleBin)
{
    m_operations.confirm = false;
    EXPECT_EQ(Run(CImageWindow::kCmdDelete), 0);
    EXPECT_EQ(m_operations.calls, (std::vector<std::string>{"confirm DeleteConfirmSingle"}));
    m_operations.confirm = true;
    m_operations.calls.clear();
    Run(CImageWindow::kCmdDelete);
    m_window->shift = true;
    Run(CImageWindow::kCmdDelete);
    EXPECT_EQ(m_operations.calls,
              (std::vector<std::string>{"confirm DeleteConfirmSingle", "delete 1 to the bin",
                                        "confirm DeleteConfirmSingle", "delete 1 permanently"}));
    EXPECT_FALSE(m_controller.IsSearchMergeHeld());
}

// --- Upward ---

TEST_F(ImageWindowCommandsTest, UpwardGoesUpFromTheBrowseOpensTheParentOrStartsANewInstance)
{
    // Whatever the fake source made of the browsed address.
    CString browsed;
    m_controller.GetOpenLocation(browsed);
    std::wstring shouted = browsed.GetText();
    for (wchar_t& c : shouted)
        c = static_cast<wchar_t>(::towupper(c));
    const std::string location = Narrow(browsed);
    const struct
    {
        std::wstring parent;
        bool shift;
        std::string expected;
    } cases[] = {
        {browsed.GetText(), false, "up"},
        // The same place whatever its case.
        {shouted, false, "up"},
        {L"archive:///C:\\photos\\set.zip?", false, "open archive:///C:\\photos\\set.zip?"},
        {browsed.GetText(), true, "new instance " + location},
        // Whatever a plug-in's parent looks like, it goes to the host's
        // new-instance road as one address.
        {L"/u", true, "new instance /u"},
    };
    for (const auto& c : cases) {
        m_sources[1]->parent = c.parent;
        m_window->shift = c.shift;
        m_host.calls.clear();
        EXPECT_EQ(Run(CImageWindow::kCmdUpward), 0);
        EXPECT_EQ(m_host.calls, std::vector<std::string>{c.expected}) << Narrow(c.parent.c_str());
    }
}

// --- Rename ---

TEST_F(ImageWindowCommandsTest, RenameOffersTheNameAndRenamesOnlyToAnotherSoundName)
{
    m_window->typed = L"  holiday.jpg \t";
    EXPECT_EQ(Run(CImageWindow::kCmdRename), 0);
    EXPECT_EQ(m_window->offered, L"second.jpg");
    m_window->nameGiven = false;
    EXPECT_EQ(m_window->Rename(), kResultCancelled);
    // Empty after trimming does nothing; the same name ends without a rename.
    EXPECT_EQ(m_window->RenameTo(L"   "), kResultOk);
    EXPECT_EQ(m_window->RenameTo(L"second.jpg"), kResultOk);
    // Case alone is a new name.
    EXPECT_EQ(m_window->RenameTo(L"Second.jpg"), 0);
    EXPECT_EQ(m_operations.calls, (std::vector<std::string>{"rename 1 holiday.jpg", "rename 1 Second.jpg"}));
}

TEST_F(ImageWindowCommandsTest, NamesThatWouldMoveTheFileOrMakeAStreamAreRefusedWithTheListViewsText)
{
    CRecordedMessageBoxes boxes;
    const wchar_t* refused[] = {
        L"..\\second.jpg",    L"..",       L".",           L"sub/second.jpg", L"C:second.jpg",
        L"second.jpg:hidden", L"a*b.jpg",  L"what?.jpg",   L"<x>.jpg",        L"a|b.jpg",
        L"\"q\".jpg",         L"a\nb.jpg", L"tab\tin.jpg", L"bell\a.jpg",     L"\x1F.jpg",
    };
    for (const wchar_t* name : refused) {
        SCOPED_TRACE(Narrow(name));
        EXPECT_FALSE(CImageListView::IsValidItemName(name));
        EXPECT_EQ(m_window->RenameTo(name), kResultUnsafeName);
    }
    EXPECT_TRUE(m_operations.calls.empty());
    ASSERT_EQ(boxes.texts.size(), std::size(refused));
    for (const std::wstring& text : boxes.texts)
        EXPECT_EQ(text, CImageListView::GetInvalidNameMessage());
    // Leading and trailing white space is trimmed off, not refused.
    EXPECT_EQ(m_window->RenameTo(L"\tnew.jpg\n"), 0);
    EXPECT_EQ(m_operations.calls, (std::vector<std::string>{"rename 1 new.jpg"}));
}

} // namespace
