#include "base/core/Platform.h"

#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/text/FontEnumerator.h"
#include "plugins/Paint/text/TextAttributes.h"
#include "plugins/Paint/text/TextFrame.h"
#include "plugins/Paint/text/TextTool.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"
#include "support/PumpMessages.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using paint::CTextTool;
using test::CPaintToolRig;

HWND TextToolWindowEdit(paint::CTextFrame& frame)
{
    return frame.GetTextView().GetEdit().GetHandle();
}

// Typed as keystrokes: a multi-line edit sends no change notification for
// WM_SETTEXT.
void TextToolWindowType(HWND edit, const wchar_t* text)
{
    for (const wchar_t* at = text; *at != 0; ++at)
        SendMessageW(edit, WM_CHAR, *at, 1);
}

std::wstring TextToolWindowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// The tool with its real input window, owned by a hidden stand-in for the
// paint view's window placed at a known screen position.
class TextToolWindowTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CTestWindow view;
    CTextTool* tool = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(SIZE{120, 60}));
        ASSERT_TRUE(view.CreateHidden());
        SetWindowPos(view, nullptr, 40, 50, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        rig.viewContext.window = view;
        rig.colorBox.SetForeColorOnly(0xFF000000u);
        rig.colorBox.SetBackColorOnly(0x00FFFFFFu);
        tool = rig.AddTool(std::make_unique<CTextTool>());
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(rig.Activate(tool));
    }
    void TearDown() override { rig.Activate(nullptr); }
    POINT ScreenOf(POINT client)
    {
        ClientToScreen(view, &client);
        return client;
    }
};

TEST_F(TextToolWindowTest, AClickOpensTheInputWindowBesideThePointAndTypingRendersAtOnce)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    rig.Click(POINT{10, 12});
    paint::CTextFrame* frame = tool->GetInputWindow();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetHandle(), nullptr);
    EXPECT_EQ(frame->IsShown(), 1);
    RECT placed{};
    GetWindowRect(*frame, &placed);
    const POINT screen = ScreenOf(POINT{10, 12});
    EXPECT_EQ(placed.left, screen.x + 10);
    EXPECT_EQ(placed.top, screen.y + 10);
    EXPECT_FALSE(tool->HasPendingEdit());

    HWND edit = TextToolWindowEdit(*frame);
    ASSERT_NE(edit, nullptr);
    TextToolWindowType(edit, L"Hi");
    EXPECT_STREQ(tool->GetAttributes().GetText(), L"Hi");
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_NE(rig.WorkPixels(), before);

    // Clicking outside the block commits it and closes the window.
    const HWND window = *frame;
    rig.Click(POINT{110, 55});
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(rig.editor.GetUndoMgr().GetUndoStack().GetCount(), 1);
    ASSERT_NE(tool->GetInputWindow(), nullptr) << "the new block has its own window";
}

TEST_F(TextToolWindowTest, ColourChangesReachTheOpenWindow)
{
    rig.Click(POINT{4, 4});
    paint::CTextFrame* frame = tool->GetInputWindow();
    ASSERT_NE(frame, nullptr);
    TextToolWindowType(TextToolWindowEdit(*frame), L"colour");
    rig.colorBox.SetForeColor(0xFF3050F0u);
    EXPECT_EQ(frame->GetAttributes().GetTextColor(), 0xFF3050F0u);
    EXPECT_STREQ(frame->GetAttributes().GetText(), L"colour") << "the typed text stays";
    EXPECT_EQ(tool->GetAttributes().GetTextColor(), 0xFF3050F0u);
}

TEST_F(TextToolWindowTest, ClosingTheWindowKeepsTheBlockAndADoubleClickReopensIt)
{
    rig.Click(POINT{6, 6});
    paint::CTextFrame* frame = tool->GetInputWindow();
    ASSERT_NE(frame, nullptr);
    TextToolWindowType(TextToolWindowEdit(*frame), L"kept");
    const std::vector<uint32_t> typed = rig.WorkPixels();
    SendMessageW(*frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(frame->IsShown(), 0);
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), typed);

    const RECT text = tool->GetTextRect();
    EXPECT_EQ(rig.DoubleClick(POINT{text.left + 2, text.top + 2}), 1);
    paint::CTextFrame* reopened = tool->GetInputWindow();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->IsShown(), 1);
    EXPECT_EQ(TextToolWindowText(TextToolWindowEdit(*reopened)), L"kept");
    EXPECT_EQ(rig.DoubleClick(POINT{115, 58}), 0) << "outside the block nothing opens";

    ASSERT_TRUE(rig.editor.CancelPendingEdit());
    EXPECT_EQ(tool->GetInputWindow(), nullptr);
}

TEST(TextToolWindowFonts, TheScreensFontsAreListedSortedThroughTheDefaultEnumerator)
{
    paint::CSystemFonts fonts;
    ASSERT_TRUE(fonts.Enumerate());
    ASSERT_GT(fonts.GetCount(), 0);
    for (int i = 1; i < fonts.GetCount(); ++i)
        EXPECT_NE(CompareStringW(LOCALE_USER_DEFAULT, 0, fonts.GetAt(i - 1)->GetName(), -1,
                                 fonts.GetAt(i)->GetName(), -1),
                  CSTR_GREATER_THAN)
            << i;
}

} // namespace
