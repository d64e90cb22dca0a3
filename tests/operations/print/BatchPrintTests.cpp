// Batch print on the stand-in printer through the program's page layout:
// transformations before placing, the grid of cells each images-per-page
// choice gives on portrait and landscape pages, cell and page margins in
// metric and US units, alignment and custom size in a cell, automatic orientation, pages kept whole when
// items fail, printer failures, cancel, a range given from its higher end,
// and a run without a printer.
#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "base/core/Result.h"
#include "base/graphics/GdiOwners.h"
#include "browser/controller/ImageController.h"
#include "image/interface/ImageInterfaces.h"
#include "image/raster/Image.h"
#include "operations/batch/BatchImageFiles.h"
#include "operations/batch/BatchRunners.h"
#include "operations/batch/ImplementerBatchPrint.h"
#include "operations/options/PrintOption.h"
#include "operations/print/PrintPageLayout.h"
#include "operations/print/PrintPlacement.h"
#include "operations/selection/ItemSelection.h"
#include "support/FakeStorageServices.h"
#include "support/ScriptedPrintDevice.h"
#include "support/TempFolder.h"
#include "window/print/PrintInfo.h"
#include "window/print/PrinterMgr.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;

using ScriptedDevice = test::CScriptedPrintDevice;

// What the layout was asked to draw.
struct Drawn
{
    int cellIndex = -1;
    RECT cell{};
    RECT dest{};
    RECT source{};
    SIZE image{};
    bool colorManaged = false;
};

// The program's layout, recording each cell drawn; a page reset turns the
// scripted page as a printer would. It may cancel the job after a number of
// draws.
class CRecordingLayout : public CPrintPageLayout
{
public:
    mutable std::vector<Drawn> drawn;
    mutable std::vector<int> resets;
    mutable int lastIndex = -1;
    CImplementerBatchPrint* cancelAfter = nullptr;
    size_t cancelAt = 0;

    void GetCellRect(HDC dc, const RECT& area, const CPrintOption& option, int columns, int rows, int index,
                     RECT& cell) const override
    {
        lastIndex = index;
        CPrintPageLayout::GetCellRect(dc, area, option, columns, rows, index, cell);
    }
    int DrawImageInCell(HDC dc, const RECT& cell, IImage* image, const CPrintOption& option,
                        bool colorManaged) const override
    {
        Drawn record;
        record.cellIndex = lastIndex;
        record.cell = cell;
        record.colorManaged = colorManaged;
        int size[2] = {0, 0};
        image->GetSize(size);
        record.image = SIZE{size[0], size[1]};
        ComputePrintPlacement(dc, cell, record.image, record.dest, record.source, &option);
        drawn.push_back(record);
        if (cancelAfter != nullptr && drawn.size() == cancelAt)
            cancelAfter->Cancel();
        return CPrintPageLayout::DrawImageInCell(dc, cell, image, option, colorManaged);
    }
    bool ResetPage(HDC, const DEVMODEW* mode) const override
    {
        resets.push_back(mode->dmOrientation);
        const SIZE page = ScriptedDevice::page;
        const bool landscape = mode->dmOrientation == DMORIENT_LANDSCAPE;
        if (landscape != (page.cx > page.cy))
            ScriptedDevice::page = SIZE{page.cy, page.cx};
        return true;
    }
};

std::string Text(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
           "," + std::to_string(r.bottom) + ")";
}

// The document's log with page numbers dropped: "doc", "page", "enddoc".
std::vector<std::string> Steps(const CStandInPrinter& printer)
{
    std::vector<std::string> steps;
    for (const std::string& entry : printer.m_log)
        steps.push_back(entry.substr(0, entry.find(' ')));
    return steps;
}

DEVMODEW Mode(int orientation)
{
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = static_cast<short>(orientation);
    return mode;
}

class BatchPrint : public ::testing::Test
{
protected:
    BatchPrint()
    {
        ScriptedDevice::page = SIZE{800, 1000};
        ScriptedDevice::dpi = 100;
        ScriptedDevice::metric = false;
        m_previousMetrics = SetDeviceMetrics(&m_metrics);
    }
    ~BatchPrint() override { SetDeviceMetrics(m_previousMetrics); }

