// The information window's rows: one per property of the shown item, from a
// real decoded file and from an item whose properties the test makes, laid
// out as far as they fit; the description and histogram toggles; tooltips
// with the row's value; and the sideways flick that slides the window.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "browser/controller/ControllerTestSupport.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/interface/ImageImpl.h"
#include "image/metadata/Attribute.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "image/raster/Image.h"
#include "mainwindow/floating/InformationWindow.h"
#include "services/model/ImageSourceBase.h"
#include "support/FakeTouch.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

using test::PumpWhileNot;

namespace {

struct Row
{
    int kind;
    std::wstring value;
};

std::vector<Row> Rows(const CInformationWindow& window)
{
    std::vector<Row> rows;
    for (int i = 0; i < window.GetRowCount(); ++i)
        rows.push_back({window.GetRow(i).kind, window.GetRow(i).value.GetText()});
    return rows;
}

const Row* Find(const std::vector<Row>& rows, int kind)
{
    for (const Row& row : rows)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// An item made by the test: a name, a camera in its metadata, a description
// and a decoded picture of 64 x 48.
class MadeItems : public ::testing::Test
{
protected:
    CImageItem* Add(const wchar_t* name, const wchar_t* description, bool withMetadata)
    {
        auto* source = new CImageSourceBase(nullptr);
        source->SetName(name);
        if (description != nullptr)
            source->SetDescription(description);
        if (withMetadata) {
            auto* attributes = new CImageAttributes;
            attributes->Add(new CImageAttributeString(kAttributeCameraModel, L"Model X"));
            attributes->Add(new CImageAttributeString(kAttributeArtist, L"A. Painter"));
            source->SetAttributes(attributes);
        }
        auto* item = new CImageItem(source);
        EXPECT_TRUE(m_controller.AddItem(item));
        return item;
    }
    void GiveImage(CImageItem* item, CImageData& entry)
    {
        auto* image = new CImageImpl;
        auto* pixels = new CImage;
        EXPECT_TRUE(pixels->CreateZeroed(64, 48, 24));
        image->SetImage(pixels);
        entry.SetImage(image);
        item->SetImageData(&entry);
        item->SetImageState(kLoadStateLoaded);
    }
    void TearDown() override
    {
        if (m_window.GetHandle() != nullptr)
            m_window.DestroyWindow();
        if (m_owner.GetHandle() != nullptr)
            m_owner.DestroyWindow();
        DrainThreadQueue();
    }
    // The window as a child of a shown owner, its body lines high.
    void MakeWindow(int lines)
    {
        ASSERT_TRUE(
            m_owner.Create(L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 800, nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_window.Create(m_owner, WS_CHILD | WS_VISIBLE));
        RECT client{};
        ::GetClientRect(m_window, &client);
        const int title = m_window.GetRowsRect().top - client.top;
        ::SetWindowPos(m_window, nullptr, 0, 0, 300, title + lines * m_window.GetLineHeight(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CImageController m_controller;
    CTestWindow m_owner;
    CInformationWindow m_window;
};

} // namespace

TEST_F(MadeItems, RowsFollowTheEnumeratorInOrderAndTheDescriptionComesLast)
{
    CImageItem* item = Add(L"harbour.jpg", L"The harbour at dawn", true);
    CImageData entry;
    GiveImage(item, entry);
    m_window.ShowItem(&m_controller, 0);
    const std::vector<Row> rows = Rows(m_window);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows.front().kind, kAttributeName);
    EXPECT_EQ(rows.front().value, L"harbour.jpg");
    EXPECT_EQ(Find(rows, kAttributeWidth)->value, L"64 pixels");
    EXPECT_EQ(Find(rows, kAttributeHeight)->value, L"48 pixels");
    EXPECT_EQ(Find(rows, kAttributeCameraModel)->value, L"Model X");
    EXPECT_EQ(Find(rows, kAttributeArtist)->value, L"A. Painter");
    EXPECT_EQ(rows.back().kind, CInformationWindow::kDescriptionKind);
    EXPECT_EQ(rows.back().value, L"The harbour at dawn");
    for (int i = 0; i < m_window.GetRowCount(); ++i)
        EXPECT_FALSE(m_window.GetRow(i).name.IsEmpty()) << "row " << i << " has its label";
}

TEST_F(MadeItems, NoItemNoPropertiesAndNoControllerLeaveNoRowsAndNoHistogram)
{
    Add(L"one.jpg", nullptr, false);
    m_controller.AddItem(new CImageItem(nullptr));
    struct Case
    {
        const char* what;
        CImageController* controller;
        int index;
    };
    const Case cases[] = {
        {"no controller", nullptr, 0},
        {"no index", &m_controller, -1},
        {"an index past the end", &m_controller, 2},
        {"an item without a source", &m_controller, 1},
    };
    for (const Case& c : cases) {
        m_window.ShowItem(&m_controller, 0);
        ASSERT_EQ(m_window.GetRowCount(), 1) << c.what;
        m_window.ShowItem(c.controller, c.index);
        EXPECT_EQ(m_window.GetRowCount(), 0) << c.what;
        EXPECT_FALSE(m_window.RequestHistogram()) << c.what;
        EXPECT_FALSE(m_window.HasHistogram()) << c.what;
    }
}

TEST(InformationRowsLayout, OnlyRowsThatFitCompletelyAreLaidAndAnOpenDescriptionTakesTheRest)
{
    constexpr int kLine = 20;
    const RECT body{0, 30, 200, 130}; // five lines
    struct Case
    {
        const char* what;
        std::vector<int> kinds;
        bool open;
        int visible;
        int lastBottom;
    };
    const Case cases[] = {
        {"three rows", {31, 0, 1}, true, 3, 90},
        {"more rows than fit", {31, 0, 1, 2, 3, 4, 5}, true, 5, 130},
        {"an open description", {31, 0, 32}, true, 3, 130},
        {"a folded description", {31, 0, 32}, false, 3, 90},
        {"a description past the fold", {31, 0, 1, 2, 3, 32}, true, 5, 130},
        {"no rows", {}, true, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<CInformationWindow::CInformationRow> rows(c.kinds.size());
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].kind = c.kinds[i];
        const int visible =
            CInformationWindow::LayoutRows(body, kLine, c.open, rows.data(), static_cast<int>(rows.size()));
        EXPECT_EQ(visible, c.visible) << c.what;
        for (int i = 0; i < visible; ++i) {
            EXPECT_EQ(rows[static_cast<size_t>(i)].rect.top, body.top + i * kLine) << c.what << " row " << i;
        }
        if (visible > 0) {
            EXPECT_EQ(rows[static_cast<size_t>(visible - 1)].rect.bottom, c.lastBottom) << c.what;
        }
        for (size_t i = static_cast<size_t>(visible); i < rows.size(); ++i) {
            EXPECT_TRUE(::IsRectEmpty(&rows[i].rect)) << c.what << " row " << i << " is not shown";
        }
    }
    // No room at all lays nothing.
    std::vector<CInformationWindow::CInformationRow> rows(2);
    EXPECT_EQ(CInformationWindow::LayoutRows(RECT{0, 0, 100, 19}, kLine, true, rows.data(), 2), 0);
}

TEST_F(MadeItems, TheDescriptionToggleFoldsItsTextAndExistsOnlyWhileTheRowShows)
{
    Add(L"harbour.jpg", L"The harbour at dawn, seen from the old pier before the boats go out", false);
    MakeWindow(6);
    m_window.ShowItem(&m_controller, 0);
    ASSERT_EQ(m_window.GetVisibleRowCount(), 2);
    const int line = m_window.GetLineHeight();
    const RECT body = m_window.GetRowsRect();
    const bool wasShrinked = m_window.IsDescriptionShrinked();

    RECT toggle{};
    ASSERT_TRUE(m_window.GetToggleRect(CInformationWindow::kDescriptionToggle, toggle));
    EXPECT_FALSE(m_window.GetToggleRect(CInformationWindow::kHistogramToggle, toggle)) << "no histogram";
    ASSERT_TRUE(m_window.GetToggleRect(CInformationWindow::kDescriptionToggle, toggle));
    const POINT centre{(toggle.left + toggle.right) / 2, (toggle.top + toggle.bottom) / 2};
    EXPECT_EQ(m_window.HitTest(centre), CInformationWindow::kDescriptionToggle);
    for (int click = 0; click < 2; ++click) {
        ::SendMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        ::SendMessageW(m_window, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        const bool shrinked = m_window.IsDescriptionShrinked();
        EXPECT_NE(shrinked, click == 0 ? wasShrinked : !wasShrinked) << click;
        const RECT& description = m_window.GetRow(1).rect;
        EXPECT_EQ(description.bottom, shrinked ? description.top + line : body.bottom) << click;
    }

    // With more rows than fit the description is not shown, nor its toggle.
    m_controller.RemoveAllItems();
    Add(L"many.jpg", L"A description", true);
    CImageData entry;
    GiveImage(m_controller.GetItem(0), entry);
    m_window.ShowItem(&m_controller, 0);
    ASSERT_GT(m_window.GetRowCount(), m_window.GetVisibleRowCount());
    EXPECT_FALSE(m_window.GetToggleRect(CInformationWindow::kDescriptionToggle, toggle));
    m_window.ShowItem(nullptr, -1);
}

TEST_F(MadeItems, EachShownRowPaintsItsNameAndValueInItsOwnLine)
{
    Add(L"harbour.jpg", L"The harbour at dawn", false);
    Add(L"", nullptr, false);
    MakeWindow(6);
    RECT client{};
    ::GetClientRect(m_window, &client);
    CClientDC screen(nullptr);
    CMemoryDC dc(::CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, client.right, client.bottom));
    CSelectedObject selected(dc.Get(), bitmap.Get());
    // Ink: pixels of a rectangle that are not the body's colour.
    const auto ink = [&](const RECT& rect) {
        const COLORREF body = ::GetPixel(dc.Get(), client.right / 2, client.bottom - 3);
        int count = 0;
        for (LONG y = rect.top; y < rect.bottom; ++y)
            for (LONG x = rect.left; x < rect.right; ++x)
                count += ::GetPixel(dc.Get(), x, y) != body ? 1 : 0;
        return count;
    };

    m_window.ShowItem(&m_controller, 0);
    m_window.OnPaint(dc.Get());
    ASSERT_EQ(m_window.GetVisibleRowCount(), 2);
    const RECT name = m_window.GetRow(0).rect;
    const int half = (name.left + name.right) / 2;
    EXPECT_GT(ink(RECT{name.left + 8, name.top + 2, half, name.bottom - 2}), 0) << "the name";
    EXPECT_GT(ink(RECT{half + 4, name.top + 2, name.right - 4, name.bottom - 2}), 0) << "the value";
    const RECT description = m_window.GetRow(1).rect;
    EXPECT_GT(ink(RECT{description.left + 8, description.top + m_window.GetLineHeight(),
                       description.right - 4, description.bottom}),
              0)
        << "the description's text below its line";

    // An item with an empty name shows its row without ink.
    m_window.ShowItem(&m_controller, 1);
    m_window.OnPaint(dc.Get());
    ASSERT_EQ(m_window.GetVisibleRowCount(), 1);
    const RECT empty = m_window.GetRow(0).rect;
    EXPECT_EQ(ink(RECT{half + 4, empty.top + 2, empty.right - 4, empty.bottom - 2}), 0);
}

TEST_F(MadeItems, EachShownRowHasATooltipOfItsValue)
{
    const std::wstring longValue(300, L'w');
    Add(L"harbour.jpg", longValue.c_str(), false);
    MakeWindow(6);
    m_window.ShowItem(&m_controller, 0);
    HWND tip = m_window.GetToolTipHandle();
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), m_window.GetVisibleRowCount());
    const std::wstring expected[] = {L"harbour.jpg", longValue};
    for (int row = 0; row < 2; ++row) {
        std::vector<wchar_t> buffer(512, L'\0');
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_window.GetHandle();
        tool.uId = static_cast<UINT_PTR>(row);
        tool.lpszText = buffer.data();
        ::SendMessageW(tip, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
        ASSERT_NE(tool.lpszText, nullptr);
        EXPECT_EQ(std::wstring(tool.lpszText), expected[row]) << row;
    }
    EXPECT_EQ(::SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 400);
}

TEST(InformationGraphColours, TheGraphLightensADarkBaseAndDarkensALightOne)
{
    struct Case
    {
        COLORREF base;
        COLORREF background;
        COLORREF grid;
    };
    const Case cases[] = {
        {RGB(0x34, 0x34, 0x34), RGB(0x48, 0x48, 0x48), RGB(0x7A, 0x7A, 0x7A)},
        {RGB(255, 255, 255), RGB(235, 235, 235), RGB(185, 185, 185)},
        {RGB(0, 0, 0), RGB(20, 20, 20), RGB(70, 70, 70)},
    };
    for (const Case& c : cases) {
        COLORREF background = 0;
        COLORREF grid = 0;
        CInformationWindow::GetGraphColours(c.base, background, grid);
        EXPECT_EQ(background, c.background) << std::hex << c.base;
        EXPECT_EQ(grid, c.grid) << std::hex << c.base;
    }
}

// --- flicks ---

TEST(InformationFlicks, ASidewaysFlickSlidesAtItsOwnSideEdgeOnly)
{
    struct Classify
    {
        int dx;
        int dy;
        int flick;
    };
    const Classify directions[] = {
        {30, 2, CInformationWindow::kFlickLeft}, {-30, 2, CInformationWindow::kFlickRight},
        {2, 30, CInformationWindow::kFlickUp},   {2, -30, CInformationWindow::kFlickDown},
        {10, 10, CInformationWindow::kFlickUp},  {0, 0, CInformationWindow::kFlickNone},
    };
    for (const Classify& c : directions)
        EXPECT_EQ(CInformationWindow::ClassifyFlick(c.dx, c.dy), c.flick) << c.dx << "," << c.dy;

    using W = CInformationWindow;
    struct Decide
    {
        int flick;
        int edge;
        int action;
    };
    const Decide actions[] = {
        {W::kFlickLeft, W::kEdgeLeft, W::kFlickSlideOut},
        {W::kFlickRight, W::kEdgeLeft, W::kFlickSlideIn},
        {W::kFlickRight, W::kEdgeRight, W::kFlickSlideOut},
        {W::kFlickLeft, W::kEdgeRight, W::kFlickSlideIn},
        {W::kFlickLeft, W::kEdgeTop, W::kFlickNothing},
        {W::kFlickRight, W::kEdgeBottom, W::kFlickNothing},
        {W::kFlickLeft, W::kEdgeNone, W::kFlickNothing},
        {W::kFlickUp, W::kEdgeLeft, W::kFlickNothing},
        {W::kFlickDown, W::kEdgeRight, W::kFlickNothing},
    };
    for (const Decide& c : actions)
        EXPECT_EQ(CInformationWindow::DecideFlick(c.flick, c.edge), c.action) << c.flick << " at " << c.edge;
}

namespace {

// Records the flicks the gesture handling decides, on a clock of the test.
class CFlickWindow : public CInformationWindow
{
public:
    DWORD now = 5000;
    std::vector<int> flicks;

protected:
    DWORD GetGestureTime() override { return now; }
    void ActOnFlick(int flick) override { flicks.push_back(flick); }
};

class InformationGestures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_owner.Create(L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 600, nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_window.Create(m_owner, WS_CHILD | WS_VISIBLE));
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        m_owner.DestroyWindow();
        DrainThreadQueue();
    }
    // A pan of the instance from x, y moving by (dx, dy) per step: the begin,
    // steps plain moves, then inertia moves, then the end.
    void Pan(DWORD instance, int steps, int inertia, int dx, int dy, DWORD stepTime)
    {
        HWND window = m_window.GetHandle();
        int x = 300;
        int y = 300;
        m_touch.Send(window, GID_BEGIN, instance, GF_BEGIN, x, y);
        m_touch.Send(window, GID_PAN, instance, GF_BEGIN, x, y);
        for (int i = 0; i < steps + inertia; ++i) {
            x += dx;
            y += dy;
            m_window.now += stepTime;
            m_touch.Send(window, GID_PAN, instance, i >= steps ? GF_INERTIA : 0, x, y);
        }
        m_touch.Send(window, GID_PAN, instance, GF_END, x, y);
        m_touch.Send(window, GID_END, instance, GF_END, x, y);
    }

    CFakeTouch m_touch;
    CTestWindow m_owner;
    CFlickWindow m_window;
};

} // namespace

TEST_F(InformationGestures, AQuickSidewaysPanWithInertiaIsOneFlickAndOthersNone)
{
    using W = CInformationWindow;
    struct Case
    {
        const char* what;
        int steps;
        int inertia;
        int dx;
        int dy;
        DWORD stepTime;
        std::vector<int> flicks;
    };
    const Case cases[] = {
        {"to the left", 2, 4, -25, 3, 20, {W::kFlickLeft}},
        {"to the right", 2, 4, 25, -3, 20, {W::kFlickRight}},
        {"upwards", 2, 4, 2, -25, 20, {}},
        {"downwards", 2, 4, -2, 25, 20, {}},
        {"too few inertia moves", 4, 2, -25, 0, 20, {}},
        {"too slow", 2, 4, -25, 0, 400, {}},
    };
    DWORD instance = 1;
    for (const Case& c : cases) {
        m_window.flicks.clear();
        Pan(instance++, c.steps, c.inertia, c.dx, c.dy, c.stepTime);
        EXPECT_EQ(m_window.flicks, c.flicks) << c.what;
    }
}

TEST_F(InformationGestures, PansOfAnotherGestureAreLeftToTheSystem)
{
    HWND window = m_window.GetHandle();
    m_touch.Send(window, GID_BEGIN, 7, GF_BEGIN, 300, 300);
    const int closed = m_touch.m_closed;
    // Instance 8 began while 7 was followed: its pans are not this window's.
    m_touch.Send(window, GID_PAN, 8, GF_BEGIN, 300, 300);
    for (int i = 1; i <= 5; ++i)
        m_touch.Send(window, GID_PAN, 8, GF_INERTIA, 300 - 30 * i, 300);
    EXPECT_TRUE(m_window.flicks.empty());
    EXPECT_EQ(m_touch.m_closed, closed) << "handles of unhandled pans stay the system's to close";
    m_touch.Send(window, GID_END, 7, GF_END, 300, 300);
}
