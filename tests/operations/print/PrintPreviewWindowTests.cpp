#include "base/core/Platform.h"

#include "operations/print/PrintPreview.h"
#include "operations/print/PrintPreviewFrame.h"

#include "base/graphics/GdiOwners.h"
#include "operations/options/PrintOption.h"
#include "operations/print/PrintPreviewSupport.h"
#include "support/DialogAutoCloser.h"
#include "support/PumpMessages.h"
#include "support/TestWindows.h"
#include "window/core/CmdUI.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr UINT kViewId = 0xE900;

class CZoomRecorder final : public CPrintPreviewObserver
{
public:
    void OnZoomChanged(float zoom) override { zooms.push_back(zoom); }
    std::vector<float> zooms;
};

// A preview in a hidden host window whose client area the test sizes.
class PrintPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateHidden());
        SizeHost(500, 400);
        m_sample = MakeSolidImage(64, 32, 0x01C080);
    }
    void TearDown() override
    {
        if (m_view.GetHandle() != nullptr)
            m_view.DestroyWindow();
        m_host.DestroyWindow();
    }

    // The view takes the whole client area of the host.
    void SizeHost(int width, int height)
    {
        RECT frame{0, 0, width, height};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(m_host, GWL_STYLE)), FALSE, 0);
        SetWindowPos(m_host, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (m_view.GetHandle() != nullptr)
            MoveWindow(m_view, 0, 0, width, height, TRUE);
    }

    bool CreateView()
    {
        m_view.Subscribe(&m_recorder, nullptr, 0);
        m_view.SetImage(m_sample.get());
        m_view.SetPrintOptionSource(&m_option);
        if (!m_view.Create(&m_host, kViewId))
            return false;
        RECT client{};
        GetClientRect(m_host, &client);
        MoveWindow(m_view, 0, 0, client.right, client.bottom, TRUE);
        return true;
    }

    // The fit zoom the view must find for its client area.
    float ExpectedFit() const
    {
        RECT client{};
        GetClientRect(m_view, &client);
        const double border = 2.0 * m_view.GetBorder();
        const double ratio = CPreviewPrinter::GetDevice().dpi / 96.0;
        auto axis = [&](double paper, double window) {
            const double room = window - border;
            return paper + border >= room ? room / (paper + border) : 1.0;
        };
        const double fit = std::min(axis(CPreviewPrinter::GetDevice().paper.cx / ratio, client.right),
                                    axis(CPreviewPrinter::GetDevice().paper.cy / ratio, client.bottom));
        return static_cast<float>(std::max(fit, 0.0));
    }

    void Command(UINT id) { SendMessageW(m_view, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // The view painted into a bitmap of its client size.
    struct Painted
    {
        // The context goes first, taking its selection with it.
        CGdiObject<HBITMAP> bitmap;
        CMemoryDC dc;
        COLORREF At(int x, int y) const { return GetPixel(dc.Get(), x, y); }
    };
    void Paint(Painted& painted)
    {
        RECT client{};
        GetClientRect(m_view, &client);
        CClientDC screen(nullptr);
        painted.dc.Attach(CreateCompatibleDC(screen));
        painted.bitmap.Attach(CreateCompatibleBitmap(screen, client.right, client.bottom));
        SelectObject(painted.dc.Get(), painted.bitmap.Get());
        SendMessageW(m_view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(painted.dc.Get()), PRF_CLIENT);
        GdiFlush();
    }

    CPreviewPrinter m_printer;
    CTestWindow m_host;
    CPrintPreview m_view;
    CPrintOption m_option;
    CZoomRecorder m_recorder;
    std::unique_ptr<CImage> m_sample;
};

TEST_F(PrintPreviewTest, ASetUpPrinterGivesThePaperTheOffsetsAndTheOrientation)
{
    ASSERT_TRUE(CreateView());
    EXPECT_EQ(m_view.GetPaperSize().cx, 850);
    EXPECT_EQ(m_view.GetPaperSize().cy, 1100);
    EXPECT_EQ(m_view.GetPhysicalOffset().x, 25);
    EXPECT_EQ(m_view.GetPhysicalOffset().y, 50);
    EXPECT_EQ(m_view.GetOrientation(), DMORIENT_PORTRAIT);
    EXPECT_TRUE(GetWindowLongW(m_view, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Created in fit mode, and the observer heard the zoom.
    EXPECT_EQ(m_view.GetZoom(), 0.0f);
    ASSERT_FALSE(m_recorder.zooms.empty());
    EXPECT_FLOAT_EQ(m_recorder.zooms.back(), ExpectedFit());
}

TEST_F(PrintPreviewTest, TheZoomCyclesFromFitToHalfToActualAndBack)
{
    ASSERT_TRUE(CreateView());
    const float fit = m_view.GetEffectiveZoom();
    EXPECT_FLOAT_EQ(fit, ExpectedFit());
    struct Step
    {
        const char* how;
        UINT command; // 0: a double-click
        float zoom;
        float effective;
    };
    const Step steps[] = {
        {"double-click", 0, 0.5f, 0.5f},
        {"Zoom", CPrintPreview::kCmdZoom, 1.0f, 1.0f},
        {"Zoom In", CPrintPreview::kCmdZoomIn, 0.0f, fit},
        {"Zoom Out", CPrintPreview::kCmdZoomOut, 0.5f, 0.5f},
        {"Actual Size", CPrintPreview::kCmdActualSize, 1.0f, 1.0f},
        {"Fit Picture", CPrintPreview::kCmdFitPicture, 0.0f, fit},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        m_recorder.zooms.clear();
        if (step.command == 0)
            SendMessageW(m_view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
        else
            Command(step.command);
        EXPECT_EQ(m_view.GetZoom(), step.zoom);
        // Scroll bars coming or going resize the view, which tells the
        // observer again; the last word is the zoom shown.
        ASSERT_FALSE(m_recorder.zooms.empty());
        EXPECT_FLOAT_EQ(m_recorder.zooms.back(), step.effective);
        // The content is the paper at that zoom with the border around it.
        const double paperWidth = 850 / 2.0 * step.effective;
        EXPECT_NEAR(m_view.GetTotalDeviceSize().cx, paperWidth + 2 * m_view.GetBorder(), 1.0);
    }
}

TEST_F(PrintPreviewTest, TheFitZoomFollowsTheWindowAndIsZeroInsideTwiceTheBorder)
{
    ASSERT_TRUE(CreateView());
    struct Case
    {
        SIZE client;
        bool zero;
    } cases[] = {{{600, 450}, false}, {{900, 1200}, false}, {{300, 700}, false}, {{30, 30}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.cx) + "x" + std::to_string(c.client.cy));
        m_recorder.zooms.clear();
        SizeHost(c.client.cx, c.client.cy);
        // A resize in fit mode tells the observer the new zoom.
        ASSERT_FALSE(m_recorder.zooms.empty());
        EXPECT_FLOAT_EQ(m_recorder.zooms.back(), ExpectedFit());
        if (c.zero)
            EXPECT_EQ(m_view.GetEffectiveZoom(), 0.0f);
        else
            EXPECT_GT(m_view.GetEffectiveZoom(), 0.0f);
        // The paper and its border never need a scroll bar in fit mode.
        RECT client{};
        GetClientRect(m_view, &client);
        EXPECT_LE(m_view.GetTotalDeviceSize().cx, std::max<LONG>(client.right, 2 * m_view.GetBorder()));
    }
    // A page smaller than the window is shown at its own size.
    CPreviewPrinter::GetDevice().paper = SIZE{200, 150};
    CPreviewPrinter::GetDevice().printable = SIZE{180, 130};
    ASSERT_TRUE(m_view.Refresh(true));
    SizeHost(900, 900);
    EXPECT_FLOAT_EQ(m_view.GetEffectiveZoom(), 1.0f);
}

TEST_F(PrintPreviewTest, AReducedSampleKeepsItsZoom)
{
    m_view.SetBorder(5);
    ASSERT_TRUE(CreateView());
    const float fit = m_view.GetEffectiveZoom();
    ASSERT_TRUE(m_view.ReduceSampleToPreview());
    EXPECT_TRUE(m_view.IsSampleReduced());
    EXPECT_EQ(m_view.GetImage().GetWidth(), std::max(1, static_cast<int>(64 * fit)));
    m_recorder.zooms.clear();
    SendMessageW(m_view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    Command(CPrintPreview::kCmdZoom);
    EXPECT_FLOAT_EQ(m_view.GetEffectiveZoom(), fit);
    EXPECT_TRUE(m_recorder.zooms.empty());
    // Nothing to reduce without a sample.
    CPrintPreview empty;
    EXPECT_FALSE(empty.ReduceSampleToPreview());
    EXPECT_FALSE(empty.SetImage(nullptr));
    CImage nothing;
    EXPECT_FALSE(empty.SetImage(&nothing));
}

TEST_F(PrintPreviewTest, TheMultiImagePreviewDrawsTheGridOfTheLayoutAndOrientation)
{
    m_view.SetMultiImagePreview(1);
    ASSERT_TRUE(CreateView());
    struct Case
    {
        const char* name;
        int layout;
        int columns;
        int rows;
    } cases[] = {
        {"1 Up", 0, 1, 1}, {"2 Up", 1, 1, 2}, {"4 Up", 2, 2, 2}, {"8 Up", 3, 2, 4}, {"32 Up", 5, 4, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_option.SetImagesPerPage(c.layout);
        ASSERT_TRUE(m_view.Refresh(false));
        CPrintPreview::CLayout layout;
        ASSERT_TRUE(m_view.GetLayout(layout));
        EXPECT_EQ(layout.grid, c.layout != 0);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.rows, c.rows);
        ASSERT_EQ(layout.cells.size(), static_cast<size_t>(c.columns * c.rows));
        for (const auto& cell : layout.cells) {
            EXPECT_FALSE(IsRectEmpty(&cell.image));
            RECT inside{};
            EXPECT_TRUE(IntersectRect(&inside, &cell.image, &cell.cell));
            EXPECT_TRUE(EqualRect(&inside, &cell.image)) << "the sample stays inside its cell";
        }
    }
    // Without the multi-image flag the layout is one image, whatever the
    // option says.
    m_view.SetMultiImagePreview(0);
    ASSERT_TRUE(m_view.Refresh(false));
    CPrintPreview::CLayout single;
    ASSERT_TRUE(m_view.GetLayout(single));
    EXPECT_FALSE(single.grid);
    EXPECT_EQ(single.cells.size(), 1u);
}

TEST_F(PrintPreviewTest, FourUpInPortraitPaintsOneDottedLineEachWayAndTheSampleInEveryCell)
{
    m_view.SetMultiImagePreview(1);
    m_option.SetImagesPerPage(2);
    ASSERT_TRUE(CreateView());
    Painted painted;
    Paint(painted);
    CPrintPreview::CLayout layout;
    ASSERT_TRUE(m_view.GetLayout(layout));
    const POINT origin = m_view.GetDeviceScrollPosition();
    auto at = [&](int x, int y) { return painted.At(x - origin.x, y - origin.y); };
    const COLORREF grey = CPrintPreview::kSeparatorColor;
    const RECT& p = layout.printable;
    const int midX = p.left + (p.right - p.left) / 2;
    const int midY = p.top + (p.bottom - p.top) / 2;
    // Dotted: among a few pixels along each line some are grey.
    int vertical = 0, horizontal = 0, lastRow = 0;
    for (int i = 0; i < 8; ++i) {
        vertical += at(midX, p.top + 3 + i) == grey;
        horizontal += at(p.left + 3 + i, midY) == grey;
        lastRow += at(p.left + 3 + i, p.bottom - 1) == grey;
    }
    EXPECT_GT(vertical, 0);
    EXPECT_GT(horizontal, 0);
    EXPECT_EQ(lastRow, 0) << "no line under the last row";
    for (const auto& cell : layout.cells) {
        const int x = (cell.image.left + cell.image.right) / 2;
        const int y = (cell.image.top + cell.image.bottom) / 2;
        EXPECT_EQ(at(x, y), RGB(0x01, 0xC0, 0x80));
    }
    // The paper is white and the band around it the work-space colour.
    EXPECT_EQ(at(layout.paper.left + 1, layout.paper.top + 1), RGB(255, 255, 255));
    EXPECT_EQ(at(layout.extent.left + 1, layout.extent.top + 1), GetSysColor(COLOR_APPWORKSPACE));
}

TEST_F(PrintPreviewTest, TheSampleShowsAtTheSizeItPrintsScaledByTheZoom)
{
    ASSERT_TRUE(CreateView());
    // 64 x 32 pixels; the printer has twice the screen's resolution.
    struct Case
    {
        const char* name;
        bool custom;
        float width;
        float height;
        int unit;
        float zoom;
        SIZE shown; // screen pixels
    } cases[] = {
        {"smart size at 100 %", false, 0, 0, CPrintOption::kInches, 1.0f, {64, 32}},
        {"smart size at 50 %", false, 0, 0, CPrintOption::kInches, 0.5f, {32, 16}},
        {"two by one inches at 100 %", true, 2, 1, CPrintOption::kInches, 1.0f, {192, 96}},
        {"two by one inches at 50 %", true, 2, 1, CPrintOption::kInches, 0.5f, {96, 48}},
        {"5.08 by 2.54 cm at 100 %", true, 5.08f, 2.54f, CPrintOption::kCentimeters, 1.0f, {192, 96}},
        {"zero width shows nothing", true, 0, 1, CPrintOption::kInches, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_option.SetCustomSize(c.custom);
        m_option.SetCustomDimensions(c.width, c.height);
        m_option.SetCustomUnit(c.unit);
        ASSERT_TRUE(m_view.Refresh(false));
        while (m_view.GetZoom() != c.zoom)
            Command(CPrintPreview::kCmdZoom);
        CPrintPreview::CLayout layout;
        ASSERT_TRUE(m_view.GetLayout(layout));
        ASSERT_EQ(layout.cells.size(), 1u);
        const RECT& image = layout.cells[0].image;
        EXPECT_NEAR(image.right - image.left, c.shown.cx, 1);
        EXPECT_NEAR(image.bottom - image.top, c.shown.cy, 1);
        if (c.shown.cx > 0) {
            // Centred in the printable area, as it prints.
            const RECT& area = layout.printable;
            EXPECT_NEAR(image.left - area.left, area.right - image.right, 1);
            EXPECT_NEAR(image.top - area.top, area.bottom - image.bottom, 1);
        }
    }
}

TEST_F(PrintPreviewTest, MarginsLargerThanThePrintableAreaLeaveItEmptyAtItsTopLeft)
{
    ASSERT_TRUE(CreateView());
    CPrintPreview::CLayout before;
    ASSERT_TRUE(m_view.GetLayout(before));
    // Ten inches each side on a page of about four by five.
    m_option.SetMargins(RECT{10000, 10000, 10000, 10000});
    ASSERT_TRUE(m_view.Refresh(false));
    CPrintPreview::CLayout layout;
    ASSERT_TRUE(m_view.GetLayout(layout));
    EXPECT_TRUE(IsRectEmpty(&layout.printable));
    EXPECT_GE(layout.printable.left, before.printable.left);
    EXPECT_GE(layout.printable.top, before.printable.top);
    ASSERT_EQ(layout.cells.size(), 1u);
    EXPECT_TRUE(IsRectEmpty(&layout.cells[0].image));
    // The page margins in screen pixels: 10 inches at 96 dpi.
    EXPECT_EQ(m_view.GetScreenMargins().left, 960);
    Painted painted;
    Paint(painted);
}

TEST_F(PrintPreviewTest, PanningFollowsTheDragWithinTheScrollRange)
{
    ASSERT_TRUE(CreateView());
    Command(CPrintPreview::kCmdZoom);
    Command(CPrintPreview::kCmdZoom);
    ASSERT_EQ(m_view.GetZoom(), 1.0f);
    ASSERT_TRUE(GetWindowLongW(m_view, GWL_STYLE) & WS_VSCROLL);
    const int limitX = m_view.GetScrollLimit(SB_HORZ);
    const int limitY = m_view.GetScrollLimit(SB_VERT);
    ASSERT_GT(limitY, 100);

    auto drag = [&](POINT from, POINT to) {
        SendMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        SendMessageW(m_view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        SendMessageW(m_view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    };
    struct Case
    {
        const char* name;
        POINT from;
        POINT to;
        int x; // -1: clamp to the limit
        int y;
    } cases[] = {
        {"up by 40 scrolls down by 40", {200, 200}, {200, 160}, 0, 40},
        {"further than the page stops at the end", {200, 300}, {200, -30000}, 0, -1},
        {"back past the start stops at 0", {200, 10}, {200, 30000}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.from, c.to);
        EXPECT_EQ(m_view.GetScrollPos(SB_VERT), c.y < 0 ? limitY : c.y);
        if (!(GetWindowLongW(m_view, GWL_STYLE) & WS_HSCROLL)) {
            EXPECT_EQ(m_view.GetScrollPos(SB_HORZ), 0) << "no horizontal bar, no horizontal pan";
        }
    }
    // A move without the button held does not pan.
    SendMessageW(m_view, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 0);
    (void)limitX;
}

TEST_F(PrintPreviewTest, WithoutAPrinterTheViewIsNotMadeAndNoFrameOpens)
{
    CPreviewPrinter none(false);
    EXPECT_FALSE(CreateView());
    EXPECT_EQ(m_view.GetHandle(), nullptr);
    CPrintPreview::CLayout layout;
    EXPECT_FALSE(m_view.GetLayout(layout));
    EXPECT_FALSE(ShowPrintPreviewFrame(m_sample.get(), L"No printer", nullptr));
    EXPECT_EQ(FindWindowW(nullptr, L"Print Preview"), nullptr);
    // Nothing to preview at all: refused before any printer is asked.
    CImage empty;
    EXPECT_FALSE(ShowPrintPreviewFrame(&empty, L"Empty", nullptr));
    EXPECT_FALSE(ShowPrintPreviewFrame(nullptr, L"None", nullptr));
}

TEST_F(PrintPreviewTest, PrintingPrintsTheSampleOnOnePageUnderTheTitle)
{
    // The stand-in's page at the screen's resolution: the sample lands on
    // its centre, whose red channel the stand-in logs as the page number.
    CPreviewPrinter::GetDevice() = {CStandInPrinter::kPage, CStandInPrinter::kPage, {0, 0}, 96};
    m_sample = MakeSolidImage(16, 8, 0x07C080);
    ASSERT_TRUE(CreateView());
    m_view.SetTitle(L"Beach");
    CStandInPrinter& printer = m_printer.GetStandIn();
    struct Case
    {
        const char* name;
        bool ok;
        int failStartPage;
        bool printed;
        std::vector<std::string> log;
    } cases[] = {
        {"printed", true, 0, true, {"doc Beach", "page 7", "enddoc"}},
        {"cancelled", false, 0, false, {}},
        // The stand-in counts StartPage calls over its life: this is the second.
        {"start page fails", true, 2, true, {"doc Beach", "abortdoc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.m_log.clear();
        printer.m_answers.push_back(CStandInPrinter::Answer{c.ok});
        printer.m_failStartPageAt = c.failStartPage;
        EXPECT_EQ(m_view.PrintSample(), c.printed);
        EXPECT_EQ(printer.m_log, c.log);
    }
    // The command goes the same way.
    printer.m_log.clear();
    printer.m_failStartPageAt = 0;
    printer.m_answers.push_back(CStandInPrinter::Answer{true});
    Command(CPrintPreview::kCmdPrint);
    EXPECT_EQ(printer.m_log, (std::vector<std::string>{"doc Beach", "page 7", "enddoc"}));
}

TEST_F(PrintPreviewTest, PrintOptionsTakeTheOptionAgainOnlyWhenAccepted)
{
    int runs = 0;
    bool accept = false;
    m_view.SetMultiImagePreview(1);
    m_view.SetPrintOptionsRunner([&](HWND, const CImage& sample, const CString& title, bool multiImage) {
        ++runs;
        EXPECT_EQ(sample.GetWidth(), 64);
        EXPECT_STREQ(title.GetText(), L"Sea");
        EXPECT_TRUE(multiImage);
        m_option.SetImagesPerPage(2);
        return accept;
    });
    m_view.SetTitle(L"Sea");
    ASSERT_TRUE(CreateView());
    EXPECT_FALSE(m_view.RunPrintOptions());
    EXPECT_EQ(m_view.GetPrintOption().GetImagesPerPage(), 0);
    accept = true;
    Command(CPrintPreview::kCmdPrintOptions);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(m_view.GetPrintOption().GetImagesPerPage(), 2);
    // Without a runner the command does nothing.
    CPrintPreview other;
    EXPECT_FALSE(other.RunPrintOptions());
}

TEST_F(PrintPreviewTest, AViewThatGoesTakesItsWindowWithIt)
{
    HWND window = nullptr;
    {
        CPrintPreview view;
        ASSERT_TRUE(view.SetImage(m_sample.get()));
        ASSERT_TRUE(view.Create(&m_host, kViewId + 1));
        window = view.GetHandle();
        ASSERT_TRUE(IsWindow(window));
    }
    EXPECT_FALSE(IsWindow(window));
    // The host's later messages reach no freed view.
    SizeHost(300, 200);
}

TEST_F(PrintPreviewTest, TheCommandsItKnowsAreAlwaysEnabled)
{
    ASSERT_TRUE(CreateView());
    struct Recorded final : CCmdUI
    {
        void Enable(bool on) override { enabled = on ? 1 : 0; }
        int enabled = -1;
    };
    const UINT known[] = {CPrintPreview::kCmdZoomOut,     CPrintPreview::kCmdZoomIn,
                          CPrintPreview::kCmdFitPicture,  CPrintPreview::kCmdActualSize,
                          CPrintPreview::kCmdZoom,        CPrintPreview::kCmdPrint,
                          CPrintPreview::kCmdPrintOptions};
    for (UINT id : known) {
        Recorded ui;
        ui.m_id = id;
        m_view.OnUpdateCmdUI(&ui);
        EXPECT_EQ(ui.enabled, 1) << id;
    }
    Recorded other;
    other.m_id = 30105;
    m_view.OnUpdateCmdUI(&other);
    EXPECT_EQ(other.enabled, 0);
}

// ---- The frame ----

class PrintPreviewFrameTest : public ::testing::Test
{
protected:
    static HWND FindFrame() { return FindWindowW(nullptr, L"Print Preview"); }
    static CPrintPreviewFrame* FrameOf(HWND window)
    {
        return dynamic_cast<CPrintPreviewFrame*>(CWindow::FromHandlePermanent(window));
    }
    static std::wstring PaneText(CPrintPreviewFrame* frame, int pane)
    {
        CString text = frame->GetStatusBar().GetPaneText(pane);
        return text.IsEmpty() ? std::wstring() : std::wstring(text.GetText());
    }
    void TearDown() override
    {
        if (HWND left = FindFrame())
            DestroyWindow(left);
    }

    CPreviewPrinter m_printer;
};

TEST_F(PrintPreviewFrameTest, TheFrameShowsTheTitleAndZoomAndClosesItself)
{
    auto sample = MakeSolidImage(40, 20, 0x3060A0);
    ASSERT_TRUE(ShowPrintPreviewFrame(sample.get(), L"Harbour.jpg", nullptr));
    HWND window = FindFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    CPrintPreviewFrame* frame = FrameOf(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), &frame->GetView());

    const int percent = static_cast<int>(frame->GetView().GetEffectiveZoom() * 100.0f + 0.5f);
    EXPECT_EQ(PaneText(frame, 0), L"Harbour.jpg");
    EXPECT_EQ(PaneText(frame, 1), std::to_wstring(percent) + L"%");
    // Commands reach the view through the frame.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CPrintPreview::kCmdZoom, 0), 0);
    EXPECT_EQ(PaneText(frame, 1), L"50%");

    // The tool bar: Print, Print Options, separator, Zoom, separator, Close.
    CToolBar& bar = frame->GetToolBar();
    ASSERT_NE(bar.GetHandle(), nullptr);
    const UINT ids[] = {
        CPrintPreview::kCmdPrint,     CPrintPreview::kCmdPrintOptions, 0, CPrintPreview::kCmdZoom, 0,
        CPrintPreviewFrame::kCmdClose};
    ASSERT_EQ(bar.GetCount(), static_cast<int>(std::size(ids)));
    for (int i = 0; i < bar.GetCount(); ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]) << i;
    // A picture for each of the four buttons, and another under the pointer.
    for (UINT message : {TB_GETIMAGELIST, TB_GETHOTIMAGELIST}) {
        const auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(bar.GetHandle(), message, 0, 0));
        ASSERT_NE(list, nullptr) << message;
        EXPECT_EQ(ImageList_GetImageCount(list), 4) << message;
    }
    const struct
    {
        UINT id;
        const wchar_t* tip;
    } tips[] = {{CPrintPreview::kCmdPrint, L"Print"},
                {CPrintPreview::kCmdPrintOptions, L"Print Options"},
                {CPrintPreview::kCmdZoom, L"Zoom"},
                {CPrintPreviewFrame::kCmdClose, L"Close"}};
    for (const auto& t : tips) {
        CString text;
        ASSERT_TRUE(frame->GetToolTipText(t.id, text));
        EXPECT_STREQ(text.GetText(), t.tip);
    }

    // The flat tool bar has the frame erase its background: the button
    // face, never the black of an unpainted window.
    {
        CClientDC screen(nullptr);
        CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, 8, 8));
        CMemoryDC dc(CreateCompatibleDC(screen));
        CSelectedObject selected(dc.Get(), bitmap.Get());
        EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0), 1);
        GdiFlush();
        EXPECT_EQ(GetPixel(dc.Get(), 4, 4), GetSysColor(COLOR_BTNFACE));
    }
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_CLIPCHILDREN);

    // Both bars toggle; the view fills what they leave.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CPrintPreviewFrame::kCmdToolBar, 0), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CPrintPreviewFrame::kCmdStatusBar, 0), 0);
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_FALSE(IsWindowVisible(frame->GetStatusBar()));
    RECT client{}, view{};
    GetClientRect(window, &client);
    GetWindowRect(frame->GetView(), &view);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&view), 2);
    EXPECT_EQ(view.top, 0);
    EXPECT_EQ(view.bottom, client.bottom);

    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CPrintPreviewFrame::kCmdClose, 0), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FindFrame(), nullptr);
}