    void SetUp() override
    {
        CPrinterMgr* printers = GetPrinterMgr();
        ASSERT_NE(printers, nullptr);
        printers->UpdateDefaultPrinter(true);
        HDC page = nullptr;
        ASSERT_TRUE(printers->CreatePrinterDC(page));
        m_page.Attach(page);
    }

    // A picture file of that size; a size of 0 writes a file that is no
    // picture.
    CItemReference Item(int width, int height)
    {
        const int index = m_next++;
        CString name;
        name.Format(L"p%d.png", index);
        const CString path = m_folder / name;
        if (width == 0) {
            EXPECT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes("no picture here")));
        } else {
            CImage image(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 24);
            EXPECT_EQ(EncodeImageFile(image, path, L"png", 90, true), kResultOk);
        }
        CItemReference item;
        item.index = index;
        item.uri = path;
        item.name = name;
        return item;
    }
    std::vector<CItemReference> Items(int count, int width = 40, int height = 30)
    {
        std::vector<CItemReference> items;
        for (int i = 0; i < count; ++i)
            items.push_back(Item(width, height));
        return items;
    }

    // Runs the job on the stand-in's page through the recording layout.
    int Run(CImplementerBatchPrint& job, const CPrintOption& layout, std::vector<CItemReference> items,
            const DEVMODEW* mode = nullptr)
    {
        CBatchPrintOption option;
        option.layout = layout;
        job.SetOption(option);
        job.SetPrinterDC(m_page.Get());
        job.SetPageLayout(&m_layout);
        job.SetDevMode(mode);
        job.SetItems(std::move(items));
        return job.RunDirect();
    }

    CDeviceMetrics m_metrics{&ScriptedDevice::Caps, &ScriptedDevice::Screen, &ScriptedDevice::Metric};
    const CDeviceMetrics* m_previousMetrics = nullptr;
    CStandInPrinter m_printer;
    CMemoryDC m_page;
    CRecordingLayout m_layout;
    CTempFolder m_folder;
    int m_next = 0;
};

TEST_F(BatchPrint, EachImagesPerPageChoiceCutsThePageIntoItsGridOfCells)
{
    struct Case
    {
        const char* name;
        int imagesPerPage;
        int orientation;
        bool metric;
        int cellMargin; // each side, in the locale's unit
        RECT pageMargins;
        int items;
        int pages;
        int probe; // the item whose cell is checked
        RECT cell;
    };
    // 800 x 1000 portrait (1000 x 800 landscape) at 100 dpi; 100 thousandths
    // of an inch and 254 hundredths of a millimetre are both 10 pixels.
    const Case cases[] = {
        {"1 Up keeps no cell margins", 0, DMORIENT_PORTRAIT, false, 100, RECT{1000, 500, 0, 0}, 2, 2, 1,
         RECT{100, 50, 800, 1000}},
        {"2 Up portrait is one column", 1, DMORIENT_PORTRAIT, false, 100, RECT{}, 3, 2, 1,
         RECT{10, 510, 790, 990}},
        {"2 Up landscape is one row", 1, DMORIENT_LANDSCAPE, false, 100, RECT{}, 3, 2, 1,
         RECT{510, 10, 990, 790}},
        {"4 Up with five items ends a page of one", 2, DMORIENT_PORTRAIT, false, 100, RECT{}, 5, 2, 4,
         RECT{10, 10, 390, 490}},
        {"4 Up last cell of the first page", 2, DMORIENT_PORTRAIT, false, 100, RECT{}, 5, 2, 3,
         RECT{410, 510, 790, 990}},
        {"8 Up portrait in metric margins", 3, DMORIENT_PORTRAIT, true, 254, RECT{}, 8, 1, 5,
         RECT{410, 510, 790, 740}},
        {"8 Up landscape", 3, DMORIENT_LANDSCAPE, false, 0, RECT{}, 8, 1, 6, RECT{500, 400, 750, 800}},
        {"16 Up inside page margins", 4, DMORIENT_PORTRAIT, true, 0, RECT{2540, 2540, 2540, 2540}, 16, 1, 15,
         RECT{550, 700, 700, 900}},
        {"32 Up portrait, one over", 5, DMORIENT_PORTRAIT, false, 100, RECT{}, 33, 2, 31,
         RECT{610, 885, 790, 990}},
        {"32 Up landscape", 5, DMORIENT_LANDSCAPE, false, 0, RECT{}, 32, 1, 9, RECT{125, 200, 250, 400}},
        {"an unknown choice prints one", 9, DMORIENT_PORTRAIT, false, 100, RECT{}, 2, 2, 1,
         RECT{0, 0, 800, 1000}},
    };
    for (const Case& c : cases) {
        ScriptedDevice::metric = c.metric;
        ScriptedDevice::page = c.orientation == DMORIENT_LANDSCAPE ? SIZE{1000, 800} : SIZE{800, 1000};
        m_layout.drawn.clear();
        m_printer.m_log.clear();
        CPrintOption layout;
        layout.SetImagesPerPage(c.imagesPerPage);
        layout.SetOffsets(RECT{c.cellMargin, c.cellMargin, c.cellMargin, c.cellMargin});
        layout.SetMargins(c.pageMargins);
        const DEVMODEW mode = Mode(c.orientation);
        CImplementerBatchPrint job;
        EXPECT_EQ(Run(job, layout, Items(c.items), &mode), kResultOk) << c.name;
        EXPECT_EQ(job.GetPageCount(), c.pages) << c.name;
        EXPECT_EQ(job.GetFailedCount(), 0) << c.name;
        std::vector<std::string> steps{"doc"};
        steps.insert(steps.end(), static_cast<size_t>(c.pages), "page");
        steps.push_back("enddoc");
        EXPECT_EQ(Steps(m_printer), steps) << c.name;
        ASSERT_EQ(m_layout.drawn.size(), static_cast<size_t>(c.items)) << c.name;
        EXPECT_EQ(Text(m_layout.drawn[static_cast<size_t>(c.probe)].cell), Text(c.cell)) << c.name;
        // Several images to a page never turn it, whatever the setting.
        EXPECT_TRUE(m_layout.resets.empty()) << c.name;
    }
}

