// The red-eye editor's runs under a real desktop: editing services made by
// the editor open the editor window over the request's image, hold the test
// in a loop of their own and hand the working image back. Every run is ended
// by a script that acts on the window from inside that loop.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/service/EditorProviderPupilite.h"
#include "plugins/Pupilite/service/EditorServicePupilite.h"
#include "plugins/Pupilite/service/ServicePupilite.h"
#include "services/model/ExplorerInterfaces.h"
#include "support/PluginServiceFixture.h"
#include "support/RecordingControllers.h"
#include "support/RefusedRequests.h"
#include "support/SessionWindowScript.h"
#include "window/core/MessageDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pupilite::CEditorServicePupilite;
using pupilite::CServicePupilite;

constexpr wchar_t kPupiliteRunTitle[] = L"C:\\pictures\\face.png";

// A 24 x 16 picture: red left half, green right half.
CKnownPtr<CImageDataMemory> PupiliteRunPicture()
{
    CImage picture;
    EXPECT_TRUE(picture.CreateZeroed(24, 16, 24));
    picture.FillRect(0, 0, 12, 16, 0xFFFF0000u);
    picture.FillRect(12, 0, 24, 16, 0xFF00FF00u);
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    CImageDataHelper writer(data.Get());
    EXPECT_TRUE(writer.EncodeImage(&picture));
    // Left at its end, as a host may hand it over: the service reads from
    // the start.
    return data;
}

// The colour at (x, y) counted from the top, as FillRect counts; the
// picture's rows are stored bottom-up.
uint32_t PupiliteRunPixel(const CImage& picture, int x, int y)
{
    return picture.GetPixelColor(x, picture.GetHeight() - 1 - y, false) & 0xFFFFFFu;
}

// The service the host made, its editor and one editing service of it, over
// settings the test owns, with the main window as a recording controller.
// Public: the quit test opens the editor from a timer procedure.
class EditorServicePupiliteTest : public test::CPluginServiceFixture<CServicePupilite>
{
public:
    EditorServicePupiliteTest() : CPluginServiceFixture(L"Pupilite") {}

    void SetUp() override
    {
        ASSERT_EQ(Make(), 1);
        m_editor = Editor();
        ASSERT_NE(m_editor, nullptr);
        NewSession();
        m_param.itemUri = kPupiliteRunTitle;
        m_param.inputKind = kInputCurrentImage;
        m_param.input = m_input.Get();
        m_param.output = m_output.Out();
        m_param.result = -1;
    }
    void TearDown() override
    {
        m_session.Reset();
        CPluginServiceFixture::TearDown();
    }

    void NewSession()
    {
        IEditorService* session = nullptr;
        ASSERT_EQ(m_editor->CreateService(&session), 1);
        m_session.Attach(session);
        m_session->SetController(m_mainWindow.Editor());
    }
    CEditorServicePupilite& Session() { return *static_cast<CEditorServicePupilite*>(m_session.Get()); }
    // The editor window of the run, once it exists.
    HWND FrameWindow()
    {
        pupilite::CMainFrame& frame = Session().GetFrame();
        return frame.IsWindowAlive() ? frame.GetHandle() : nullptr;
    }
    test::CSessionWindowScript Script(test::CSessionWindowScript::Script script)
    {
        return test::CSessionWindowScript([this] { return FrameWindow(); }, std::move(script));
    }
    bool OutputPicture(CImage& picture)
    {
        if (!m_output)
            return false;
        CImageDataHelper reader(m_output.Get());
        return reader.DecodeImage(&picture, 0) >= 0;
    }

    test::CRecordingWindowController m_mainWindow;
    IEditor* m_editor = nullptr;
    CKnownPtr<IEditorService> m_session;
    CKnownPtr<CImageDataMemory> m_input = PupiliteRunPicture();
    // The request stores what it makes here, and the test owns it.
    CKnownPtr<IImageData> m_output;
    CEditorServiceParam m_param;
};

TEST_F(EditorServicePupiliteTest, ClosingWithoutAcceptingAnswersOneWithResultZeroAndNoOutput)
{
    auto script = Script([](HWND frame) { PostMessageW(frame, WM_CLOSE, 0, 0); });
    EXPECT_EQ(m_session->Open(&m_param), 1);
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(m_param.result, kEditorResultNothing);
    EXPECT_EQ(m_output.Get(), nullptr);
    EXPECT_FALSE(Session().GetFrame().IsWindowAlive());
    // The main window was hidden for the run and came back once.
    EXPECT_EQ(m_mainWindow.hidden, 1);
    EXPECT_EQ(m_mainWindow.shown, 1);
}