TEST_F(PrintPreviewFrameTest, ThePageTurnsToFollowThePicture)
{
    struct Case
    {
        const char* name;
        SIZE picture;
        int orientation;
    } cases[] = {{"wide", {60, 30}, DMORIENT_LANDSCAPE},
                 {"tall", {30, 60}, DMORIENT_PORTRAIT},
                 {"square", {40, 40}, DMORIENT_PORTRAIT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = MakeSolidImage(c.picture.cx, c.picture.cy, 0x3060A0);
        ASSERT_TRUE(ShowPrintPreviewFrame(sample.get(), L"Turned", nullptr));
        HWND window = FindFrame();
        ASSERT_NE(window, nullptr);
        CPrintPreviewFrame* frame = FrameOf(window);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetView().GetOrientation(), c.orientation);
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST_F(PrintPreviewFrameTest, AFrameWhoseViewCannotBeMadeIsNotLeftBehind)
{
    CPreviewPrinter none(false);
    auto* frame = new CPrintPreviewFrame;
    ASSERT_TRUE(frame->GetView().SetImage(MakeSolidImage(8, 8, 0xFFFFFF).get()));
    // The frame deletes itself when its window cannot be made.
    EXPECT_FALSE(frame->CreateFrame());
    EXPECT_EQ(FindFrame(), nullptr);
}

} // namespace

namespace {

// The machine's own printing, with no stand-in: the test machines have no
// printer, and the preview must then refuse without leaving a window. Any
// dialog the system shows on the way is cancelled as a user would.
TEST(PrintPreviewWithoutStandInTest, WithNoPrinterInstalledNoPreviewOpens)
{
    CPrinterMgr* printers = GetPrinterMgr();
    ASSERT_NE(printers, nullptr);
    printers->UpdateDefaultPrinter(true);
    if (printers->CheckPrinter(nullptr, false)) {
        printers->SetHandles(nullptr, nullptr, true);
        GTEST_SKIP() << "this machine has a printer";
    }
    CDialogAutoCloser closer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }, true);
    auto sample = MakeSolidImage(20, 10, 0x808080);
    EXPECT_FALSE(ShowPrintPreviewFrame(sample.get(), L"Live", nullptr));
    EXPECT_EQ(FindWindowW(nullptr, L"Print Preview"), nullptr);
    printers->SetHandles(nullptr, nullptr, true);
}

} // namespace
