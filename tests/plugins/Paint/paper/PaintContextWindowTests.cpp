#include "base/core/Platform.h"

#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/paper/PaperViewContext.h"
#include "support/PaintFixtures.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

namespace paint_context_window_tests {

// The window shows the board's root space shifted by the scroll offset.
class CShiftedViewContext : public paint::CPaperViewContext
{
public:
    HWND window = nullptr;
    POINT scroll{0, 0};

    HWND GetWindow() const override { return window; }
    RECT RootToClient(const RECT& rect) const override
    {
        return RECT{rect.left - scroll.x, rect.top - scroll.y, rect.right - scroll.x, rect.bottom - scroll.y};
    }
    void SetPointerPosition(POINT /*imagePoint*/) override {}
};

// A shown window that paints the board (WM_PAINT and WM_PRINTCLIENT), the
// board's paper bound to a 10 x 8 one-layer document at zoom 2 with margins
// of 10. Members in this order so that the window goes first, then the
// board, the editor and the document.
class CPaintWindowFixture
{
public:
    paint::CPaintDocument document;
    paint::CPaintEditor editor;
    paint::CPaintBoard board;
    CShiftedViewContext view;
    CTestWindow window;

    bool Make()
    {
        if (!test::FillPaintDocument(document, SIZE{10, 8}, 1))
            return false;
        // Opaque pixels, so the window shows them exactly.
        paint::CImageSurface* layer = document.GetLayer(0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                layer->SetPixelAt(x, y, 0xFF000000 | uint32_t(x * 25) << 16 | uint32_t(y * 30) << 8 | 0x40);
        if (!editor.Attach(&document) || !board.GetPaper().Bind(&editor))
            return false;
        board.SetMargins(RECT{10, 10, 10, 10});
        board.SetZoom(2.0);
        const SIZE extent = board.GetExtent();
        board.SetBounds(RECT{0, 0, extent.cx, extent.cy});
        window.m_handler = [this](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
            if (message == WM_PAINT) {
                PAINTSTRUCT paint{};
                HDC dc = BeginPaint(window.GetHandle(), &paint);
                board.Paint(dc);
                EndPaint(window.GetHandle(), &paint);
                result = 0;
                return true;
            }
            if (message == WM_PRINTCLIENT) {
                board.Paint(reinterpret_cast<HDC>(wParam));
                result = 0;
                return true;
            }
            return false;
        };
        if (!window.CreateHidden())
            return false;
        view.window = window.GetHandle();
        board.GetPaper().GetContext().SetViewContext(&view);
        ShowWindow(window.GetHandle(), SW_SHOWNA);
        UpdateWindow(window.GetHandle());
        ValidateRect(window.GetHandle(), nullptr);
        return true;
    }

    ~CPaintWindowFixture() { board.GetPaper().GetContext().SetViewContext(nullptr); }

    RECT UpdateRect()
    {
        RECT rect{};
        GetUpdateRect(window.GetHandle(), &rect, FALSE);
        return rect;
    }
};

TEST(PaintContextWindow, ImageAreasInvalidateTheirZoomedPlaceWithRoomAround)
{
    const struct
    {
        const char* name;
        void (*change)(paint::CPaintPaper&);
        bool dirty;
    } cases[] = {
        {"recompose",
         [](paint::CPaintPaper& p) {
             p.RecomposeRect(RECT{2, 1, 4, 3});
         },
         true},
        {"mask only",
         [](paint::CPaintPaper& p) {
             p.RecomposeMaskRect(RECT{2, 1, 4, 3});
         },
         false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        CPaintWindowFixture fixture;
        ASSERT_TRUE(fixture.Make());
        fixture.view.scroll = POINT{3, 5};
        item.change(fixture.board.GetPaper());
        // Image (2, 1)-(4, 3) at zoom 2 is (4, 2)-(8, 6) in the paper, (14,
        // 12)-(18, 16) in the board, 2 pixels more each way, less the scroll.
        const RECT expected{14 - 2 - 3, 12 - 2 - 5, 18 + 2 - 3, 16 + 2 - 5};
        const RECT update = fixture.UpdateRect();
        EXPECT_TRUE(EqualRect(&expected, &update))
            << update.left << "," << update.top << "," << update.right << "," << update.bottom;
        EXPECT_EQ(item.dirty,
                  !fixture.board.GetPaper().GetContext().GetSurfaceRendererList().GetDirtyRects().empty());
    }
}

TEST(PaintContextWindow, PrintedWindowShowsTheWorkPixelsAtTheZoom)
{
    CPaintWindowFixture fixture;
    ASSERT_TRUE(fixture.Make());
    paint::CPaintPaper& paper = fixture.board.GetPaper();
    paper.GetWorkSurface().Fill(RECT{1, 1, 3, 2}, 0xFF0000FF);
    paper.RecomposeRect(RECT{1, 1, 3, 2});

    test::Canvas canvas(fixture.board.GetExtent().cx, fixture.board.GetExtent().cy, 32, 0x010203);
    ASSERT_TRUE(canvas.IsValid());
    ASSERT_TRUE(PrintWindow(fixture.window.GetHandle(), canvas.Dc(), PW_CLIENTONLY));
    const paint::CImageSurface* layer = fixture.document.GetLayer(0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            SCOPED_TRACE(testing::Message() << "image pixel " << x << "," << y);
            const bool painted = y == 1 && (x == 1 || x == 2);
            const uint32_t expected = painted ? 0x0000FFu : (layer->GetPixelAt(x, y) & 0xFFFFFF);
            EXPECT_EQ(expected, canvas.At(10 + 2 * x, 10 + 2 * y));
            EXPECT_EQ(expected, canvas.At(10 + 2 * x + 1, 10 + 2 * y + 1));
        }
    }
    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
    EXPECT_EQ(GetRValue(workspace) << 16 | GetGValue(workspace) << 8 | GetBValue(workspace), canvas.At(5, 5));
}

} // namespace paint_context_window_tests