// The window's two ways of accepting, "OK" and "OK & Save", after a change
// to the working image (made by the script as a correction makes it, so the
// picture handed back differs from the one handed in).
TEST_F(EditorServicePupiliteTest, AcceptingHandsBackTheWorkingImageAtPositionZero)
{
    struct AcceptRow
    {
        UINT command;
        int result;
    };
    const AcceptRow rows[] = {{ID_PUPILITE_OK, kEditorResultApply},
                              {ID_PUPILITE_OK_AND_SAVE, kEditorResultApplyAndSave}};
    for (const AcceptRow& row : rows) {
        SCOPED_TRACE(row.command);
        NewSession();
        m_output.Reset();
        m_param.result = -1;
        pupilite::CMainFrame& frame = Session().GetFrame();
        auto script = Script([&frame, &row](HWND window) {
            CImage* working = frame.GetWorkingImage();
            ASSERT_NE(working, nullptr);
            working->FillRect(0, 0, 4, 4, 0xFF0000FFu);
            frame.GetDocument().SetModified(1);
            PostMessageW(window, WM_COMMAND, row.command, 0);
        });
        EXPECT_EQ(m_session->Open(&m_param), 1);
        EXPECT_TRUE(script.Ran());
        EXPECT_EQ(m_param.result, row.result);
        ASSERT_NE(m_output.Get(), nullptr);
        EXPECT_EQ(m_output->GetPosition(), 0u);
        CImage picture;
        ASSERT_TRUE(OutputPicture(picture));
        EXPECT_EQ(picture.GetWidth(), 24);
        EXPECT_EQ(picture.GetHeight(), 16);
        // The blue corner the script painted, then the picture as it came.
        EXPECT_EQ(PupiliteRunPixel(picture, 1, 1), 0x0000FFu);
        EXPECT_EQ(PupiliteRunPixel(picture, 8, 8), 0xFF0000u);
        EXPECT_EQ(PupiliteRunPixel(picture, 20, 8), 0x00FF00u);
        EXPECT_EQ(m_mainWindow.shown, m_mainWindow.hidden);
    }
}

TEST_F(EditorServicePupiliteTest, TheRequestReachesTheWindowAndItsView)
{
    struct FlagRow
    {
        uint32_t flags;
        bool managed;
    };
    const FlagRow rows[] = {{0, false},
                            {kEditorFlagColorManagement, true},
                            {kEditorFlagFrameStyle1 | kEditorFlagNoCopyOut, false}};
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.flags);
        NewSession();
        m_param.flags = row.flags;
        pupilite::CMainFrame& frame = Session().GetFrame();
        bool managed = !row.managed;
        auto script = Script([&frame, &managed](HWND window) {
            managed = frame.GetView().GetColorManagement() != 0;
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(m_session->Open(&m_param), 1);
        EXPECT_TRUE(script.Ran());
        EXPECT_EQ(managed, row.managed);
    }
}

TEST_F(EditorServicePupiliteTest, RequestsItCannotTakeAnswerZeroWithoutAWindow)
{
    const test::CRefusedRequests rows(m_input.Get());
    EXPECT_EQ(m_session->Open(nullptr), 0);
    for (const test::SRefusedRequest& row : rows) {
        SCOPED_TRACE(row.name);
        m_param.inputKind = row.inputKind;
        m_param.input = row.input;
        EXPECT_EQ(m_session->Open(&m_param), 0);
        EXPECT_EQ(m_param.result, -1);
        EXPECT_EQ(m_output.Get(), nullptr);
        EXPECT_FALSE(Session().GetFrame().IsWindowAlive());
    }
    EXPECT_TRUE(m_mainWindow.calls.empty());
}

// A clone has no controller, and a window without one is never made.
TEST_F(EditorServicePupiliteTest, CloneIsAFreshServiceOfTheSameEditorWithoutController)
{
    CKnownPtr<IEditorService> clone(m_session->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.Get(), m_session.Get());
    EXPECT_EQ(clone->GetEditor(), m_editor);
    void* part = nullptr;
    EXPECT_EQ(clone->QueryInterface(IID_IEditorService, &part), 1);
    EXPECT_EQ(part, clone.Get());
    EXPECT_EQ(clone->QueryInterface(IID_IEditor, nullptr), 0);

    EXPECT_EQ(clone->Open(&m_param), 0);
    EXPECT_EQ(m_param.result, -1);
    EXPECT_EQ(m_output.Get(), nullptr);
    EXPECT_TRUE(m_mainWindow.calls.empty());
}

// Runs the editor from inside an outer loop, as the program's main loop does.
class CPupiliteOuterLoop : public CMessageDispatcher
{};

TEST_F(EditorServicePupiliteTest, AQuitWhileItRunsEndsItsLoopAndThenTheOuterOne)
{
    static EditorServicePupiliteTest* s_test = nullptr;
    static int s_opened = -1;
    s_test = this;
    s_opened = -1;
    auto script = Script([](HWND) { PostQuitMessage(7); });
    // The editor opens from a message of the outer loop.
    const UINT_PTR start = SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        s_opened = s_test->m_session->Open(&s_test->m_param);
    });
    ASSERT_NE(start, 0u);
    CPupiliteOuterLoop outer;
    outer.Run();
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.GaveUp());
    // The inner loop ended first and the quit reached the outer loop.
    EXPECT_EQ(s_opened, 1);
    EXPECT_EQ(outer.GetQuitCode(), 7);
    EXPECT_EQ(m_param.result, kEditorResultNothing);
    EXPECT_EQ(m_output.Get(), nullptr);
    // The window went, and gave the main window back.
    EXPECT_FALSE(Session().GetFrame().IsWindowAlive());
    EXPECT_EQ(m_mainWindow.shown, 1);
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