TEST_F(BatchPrint, AnImageIsPlacedInItsCellByAlignmentAndSize)
{
    // 96 dpi: the printer shows the image as large as the screen does.
    ScriptedDevice::dpi = 96;
    struct Case
    {
        const char* name;
        int horizontal;
        int vertical;
        bool custom;
        float customWidth; // inches
        float customHeight;
        RECT dest;
        RECT source;
    };
    const Case cases[] = {
        {"top left", 0, 0, false, 0, 0, RECT{0, 0, 100, 50}, RECT{}},
        {"centred", 1, 1, false, 0, 0, RECT{350, 475, 450, 525}, RECT{}},
        {"bottom right", 2, 2, false, 0, 0, RECT{700, 950, 800, 1000}, RECT{}},
        {"custom size of the image's shape", 0, 2, true, 2.0f, 1.0f, RECT{0, 904, 192, 1000}, RECT{}},
        {"custom size wider than the cell is cut at its right", 0, 0, true, 20.0f, 10.0f,
         RECT{0, 0, 800, 960}, RECT{0, 0, 41, 50}},
        {"custom size of 0 x 0 prints nothing", 1, 1, true, 0.0f, 0.0f, RECT{0, 0, 0, 0}, RECT{}},
    };
    for (const Case& c : cases) {
        m_layout.drawn.clear();
        CPrintOption layout;
        layout.SetHorizontalAlign(c.horizontal);
        layout.SetVerticalAlign(c.vertical);
        layout.SetCustomSize(c.custom);
        layout.SetCustomDimensions(c.customWidth, c.customHeight);
        std::vector<CItemReference> items;
        items.push_back(Item(100, 50));
        CImplementerBatchPrint job;
        EXPECT_EQ(Run(job, layout, std::move(items)), kResultOk) << c.name;
        ASSERT_EQ(m_layout.drawn.size(), 1u) << c.name;
        EXPECT_EQ(Text(m_layout.drawn[0].dest), Text(c.dest)) << c.name;
        EXPECT_EQ(Text(m_layout.drawn[0].source), Text(c.source)) << c.name;
    }
}

