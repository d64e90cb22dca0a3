// Resizable dialogs lay out their controls by anchors and keep a minimum
// size; the layout copes with a window recorded without extent; the
// auto-positioned dialog opens centred on a pointer position the test gives,
// never left of or above the screen. The dialogs are modeless: no modal loop
// needs a driver here.
#include "base/core/Platform.h"

#include "base/system/Module.h"
#include "window/dialogs/AutoPositionDialog.h"
#include "window/dialogs/ResizableDialog.h"
#include "window/dialogs/ResizeLayout.h"
#include "SheetDialogs.h"

#include "support/ProgramModule.h"

#include <gtest/gtest.h>

namespace {

// Destroys a window the test made when the test ends.
struct CWindowGuard
{
    HWND window = nullptr;
    ~CWindowGuard()
    {
        if (window != nullptr && IsWindow(window))
            DestroyWindow(window);
    }
};

RECT ChildRect(HWND parent, int id)
{
    RECT rect{};
    GetWindowRect(GetDlgItem(parent, id), &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class CAnchoredDialog : public CResizableDialog
{
public:
    CAnchoredDialog() : CResizableDialog(&test::ProgramModule(), IDD_SIZABLE, nullptr, true) {}
    ~CAnchoredDialog() override
    {
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
    }
    void InitLayout() override
    {
        CResizableDialog::InitLayout();
        m_anchorResults[0] = m_layout.SetAnchorById(IDC_MOVE, CResizeLayout::kMove, CResizeLayout::kMove);
        m_anchorResults[1] =
            m_layout.SetAnchorById(IDC_STRETCH, CResizeLayout::kStretch, CResizeLayout::kStretch);
        m_anchorResults[2] = m_layout.SetAnchorById(IDC_SCALE, CResizeLayout::kScale, CResizeLayout::kScale);
        m_anchorResults[3] = m_layout.SetAnchorById(9999, CResizeLayout::kScale, CResizeLayout::kScale);
    }
    bool m_anchorResults[4] = {};
};

TEST(ResizableDialogTest, ControlsFollowTheirAnchorsWhenTheDialogGrows)
{
    CAnchoredDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.m_anchorResults[0] && dialog.m_anchorResults[1] && dialog.m_anchorResults[2]);
    EXPECT_FALSE(dialog.m_anchorResults[3]) << "an id without an entry is ignored";

    RECT before[5];
    const int ids[] = {IDC_STAY, IDC_MOVE, IDC_STRETCH, IDC_SCALE};
    for (int i = 0; i < 4; ++i)
        before[i] = ChildRect(dialog, ids[i]);
    RECT window{};
    GetWindowRect(dialog, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // Twice the size: the scaled control's edges double exactly.
    SetWindowPos(dialog, nullptr, 0, 0, width * 2, height * 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const RECT stay = ChildRect(dialog, IDC_STAY);
    EXPECT_EQ(stay.left, before[0].left);
    EXPECT_EQ(stay.top, before[0].top);
    EXPECT_EQ(stay.right, before[0].right);
    EXPECT_EQ(stay.bottom, before[0].bottom);

    const RECT moved = ChildRect(dialog, IDC_MOVE);
    EXPECT_EQ(moved.left, before[1].left + width);
    EXPECT_EQ(moved.right, before[1].right + width);
    EXPECT_EQ(moved.top, before[1].top + height);
    EXPECT_EQ(moved.bottom, before[1].bottom + height);

    const RECT stretched = ChildRect(dialog, IDC_STRETCH);
    EXPECT_EQ(stretched.left, before[2].left);
    EXPECT_EQ(stretched.right, before[2].right + width);
    EXPECT_EQ(stretched.top, before[2].top);
    EXPECT_EQ(stretched.bottom, before[2].bottom + height);

    const RECT scaled = ChildRect(dialog, IDC_SCALE);
    EXPECT_EQ(scaled.left, before[3].left * 2);
    EXPECT_EQ(scaled.right, before[3].right * 2);
    EXPECT_EQ(scaled.top, before[3].top * 2);
    EXPECT_EQ(scaled.bottom, before[3].bottom * 2);

    // Back to the start: every control is where it was recorded, with no
    // rounding carried over from the first layout.
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int i = 0; i < 4; ++i) {
        const RECT again = ChildRect(dialog, ids[i]);
        EXPECT_EQ(again.left, before[i].left) << ids[i];
        EXPECT_EQ(again.right, before[i].right) << ids[i];
        EXPECT_EQ(again.bottom, before[i].bottom) << ids[i];
    }
}

TEST(ResizableDialogTest, TheMinimumTrackSizeIsTheInitialSize)
{
    CAnchoredDialog dialog;
    ASSERT_TRUE(dialog.Create());
    RECT window{};
    GetWindowRect(dialog, &window);
    SetWindowPos(dialog, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    MINMAXINFO info{};
    SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, window.right - window.left);
    EXPECT_EQ(info.ptMinTrackSize.y, window.bottom - window.top);
}

TEST(ResizeLayoutTest, AnchorsAreSetByClassAndOnAllEntries)
{
    CAnchoredDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CResizeLayout layout;
    layout.Init(dialog, CResizeLayout::kStay, CResizeLayout::kStay);
    EXPECT_EQ(layout.SetAnchorsByClass(L"Button", CResizeLayout::kMove, CResizeLayout::kStay), 2);
    EXPECT_EQ(layout.SetAnchorsByClass(L"button", CResizeLayout::kMove, CResizeLayout::kStay), 0)
        << "class names compare case-sensitively";
    EXPECT_EQ(layout.SetAnchorsByClass(L"Edit", CResizeLayout::kStretch, CResizeLayout::kStay), 1);
    EXPECT_TRUE(layout.SetAllAnchors(CResizeLayout::kStay, CResizeLayout::kStay));
    EXPECT_FALSE(layout.SetAnchor(nullptr, 0, 0));
}

// A window recorded with no width or no height has nothing to scale from on
// that axis: its scaled children keep their place there instead of landing
// at a position divided by zero.
TEST(ResizeLayoutTest, AnAxisRecordedWithoutExtentScalesByOne)
{
    struct Case
    {
        int width, height;
    };
    for (const Case& c : {Case{0, 100}, Case{100, 0}, Case{0, 0}}) {
        CWindowGuard parent;
        parent.window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, c.width, c.height, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent.window, nullptr);
        HWND child = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 10, 20, 30, 40, parent.window, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(child, nullptr);
        CResizeLayout layout;
        layout.Init(parent.window, CResizeLayout::kScale, CResizeLayout::kScale);
        SetWindowPos(parent.window, nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        layout.Apply();

        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, parent.window, reinterpret_cast<POINT*>(&rect), 2);
        const double rx = c.width != 0 ? 200.0 / c.width : 1.0;
        const double ry = c.height != 0 ? 200.0 / c.height : 1.0;
        EXPECT_EQ(rect.left, static_cast<LONG>(10 * rx)) << c.width << "x" << c.height;
        EXPECT_EQ(rect.right, static_cast<LONG>(40 * rx)) << c.width << "x" << c.height;
        EXPECT_EQ(rect.top, static_cast<LONG>(20 * ry)) << c.width << "x" << c.height;
        EXPECT_EQ(rect.bottom, static_cast<LONG>(60 * ry)) << c.width << "x" << c.height;
    }
}

TEST(ResizeLayoutTest, ALayoutWithoutAWindowChangesNothing)
{
    CResizeLayout layout;
    layout.AddChild(GetDesktopWindow());
    EXPECT_FALSE(layout.SetAnchor(GetDesktopWindow(), 0, 0)) << "no child is added before Init";
    layout.Apply();
}

// The pointer comes from the test, never from the shared display's real one.
class CPointerDialog : public CAutoPositionDialog
{
public:
    explicit CPointerDialog(POINT pointer)
        : CAutoPositionDialog(&test::ProgramModule(), IDD_SIZABLE, nullptr, true), m_pointer(pointer)
    {}
    ~CPointerDialog() override
    {
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
    }

protected:
    POINT GetPointerPosition() const override { return m_pointer; }

private:
    POINT m_pointer;
};

TEST(AutoPositionDialogTest, OpensCentredOnThePointerButNeverOffTheTopOrLeft)
{
    struct Case
    {
        POINT pointer;
        bool clampX, clampY;
    };
    const Case cases[] = {
        {{500, 400}, false, false},
        {{5, 400}, true, false},
        {{500, 3}, false, true},
        {{-40, -40}, true, true},
    };
    for (const Case& c : cases) {
        CPointerDialog dialog(c.pointer);
        ASSERT_TRUE(dialog.Create());
        RECT rect{};
        GetWindowRect(dialog, &rect);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        EXPECT_EQ(rect.left, c.clampX ? 0 : c.pointer.x - width / 2) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(rect.top, c.clampY ? 0 : c.pointer.y - height / 2) << c.pointer.x << "," << c.pointer.y;
    }
}

} // namespace
