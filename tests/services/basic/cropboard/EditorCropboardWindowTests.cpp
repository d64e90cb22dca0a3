// The crop-board editor binding under a real desktop: the provider's one
// editor, and editor services that run the frame in a loop of their own and
// hand the cropped image back. Every run is ended by a test-side script on a
// thread timer, which the editor's own loop dispatches.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "services/basic/EditorProviderBasic.h"
#include "services/basic/cropboard/EditorCropboard.h"
#include "services/basic/cropboard/EditorServiceCropboard.h"
#include "services/model/WindowControllerBase.h"
#include "services/processors/cropboard/CropboardCommands.h"
#include "support/SessionWindowScript.h"
#include "support/SettingsStore.h"
#include "window/core/MessageDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr wchar_t kTitle[] = L"crop-board test image";
constexpr wchar_t kCaption[] = L"Pixavon Cropboard";

// The main window as the editor's controller: it has a place to hand over
// and hides and shows on request.
class CMainWindowStandIn : public CWindowControllerBase
{
public:
    int GetPlacement(WINDOWPLACEMENT* placement) override
    {
        if (placement == nullptr)
            return 0;
        *placement = WINDOWPLACEMENT{};
        placement->length = sizeof(*placement);
        placement->showCmd = SW_SHOWNORMAL;
        placement->rcNormalPosition = RECT{20, 20, 620, 520};
        return 1;
    }
    int HideMainWindow() override { return 1; }
    int ShowMainWindow(const WINDOWPLACEMENT*) override { return 1; }
};

// Runs the script once on this thread's crop board, from inside the
// session's own loop.
class CFrameScript : public test::CSessionWindowScript
{
public:
    explicit CFrameScript(Script script)
        : CSessionWindowScript([] { return FindWindowW(nullptr, kCaption); }, std::move(script))
    {}
};

// A 40 x 30 picture: red left half, blue right half.
CKnownPtr<CImageDataMemory> PictureData()
{
    CImage picture;
    EXPECT_TRUE(picture.CreateZeroed(40, 30, 24));
    picture.FillRect(0, 0, 20, 30, 0xFFFF0000u);
    picture.FillRect(20, 0, 40, 30, 0xFF0000FFu);
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImageDataHelper writer(data.Get());
    EXPECT_TRUE(writer.EncodeImage(&picture));
    data->Seek(0, 0, nullptr);
    return data;
}

// A drag between two picture points over the crop board's view.
void Drag(HWND frame, POINT from, POINT to)
{
    auto* board = static_cast<CCropboardFrame*>(CWindow::FromHandlePermanent(frame));
    ASSERT_NE(board, nullptr);
    CCropboardView& view = board->GetView();
    auto client = [&view](POINT point) {
        POINT shown{static_cast<LONG>(std::lround(point.x * view.GetZoom())),
                    static_cast<LONG>(std::lround(point.y * view.GetZoom()))};
        view.ZoomedImageToClient(shown);
        return shown;
    };
    const POINT start = client(from);
    const POINT end = client(to);
    SendMessageW(view.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    SendMessageW(view.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    SendMessageW(view.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
}

// Public: the quit test opens the editor from a timer procedure.
class EditorCropboardTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        IEnumEditors* editors = nullptr;
        ASSERT_EQ(m_provider->EnumEditors(&editors), 1);
        IEditor* editor = nullptr;
        ASSERT_EQ(editors->Next(&editor), 1);
        m_editor = editor;
        IEditorService* session = nullptr;
        ASSERT_EQ(m_editor->CreateService(&session), 1);
        m_session.Attach(session);
        static_cast<CEditorServiceCropboard*>(session)->GetFrame().SetSettings(&m_store.Settings());
        m_session->SetController(&m_mainWindow);
        m_param.itemUri = kTitle;
        m_param.inputKind = kInputCurrentImage;
        m_param.input = m_input.Get();
        m_param.output = m_output.Out();
        m_param.result = -1;
    }
    // The picture the request got back.
    bool OutputPicture(CImage& picture)
    {
        if (!m_output)
            return false;
        CImageDataHelper reader(m_output.Get());
        return reader.DecodeImage(&picture, 0) >= 0;
    }

    test::CSettingsStore m_store{L"EditorCropboard"};
    CMainWindowStandIn m_mainWindow;
    CKnownPtr<CEditorProviderBasic> m_provider{new CEditorProviderBasic(nullptr)};
    IEditor* m_editor = nullptr;
    CKnownPtr<IEditorService> m_session;
    CKnownPtr<CImageDataMemory> m_input = PictureData();
    // The request stores what it makes here, and the test owns it.
    CKnownPtr<IImageData> m_output;
    CEditorServiceParam m_param;
};

TEST_F(EditorCropboardTest, TheProviderListsTheCropBoardAlone)
{
    EXPECT_STREQ(m_editor->GetName(), L"Cropboard");
    EXPECT_STREQ(m_editor->GetDescription(), L"Editor enables you to crop a image.");
    EXPECT_EQ(m_editor->GetCommandStyle(), 2);
    EXPECT_EQ(m_editor->GetCommandIndex(), 1);
    EXPECT_EQ(m_editor->GetInputMode(), kInputCurrentImage);
    EXPECT_EQ(m_editor->CanEditFormat(L"psd"), 1);
    EXPECT_EQ(m_editor->CanEditFormat(nullptr), 1);
    EXPECT_EQ(m_editor->CanEditUri(L"C:\\a.jpg", nullptr), 0);
    EXPECT_EQ(m_editor->GetProvider(), m_provider.Get());
    EXPECT_EQ(m_editor->CreateService(nullptr), 0);
    // Rewound on every request.
    IEnumEditors* editors = nullptr;
    ASSERT_EQ(m_provider->EnumEditors(&editors), 1);
    IEditor* again = nullptr;
    ASSERT_EQ(editors->Next(&again), 1);
    EXPECT_EQ(again, m_editor);
    EXPECT_EQ(editors->Next(&again), 0);
}

TEST_F(EditorCropboardTest, CloneGivesAnIndependentServiceOfTheSameEditor)
{
    CKnownPtr<IEditorService> clone(m_session->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.Get(), m_session.Get());
    EXPECT_EQ(clone->GetEditor(), m_editor);
    void* part = nullptr;
    EXPECT_EQ(clone->QueryInterface(IID_IEditorService, &part), 1);
    EXPECT_EQ(clone->QueryInterface(IID_IEditor, &part), 0);
}

TEST_F(EditorCropboardTest, RequestsItCannotTakeAnswerZeroWithoutAWindow)
{
    CFrameScript script([](HWND frame) { PostMessageW(frame, WM_CLOSE, 0, 0); });
    EXPECT_EQ(m_session->Open(nullptr), 0);
    m_param.inputKind = kInputItemData;
    EXPECT_EQ(m_session->Open(&m_param), 0);
    m_param.inputKind = kInputCurrentImage;
    m_param.input = nullptr;
    EXPECT_EQ(m_session->Open(&m_param), 0);
    // Bytes that hold no frame container.
    CKnownPtr<CImageDataMemory> garbage(new CImageDataMemory);
    garbage->Write("not a container", 15);
    m_param.input = garbage.Get();
    EXPECT_EQ(m_session->Open(&m_param), 0);
    EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr);
    EXPECT_EQ(m_output.Get(), nullptr);
}