TEST_F(BatchPrint, EachImageIsTransformedBeforeItIsPlacedAndTurned)
{
    // A wide picture turned upright: the page keeps its portrait
    // orientation, and the cell holds the turned picture.
    ScriptedDevice::dpi = 96;
    CBatchPrintOption option;
    option.transformation.SetRotation(90);
    option.layout.SetHorizontalAlign(0);
    option.layout.SetVerticalAlign(0);
    const DEVMODEW mode = Mode(DMORIENT_PORTRAIT);
    CImplementerBatchPrint job;
    job.SetOption(option);
    job.SetPrinterDC(m_page.Get());
    job.SetPageLayout(&m_layout);
    job.SetDevMode(&mode);
    std::vector<CItemReference> items;
    items.push_back(Item(1200, 600));
    job.SetItems(std::move(items));
    EXPECT_EQ(job.RunDirect(), kResultOk);
    ASSERT_EQ(m_layout.drawn.size(), 1u);
    EXPECT_EQ(m_layout.drawn[0].image.cx, 600);
    EXPECT_EQ(m_layout.drawn[0].image.cy, 1200);
    EXPECT_TRUE(m_layout.resets.empty());
    EXPECT_EQ(Text(m_layout.drawn[0].dest), Text(RECT{0, 0, 500, 1000}));
}

TEST_F(BatchPrint, ColourMatchingIsAFlagTheDrawingSees)
{
    for (const bool managed : {false, true}) {
        m_layout.drawn.clear();
        CImplementerBatchPrint job;
        job.SetColorManaged(managed);
        EXPECT_EQ(Run(job, CPrintOption(), Items(2)), kResultOk);
        ASSERT_EQ(m_layout.drawn.size(), 2u);
        EXPECT_EQ(m_layout.drawn[0].colorManaged, managed);
        EXPECT_EQ(m_layout.drawn[1].colorManaged, managed);
    }
}

TEST_F(BatchPrint, APageTurnsToAnImageThatWouldNotFitItTurnedTheOtherWay)
{
    // 96 dpi: an image fits the page when its pixels do.
    ScriptedDevice::dpi = 96;
    struct Case
    {
        const char* name;
        int jobOrientation; // 0: no device mode
        bool automatic;
        int imagesPerPage;
        std::vector<SIZE> images;
        std::vector<int> resets;
        RECT lastCell;
    };
    const Case cases[] = {
        {"a wide image that fits stays on a portrait page",
         DMORIENT_PORTRAIT,
         true,
         0,
         {{300, 200}},
         {},
         RECT{0, 0, 800, 1000}},
        {"a wide image too large turns the page",
         DMORIENT_PORTRAIT,
         true,
         0,
         {{1200, 600}},
         {2},
         RECT{0, 0, 1000, 800}},
        {"the next page comes back to the job's orientation",
         DMORIENT_PORTRAIT,
         true,
         0,
         {{1200, 600}, {200, 300}},
         {2, 1},
         RECT{0, 0, 800, 1000}},
        {"a tall image too large turns a landscape page",
         DMORIENT_LANDSCAPE,
         true,
         0,
         {{600, 1200}},
         {1},
         RECT{0, 0, 800, 1000}},
        {"an image of the page's orientation never turns it",
         DMORIENT_PORTRAIT,
         true,
         0,
         {{900, 3000}},
         {},
         RECT{0, 0, 800, 1000}},
        {"automatic orientation off", DMORIENT_PORTRAIT, false, 0, {{1200, 600}}, {}, RECT{0, 0, 800, 1000}},
        // Less the default cell margins of 1 mm (39 thousandths of an inch).
        {"two to a page", DMORIENT_PORTRAIT, true, 1, {{1200, 600}}, {}, RECT{4, 4, 796, 496}},
        {"no device mode to turn", 0, true, 0, {{1200, 600}}, {}, RECT{0, 0, 800, 1000}},
    };
    for (const Case& c : cases) {
        ScriptedDevice::page = c.jobOrientation == DMORIENT_LANDSCAPE ? SIZE{1000, 800} : SIZE{800, 1000};
        m_layout.drawn.clear();
        m_layout.resets.clear();
        CPrintOption layout;
        layout.SetAutoOrientation(c.automatic);
        layout.SetImagesPerPage(c.imagesPerPage);
        // The scripted locale measures in inches, whatever the machine's.
        const int margin = CPrintOption::GetDefaultCellMargin(false);
        layout.SetOffsets(RECT{margin, margin, margin, margin});
        std::vector<CItemReference> items;
        for (const SIZE& size : c.images)
            items.push_back(Item(size.cx, size.cy));
        const DEVMODEW mode = Mode(c.jobOrientation);
        CImplementerBatchPrint job;
        EXPECT_EQ(Run(job, layout, std::move(items), c.jobOrientation != 0 ? &mode : nullptr), kResultOk)
            << c.name;
        EXPECT_EQ(m_layout.resets, c.resets) << c.name;
        ASSERT_EQ(m_layout.drawn.size(), c.images.size()) << c.name;
        EXPECT_EQ(Text(m_layout.drawn.back().cell), Text(c.lastCell)) << c.name;
    }
}

