// The crop board end to end through the Basic service's real editor: a JPEG
// and a PNG with alpha made here are decoded as the image window decodes
// them, handed over as a frame container, driven inside the editor's own
// loop by posted mouse, key and command messages, and what comes back is
// compared with the image library's crop of the same picture. Every way of
// leaving gives its result, and a quit ends the editor's loop and then the
// one around it.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePNG.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "services/basic/EditorProviderBasic.h"
#include "services/basic/cropboard/EditorServiceCropboard.h"
#include "services/processors/cropboard/CropboardCommands.h"
#include "services/processors/cropboard/CropboardFrame.h"
#include "support/RecordingControllers.h"
#include "support/SessionWindowScript.h"
#include "support/SettingsStore.h"
#include "window/core/MessageDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr wchar_t kCaption[] = L"Pixavon Cropboard";

CCropboardFrame* CropboardEditorFrameOf(HWND window)
{
    return window != nullptr ? dynamic_cast<CCropboardFrame*>(CWindow::FromHandlePermanent(window)) : nullptr;
}

// Runs the script once on this thread's crop board as soon as it shows, from
// inside the session's own loop.
class CFrameScript : public test::CSessionWindowScript
{
public:
    explicit CFrameScript(std::function<void(CCropboardFrame& frame)> script)
        : CSessionWindowScript(
              [] {
                  HWND window = FindWindowW(nullptr, kCaption);
                  return CropboardEditorFrameOf(window) != nullptr && IsWindowVisible(window) ? window
                                                                                              : nullptr;
              },
              [script = std::move(script)](HWND window) { script(*CropboardEditorFrameOf(window)); })
    {}
};

// Red follows x, green y, blue both; the top rows half transparent when
// the picture has alpha.
void MakePattern(CImage& picture, int bits)
{
    ASSERT_TRUE(picture.CreateZeroed(90, 60, bits));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x) {
            const uint32_t alpha = bits == 32 && y < 10 ? 0x80000000u : 0xFF000000u;
            picture.SetPixelColor(x, 59 - y, alpha | (x * 2) << 16 | (y * 4) << 8 | ((x + y) & 0xFF),
                                  bits == 32);
        }
}

// The picture written as a file of the format and decoded again.
bool RoundTrip(const CImage& picture, bool png, CImage& decoded)
{
    CMemoryStream file(nullptr, 4096);
    if (png) {
        CImagePNG writer;
        if (!writer.Copy(picture, true, true) || writer.Encode(&file) != 0)
            return false;
    } else {
        CImageJPG writer;
        if (!writer.Copy(picture, true, true) || writer.Encode(&file, 95) != 0)
            return false;
    }
    file.Seek(0, 0, nullptr);
    if (png) {
        CImagePNG reader;
        if (reader.Decode(&file, 0) != 0)
            return false;
        return decoded.Copy(reader, true, true);
    }
    CImageJPG reader;
    if (reader.Decode(&file, 0) != 0)
        return false;
    return decoded.Copy(reader, true, true);
}

bool SamePixels(const CImage& a, const CImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    const bool alpha = a.IsAlpha() && b.IsAlpha();
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixelColor(x, y, alpha) != b.GetPixelColor(x, y, alpha))
                return false;
    return true;
}

POINT ClientPoint(CCropboardView& view, double x, double y)
{
    POINT point{static_cast<LONG>(std::lround(x * view.GetZoom())),
                static_cast<LONG>(std::lround(y * view.GetZoom()))};
    view.ZoomedImageToClient(point);
    return point;
}