TEST_F(EditorCropboardTest, ClosingWithoutConfirmingAppliesNothing)
{
    CFrameScript script([](HWND frame) { PostMessageW(frame, WM_CLOSE, 0, 0); });
    EXPECT_EQ(m_session->Open(&m_param), 1);
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(m_param.result, kEditorResultNothing);
    EXPECT_EQ(m_output.Get(), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr);
}

TEST_F(EditorCropboardTest, OkHandsBackTheCroppedPicture)
{
    CFrameScript script([](HWND frame) {
        Drag(frame, POINT{15, 5}, POINT{25, 25});
        PostMessageW(frame, WM_COMMAND, CCropboardFrame::kCommandOk, 0);
    });
    EXPECT_EQ(m_session->Open(&m_param), 1);
    EXPECT_EQ(m_param.result, kEditorResultApply);
    ASSERT_NE(m_output.Get(), nullptr);
    EXPECT_EQ(m_output->GetPosition(), 0u);
    CImage picture;
    ASSERT_TRUE(OutputPicture(picture));
    EXPECT_EQ(picture.GetWidth(), 10);
    EXPECT_EQ(picture.GetHeight(), 20);
    // The cut runs through the middle: red on its left, blue on its right.
    EXPECT_EQ(picture.GetPixelColor(0, 0, false) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(picture.GetPixelColor(9, 0, false) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(EditorCropboardTest, OkAndSaveHandsBackThePictureToSaveAtPositionZero)
{
    CFrameScript script(
        [](HWND frame) { PostMessageW(frame, WM_COMMAND, CCropboardFrame::kCommandOkAndSave, 0); });
    EXPECT_EQ(m_session->Open(&m_param), 1);
    EXPECT_EQ(m_param.result, kEditorResultApplyAndSave);
    ASSERT_NE(m_output.Get(), nullptr);
    EXPECT_EQ(m_output->GetPosition(), 0u);
    CImage picture;
    ASSERT_TRUE(OutputPicture(picture));
    // Nothing dragged: the first rectangle, the middle half.
    EXPECT_EQ(picture.GetWidth(), 20);
    EXPECT_EQ(picture.GetHeight(), 14);
}

// Runs the editor from inside an outer loop, as the program's main loop does.
class COuterLoop : public CMessageDispatcher
{};

TEST_F(EditorCropboardTest, AQuitWhileItRunsEndsItsLoopAndThenTheOuterOne)
{
    static EditorCropboardTest* s_test = nullptr;
    static int s_opened = -1;
    s_test = this;
    s_opened = -1;
    CFrameScript script([](HWND) { PostQuitMessage(7); });
    // The editor opens from a message of the outer loop.
    const UINT_PTR start = SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        s_opened = s_test->m_session->Open(&s_test->m_param);
    });
    ASSERT_NE(start, 0u);
    COuterLoop outer;
    outer.Run();
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.GaveUp());
    // The inner loop ended first and the quit reached the outer loop.
    EXPECT_EQ(s_opened, 1);
    EXPECT_EQ(outer.GetQuitCode(), 7);
    EXPECT_EQ(m_param.result, kEditorResultNothing);
    EXPECT_EQ(m_output.Get(), nullptr);
    // The frame goes with its service.
    m_session.Reset();
    EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr);
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