TEST_F(BatchPrint, AnItemThatCannotBeReadLeavesItsCellBlankAndItsPageWhole)
{
    struct Case
    {
        const char* name;
        int imagesPerPage;
        std::vector<bool> readable;
        std::vector<int> cells; // the cell of each image drawn
        int pages;
    };
    const Case cases[] = {
        {"first and last cell of a page fail", 2, {false, true, true, false, true, true}, {1, 2, 0, 1}, 2},
        {"a page none of whose items reads is not printed", 1, {false, false, true}, {0}, 1},
        {"one to a page", 0, {true, false, true}, {0, 0}, 2},
        {"nothing reads", 2, {false, false}, {}, 0},
    };
    for (const Case& c : cases) {
        m_layout.drawn.clear();
        m_printer.m_log.clear();
        std::vector<CItemReference> items;
        for (const bool readable : c.readable)
            items.push_back(readable ? Item(40, 30) : Item(0, 0));
        CPrintOption layout;
        layout.SetImagesPerPage(c.imagesPerPage);
        CImplementerBatchPrint job;
        EXPECT_EQ(Run(job, layout, std::move(items)), kResultOk) << c.name;
        std::vector<int> cells;
        for (const Drawn& drawn : m_layout.drawn)
            cells.push_back(drawn.cellIndex);
        EXPECT_EQ(cells, c.cells) << c.name;
        EXPECT_EQ(job.GetPageCount(), c.pages) << c.name;
        EXPECT_EQ(job.GetItemCount(), static_cast<int>(c.readable.size())) << c.name;
        EXPECT_EQ(job.GetFailedCount(), static_cast<int>(c.readable.size() - c.cells.size())) << c.name;
        EXPECT_EQ(job.GetErrors().size(), c.readable.size() - c.cells.size()) << c.name;
        // Every page started is ended: the log holds one entry per EndPage.
        std::vector<std::string> steps{"doc"};
        steps.insert(steps.end(), static_cast<size_t>(c.pages), "page");
        steps.push_back("enddoc");
        EXPECT_EQ(Steps(m_printer), steps) << c.name;
    }
}

TEST_F(BatchPrint, APrinterThatFailsAbortsTheDocument)
{
    struct Case
    {
        const char* name;
        int failStartDoc;
        int failStartPageAt;
        int failEndPageAt;
        std::vector<std::string> steps;
        int pages;
    };
    const Case cases[] = {
        {"the document cannot start", 1, 0, 0, {}, 0},
        {"the second page cannot start", 0, 2, 0, {"doc", "page", "abortdoc"}, 1},
        {"the first page cannot end", 0, 0, 1, {"doc", "abortdoc"}, 0},
        {"the last page cannot end", 0, 0, 2, {"doc", "page", "abortdoc"}, 1},
    };
    for (const Case& c : cases) {
        CStandInPrinter printer;
        printer.m_failStartDoc = c.failStartDoc;
        printer.m_failStartPageAt = c.failStartPageAt;
        printer.m_failEndPageAt = c.failEndPageAt;
        CPrintOption layout;
        layout.SetImagesPerPage(1);
        CImplementerBatchPrint job;
        EXPECT_EQ(Run(job, layout, Items(4)), kResultFail) << c.name;
        EXPECT_EQ(Steps(printer), c.steps) << c.name;
        EXPECT_EQ(job.GetPageCount(), c.pages) << c.name;
    }
}