void PostDrag(CCropboardView& view, POINT from, POINT to)
{
    PostMessageW(view.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PostMessageW(view.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    PostMessageW(view.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

class CropboardEditor : public ::testing::TestWithParam<bool>
{
public:
    void SetUp() override
    {
        CImage picture;
        MakePattern(picture, GetParam() ? 32 : 24);
        ASSERT_TRUE(RoundTrip(picture, GetParam(), m_decoded));
        ASSERT_EQ(m_decoded.IsAlpha(), GetParam());
        CImageDataHelper writer(m_input.Get());
        ASSERT_TRUE(writer.EncodeImage(&m_decoded));
        m_input->Seek(0, 0, nullptr);

        IEnumEditors* editors = nullptr;
        ASSERT_EQ(m_provider->EnumEditors(&editors), 1);
        IEditor* editor = nullptr;
        ASSERT_EQ(editors->Next(&editor), 1);
        IEditorService* session = nullptr;
        ASSERT_EQ(editor->CreateService(&session), 1);
        m_session.Attach(session);
        // The crop board reads and keeps its settings in the test's store.
        static_cast<CEditorServiceCropboard*>(session)->GetFrame().SetSettings(&m_store.Settings());
        m_session->SetController(&m_controller);
        m_param.itemUri = L"C:\\pictures\\pattern";
        m_param.inputKind = kInputCurrentImage;
        m_param.input = m_input.Get();
        m_param.output = m_output.Out();
        m_param.result = -1;
    }
    bool Output(CImage& picture)
    {
        if (!m_output)
            return false;
        CImageDataHelper reader(m_output.Get());
        return reader.DecodeImage(&picture, 0) >= 0;
    }

    test::CSettingsStore m_store{L"CropboardEditor"};
    CKnownPtr<CEditorProviderBasic> m_provider{new CEditorProviderBasic(nullptr)};
    test::CRecordingWindowController m_controller;
    CKnownPtr<IEditorService> m_session;
    CImage m_decoded;
    CKnownPtr<CImageDataMemory> m_input{new CImageDataMemory};
    CKnownPtr<IImageData> m_output;
    CEditorServiceParam m_param;
};

TEST_P(CropboardEditor, OkGivesTheLibrarysCropOfTheMarkedRectangle)
{
    bool copyAllowed = false;
    CFrameScript script([&](CCropboardFrame& frame) {
        CCropboardView& view = frame.GetView();
        copyAllowed = view.IsCopyAllowed();
        // A new rectangle from (20, 10) to (61, 45), then one step left by
        // the plain arrow key through the crop board's keys.
        PostDrag(view, ClientPoint(view, 20, 10), ClientPoint(view, 61, 45));
        PostMessageW(view.GetHandle(), WM_KEYDOWN, VK_LEFT, 0);
        PostMessageW(frame.GetHandle(), WM_COMMAND, kCropCommandOk, 0);
    });
    EXPECT_EQ(m_session->Open(&m_param), 1);
    ASSERT_TRUE(script.Ran());
    EXPECT_TRUE(copyAllowed);
    EXPECT_EQ(m_param.result, kEditorResultApply);
    CImage result;
    ASSERT_TRUE(Output(result));
    CImage expected;
    ASSERT_TRUE(m_decoded.Crop(RECT{19, 10, 60, 45}, &expected));
    EXPECT_EQ(result.GetWidth(), 41);
    EXPECT_EQ(result.GetHeight(), 35);
    EXPECT_TRUE(SamePixels(result, expected));
    // The main window was hidden while it ran and shown again.
    EXPECT_EQ(m_controller.hidden, 1);
    EXPECT_EQ(m_controller.shown, 1);
    EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr);
}

TEST_P(CropboardEditor, EachWayOfLeavingGivesItsResult)
{
    const struct
    {
        const char* name;
        UINT message;
        WPARAM command;
        int result;
    } cases[] = {
        {"close box", WM_CLOSE, 0, kEditorResultNothing},
        {"Exit", WM_COMMAND, kCropCommandExit, kEditorResultNothing},
        {"OK", WM_COMMAND, kCropCommandOk, kEditorResultApply},
        {"OK & Save", WM_COMMAND, kCropCommandOkAndSave, kEditorResultApplyAndSave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_output.Reset();
        m_param.result = -1;
        CFrameScript script(
            [&](CCropboardFrame& frame) { PostMessageW(frame.GetHandle(), c.message, c.command, 0); });
        EXPECT_EQ(m_session->Open(&m_param), 1);
        EXPECT_TRUE(script.Ran());
        EXPECT_EQ(m_param.result, c.result);
        EXPECT_EQ(m_output.Get() != nullptr, c.result != kEditorResultNothing);
        if (m_output) {
            // The first rectangle: the middle half of the picture.
            CImage result;
            ASSERT_TRUE(Output(result));
            CImage expected;
            ASSERT_TRUE(m_decoded.Crop(RECT{22, 15, 66, 45}, &expected));
            EXPECT_TRUE(SamePixels(result, expected));
        }
    }
}

TEST_P(CropboardEditor, APackageWithoutTheCopyPermissionGetsNoCopy)
{
    m_param.flags = kEditorFlagNoCopyOut;
    bool copyAllowed = true;
    bool copyEnabled = true;
    CFrameScript script([&](CCropboardFrame& frame) {
        copyAllowed = frame.GetView().IsCopyAllowed();
        copyEnabled = frame.GetView().CanCopy();
        PostMessageW(frame.GetHandle(), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(m_session->Open(&m_param), 1);
    ASSERT_TRUE(script.Ran());
    EXPECT_FALSE(copyAllowed);
    EXPECT_FALSE(copyEnabled);
}

class COuterLoop : public CMessageDispatcher
{};

TEST_P(CropboardEditor, AQuitEndsItsLoopThenTheOuterOne)
{
    static CropboardEditor* s_test = nullptr;
    static int s_opened = -1;
    s_test = this;
    s_opened = -1;
    CFrameScript script([](CCropboardFrame&) { PostQuitMessage(7); });
    const UINT_PTR start = SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        s_opened = s_test->m_session->Open(&s_test->m_param);
    });
    ASSERT_NE(start, 0u);
    COuterLoop outer;
    outer.Run();
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(s_opened, 1);
    EXPECT_EQ(outer.GetQuitCode(), 7);
    EXPECT_EQ(m_param.result, kEditorResultNothing);
    EXPECT_EQ(m_output.Get(), nullptr);
    // The crop board went with its loop and gave the main window back.
    EXPECT_EQ(FindWindowW(nullptr, kCaption), nullptr);
    EXPECT_EQ(m_controller.shown, 1);
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

INSTANTIATE_TEST_SUITE_P(JpegAndPngWithAlpha, CropboardEditor, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Png" : "Jpeg";
                         });

} // namespace