TEST_F(BatchPrint, ACancelEndsTheDocumentWithThePagesPrinted)
{
    {
        // Two cells of the first page drawn: that page is ended and sent.
        CImplementerBatchPrint job;
        m_layout.cancelAfter = &job;
        m_layout.cancelAt = 2;
        CPrintOption layout;
        layout.SetImagesPerPage(2);
        EXPECT_EQ(Run(job, layout, Items(6)), kResultCancelled);
        m_layout.cancelAfter = nullptr;
        EXPECT_EQ(m_layout.drawn.size(), 2u);
        EXPECT_EQ(job.GetPageCount(), 1);
        EXPECT_EQ(Steps(m_printer), (std::vector<std::string>{"doc", "page", "enddoc"}));
    }
    {
        // Nothing printed yet: the document is abandoned.
        m_printer.m_log.clear();
        CImplementerBatchPrint job;
        job.Cancel();
        EXPECT_EQ(Run(job, CPrintOption(), Items(2)), kResultCancelled);
        EXPECT_EQ(Steps(m_printer), (std::vector<std::string>{"doc", "abortdoc"}));
    }
}

TEST_F(BatchPrint, ARangeGivenFromItsHigherEndPrintsDownwards)
{
    CImageController controller;
    std::vector<CItemReference> files = Items(5);
    for (const CItemReference& file : files)
        test::AddTestItem(controller, file.uri, file.name, L"png");
    struct Case
    {
        int first;
        int last;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {1, 3, {1, 2, 3}}, {3, 1, {3, 2, 1}}, {2, 2, {2}}, {9, 2, {4, 3, 2}}, {4, -3, {4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        CItemSelection selection;
        selection.SetKind(CItemSelection::kKindRange);
        selection.SetRange(CIndexRange(c.first, c.last));
        CImplementerBatchPrint job;
        job.TakeItems(&controller, selection);
        std::vector<int> indexes;
        for (const CItemReference& item : job.GetItems())
            indexes.push_back(item.index);
        EXPECT_EQ(indexes, c.indexes) << c.first << ".." << c.last;
    }

    // Printed in that order, the total counting both ends.
    CItemSelection selection;
    selection.SetKind(CItemSelection::kKindRange);
    selection.SetRange(CIndexRange(4, 1));
    CImplementerBatchPrint job;
    job.TakeItems(&controller, selection);
    CBatchPrintOption option;
    job.SetOption(option);
    job.SetPrinterDC(m_page.Get());
    job.SetPageLayout(&m_layout);
    EXPECT_EQ(job.RunDirect(), kResultOk);
    EXPECT_EQ(job.GetItemCount(), 4);
    EXPECT_EQ(job.GetPageCount(), 4);
}

// The whole run as the program makes it, on the system's printing and no
// printer: the job says why it printed nothing.
std::vector<std::wstring> g_boxes;
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_boxes.push_back(text != nullptr ? text : L"");
    return IDOK;
}
int RunHere(CImplementerBase& implementer, const wchar_t*)
{
    implementer.RunDirect();
    return IDOK;
}

TEST(BatchPrintRun, WithoutAPrinterTheRunEndsWithAClearError)
{
    g_boxes.clear();
    MessageBoxSystem boxes;
    boxes.messageBox = &RecordBox;
    const MessageBoxSystem previousBoxes = SetMessageBoxSystem(boxes);
    const BatchProgressRun previousRun = SetBatchProgressRun(&RunHere);
    CImageController controller;
    test::AddTestItem(controller, L"C:\\pictures\\a.png", L"a.png", L"png");
    CPrintInfo job(nullptr);
    EXPECT_EQ(RunBatchPrintJob(&controller, job, CBatchPrintOption(), &GetPrintPageLayout()), kResultOk);
    SetBatchProgressRun(previousRun);
    SetMessageBoxSystem(previousBoxes);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_FALSE(g_boxes[0].empty());
    EXPECT_EQ(g_boxes[0].find(L"printed successfully"), std::wstring::npos);
}

} // namespace
