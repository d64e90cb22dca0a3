// Printing through the stand-in printer: the printer manager following the
// default printer, the print and page-setup dialogs, the job record and the
// page loop with its abort paths.
#include "base/core/Platform.h"

#include "StandInPrinter.h"
#include "window/print/PrintDialog.h"
#include "window/print/PrintInfo.h"
#include "window/print/PrintableView.h"
#include "window/print/PrinterMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using Answer = CStandInPrinter::Answer;

Answer Ok(int choose = -1)
{
    Answer answer;
    answer.ok = true;
    answer.choose = choose;
    return answer;
}

Answer Cancel(short copies = 0)
{
    Answer answer;
    answer.copies = copies;
    return answer;
}

Answer Fail(DWORD error)
{
    Answer answer;
    answer.error = error;
    return answer;
}

// Each test starts with a manager that holds no printer.
class Printing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = GetPrinterMgr();
        ASSERT_NE(m_manager, nullptr);
        m_manager->SetHandles(nullptr, nullptr, true);
    }
    void TearDown() override { m_manager->SetHandles(nullptr, nullptr, true); }

    std::wstring HeldDevice() const { return CStandInPrinter::DeviceOf(m_manager->GetDevNames()); }

    CStandInPrinter m_printer;
    CPrinterMgr* m_manager = nullptr;
};

TEST_F(Printing, TheManagerFollowsTheDefaultPrinterUntilTheUserPicksAnother)
{
    CPrintDialog dialog(false, nullptr, 0);
    m_printer.m_answers = {Cancel(), Cancel(), Ok(1), Cancel(), Cancel()};
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), IDCANCEL);
    m_printer.m_default = 1;
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), IDCANCEL);
    // Picking the second printer while it is the default keeps following.
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), IDOK);
    DeleteDC(dialog.GetRecord().hDC);
    dialog.GetRecord().hDC = nullptr;
    m_printer.m_default = 0;
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), IDCANCEL);
    const std::vector<std::wstring> shown = {L"First Printer", L"Second Printer", L"Second Printer",
                                             L"First Printer"};
    EXPECT_EQ(std::vector<std::wstring>(m_printer.m_shown.begin(), m_printer.m_shown.begin() + 4), shown);
}

TEST_F(Printing, APrinterPickedAgainstTheDefaultStaysWhenTheDefaultChanges)
{
    CPrintDialog dialog(true, nullptr, 0);
    m_printer.m_answers = {Ok(1), Cancel(), Cancel()};
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), IDOK);
    EXPECT_EQ(HeldDevice(), L"Second Printer");
    m_printer.m_default = 0;
    m_printer.m_printers.push_back({L"standin", L"Third Printer", L"LPT2:"});
    m_printer.m_default = 2;
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), IDCANCEL);
    EXPECT_EQ(m_printer.m_shown.back(), L"Second Printer");
    EXPECT_EQ(HeldDevice(), L"Second Printer");
}

TEST_F(Printing, ACancelledDialogStillKeepsTheDeviceModeItReturned)
{
    CPrintDialog dialog(false, nullptr, 0);
    m_printer.m_answers = {Cancel(7)};
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), IDCANCEL);
    EXPECT_EQ(CStandInPrinter::CopiesOf(m_manager->GetDevMode()), 7);
    EXPECT_EQ(m_manager->GetDevMode(), dialog.GetRecord().hDevMode);
}

TEST_F(Printing, WithoutAPrinterTheDefaultsFailAndCheckPrinterOffersTheSetupDialog)
{
    m_printer.m_default = -1;
    PRINTDLGW record{};
    EXPECT_FALSE(m_manager->GetDefaults(record));
    EXPECT_EQ(record.hDevNames, nullptr);
    EXPECT_FALSE(m_manager->CheckPrinter(nullptr, false));
    EXPECT_TRUE(m_printer.m_shown.empty());

    m_printer.m_answers = {Ok(0)};
    EXPECT_TRUE(m_manager->CheckPrinter(nullptr, true));
    EXPECT_EQ(m_printer.m_shown.size(), 1u);
    EXPECT_EQ(HeldDevice(), L"First Printer");
    m_printer.m_answers = {Cancel()};
    m_manager->SetHandles(nullptr, nullptr, true);
    EXPECT_FALSE(m_manager->CheckPrinter(nullptr, true));
}

TEST_F(Printing, ADefaultPrinterThatGoesAwayIsDropped)
{
    PRINTDLGW record{};
    ASSERT_TRUE(m_manager->GetDefaults(record));
    EXPECT_EQ(HeldDevice(), L"First Printer");
    m_printer.m_default = -1;
    m_manager->UpdateDefaultPrinter(false);
    EXPECT_EQ(m_manager->GetDevNames(), nullptr);
    EXPECT_EQ(m_manager->GetDevMode(), nullptr);
}

// A dialog whose DoModal reports the system's failure as 0 instead of a
// cancel: the only kind with which the stale-printer repetition can happen.
class CRawPrintDialog : public CPrintDialog
{
public:
    CRawPrintDialog() : CPrintDialog(false, nullptr, 0) {}
    int DoModal() override { return RunPrintDlg() ? IDOK : 0; }
};

TEST_F(Printing, AStalePrinterOffersTheDialogAgainWithTheHandlesCleared)
{
    for (DWORD code :
         {DWORD{PDERR_DNDMMISMATCH}, DWORD{PDERR_PRINTERNOTFOUND}, DWORD{PDERR_DEFAULTDIFFERENT}}) {
        m_manager->SetHandles(nullptr, nullptr, true);
        m_printer.m_shown.clear();
        m_printer.m_answers = {Fail(code), Ok(1)};
        CRawPrintDialog dialog;
        EXPECT_EQ(m_manager->DoPrintDialog(dialog), IDOK) << std::hex << code;
        const std::vector<std::wstring> shown = {L"First Printer", L""};
        EXPECT_EQ(m_printer.m_shown, shown) << std::hex << code;
        EXPECT_EQ(HeldDevice(), L"Second Printer");
        DeleteDC(dialog.GetRecord().hDC);
    }
}

TEST_F(Printing, TheStalePrinterRepetitionIsBoundedAndOtherErrorsEndIt)
{
    CRawPrintDialog dialog;
    m_printer.m_answers.assign(20, Fail(PDERR_PRINTERNOTFOUND));
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), 0);
    EXPECT_EQ(m_printer.m_shown.size(), static_cast<size_t>(CPrinterMgr::kStalePrinterRetries + 1));

    m_printer.m_shown.clear();
    m_printer.m_answers = {Fail(PDERR_NODEVICES), Ok()};
    EXPECT_EQ(m_manager->DoPrintDialog(dialog), 0);
    EXPECT_EQ(m_printer.m_shown.size(), 1u);

    // The wrapper's own DoModal reads every failure as a cancel: no repeat.
    m_printer.m_shown.clear();
    m_printer.m_answers = {Fail(PDERR_PRINTERNOTFOUND), Ok()};
    CPrintDialog plain(false, nullptr, 0);
    EXPECT_EQ(m_manager->DoPrintDialog(plain), IDCANCEL);
    EXPECT_EQ(m_printer.m_shown.size(), 1u);
}

TEST_F(Printing, ThePrintDialogReadsTheChoicesOutOfItsRecord)
{
    CPrintDialog dialog(false, nullptr, CPrintInfo::kDialogFlags);
    EXPECT_TRUE(dialog.GetRecord().Flags & PD_RETURNDC);
    EXPECT_FALSE(dialog.GetRecord().Flags & PD_RETURNIC);
    EXPECT_TRUE(dialog.PrintAll());
    EXPECT_EQ(dialog.GetFromPage(), -1);
    EXPECT_EQ(dialog.GetToPage(), -1);
    EXPECT_TRUE(dialog.GetDriverName().IsEmpty());
    EXPECT_EQ(dialog.GetDevMode(), nullptr);

    Answer range = Ok(1);
    range.addFlags = PD_PAGENUMS | PD_COLLATE;
    range.from = 3;
    range.to = 8;
    range.copies = 4;
    m_printer.m_answers = {range};
    ASSERT_EQ(m_manager->DoPrintDialog(dialog), IDOK);
    EXPECT_TRUE(dialog.PrintRange());
    EXPECT_TRUE(dialog.PrintCollate());
    EXPECT_FALSE(dialog.PrintAll());
    EXPECT_EQ(dialog.GetFromPage(), 3);
    EXPECT_EQ(dialog.GetToPage(), 8);
    EXPECT_STREQ(dialog.GetDriverName().GetText(), L"standin");
    EXPECT_STREQ(dialog.GetDeviceName().GetText(), L"Second Printer");
    EXPECT_STREQ(dialog.GetPortName().GetText(), L"FILE:");
    EXPECT_EQ(dialog.GetCopies(), 4);
    EXPECT_NE(dialog.GetPrinterDC(), nullptr);
    DeleteDC(dialog.GetRecord().hDC);

    CPrintDialog setup(true, nullptr, 0);
    EXPECT_TRUE(setup.GetRecord().Flags & PD_PRINTSETUP);
    EXPECT_TRUE(setup.GetRecord().Flags & PD_ENABLEPRINTHOOK);
    EXPECT_FALSE(setup.GetRecord().Flags & PD_RETURNDC);
}

TEST_F(Printing, PageSetupTakesTheMarginsAndPrinterOnlyOnOk)
{
    CRect margins(10, 20, 30, 40);
    m_printer.m_answers = {Cancel()};
    EXPECT_FALSE(m_manager->PageSetup(nullptr, margins));
    EXPECT_EQ(margins, CRect(10, 20, 30, 40));

    Answer ok = Ok(1);
    ok.margins = {1, 2, 3, 4};
    m_printer.m_answers = {ok};
    EXPECT_TRUE(m_manager->PageSetup(nullptr, margins));
    EXPECT_EQ(margins, CRect(1, 2, 3, 4));
    EXPECT_EQ(HeldDevice(), L"Second Printer");
}

TEST_F(Printing, CreatePrinterDCKeepsTheCallersContextWhenNoneCanBeMade)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HDC original = dc;
    EXPECT_FALSE(m_manager->CreatePrinterDC(dc));
    EXPECT_EQ(dc, original);
    PRINTDLGW record{};
    ASSERT_TRUE(m_manager->GetDefaults(record));
    EXPECT_TRUE(m_manager->CreatePrinterDC(dc));
    EXPECT_NE(dc, original);
    DeleteDC(dc);
}

// A view that paints every page with its number in the red channel and logs
// its hooks; the record it is given decides the pages.
class CPagesView : public CPrintableView
{
public:
    Log m_log;
    // Above 0: an open-ended job goes on up to this page.
    int m_openEndedPages = 0;

    void OnBeginPrinting(HDC, CPrintInfo*) override { m_log.push_back("begin"); }
    void OnEndPrinting(HDC, CPrintInfo*) override { m_log.push_back("end"); }
    void OnPrepareDC(HDC dc, CPrintInfo* info) override
    {
        CPrintableView::OnPrepareDC(dc, info);
        if (m_openEndedPages > 0)
            info->m_continuePrinting = info->m_currentPage <= m_openEndedPages;
    }
    void OnPrint(HDC dc, CPrintInfo* info) override
    {
        HBRUSH brush = CreateSolidBrush(RGB(info->m_currentPage, 0, 0));
        FillRect(dc, &info->m_drawRect, brush);
        DeleteObject(brush);
    }
};

// A job on the stand-in's printer with the given page numbers.
struct Job
{
    explicit Job(CPrinterMgr* manager) : info(nullptr)
    {
        PRINTDLGW& record = info.GetRecord();
        manager->GetDefaults(record);
        info.GetPrintDialog()->CreatePrinterDC();
        info.m_documentName = L"Kittens";
    }
    void Pages(WORD minimum, WORD maximum, WORD from, WORD to)
    {
        PRINTDLGW& record = info.GetRecord();
        record.nMinPage = minimum;
        record.nMaxPage = maximum;
        record.nFromPage = from;
        record.nToPage = to;
    }
    CPrintInfo info;
};

TEST_F(Printing, ThePageLoopRunsForwardsBackwardsAndClampsIntoTheRange)
{
    struct Case
    {
        const char* name;
        WORD minimum, maximum, from, to;
        Log pages;
    };
    const Case cases[] = {
        {"forwards", 1, 9, 2, 4, {"page 2", "page 3", "page 4"}},
        {"backwards", 1, 9, 5, 2, {"page 5", "page 4", "page 3", "page 2"}},
        {"clamped", 3, 6, 1, 9, {"page 3", "page 4", "page 5", "page 6"}},
        {"clamped backwards", 3, 5, 9, 0, {"page 5", "page 4", "page 3"}},
        {"one page", 4, 4, 4, 4, {"page 4"}},
        {"open-ended", 1, 0xFFFF, 1, 0xFFFF, {"page 1"}},
    };
    for (const Case& c : cases) {
        m_printer.m_log.clear();
        Job job(m_manager);
        job.Pages(c.minimum, c.maximum, c.from, c.to);
        CPagesView view;
        view.DoPrint(&job.info);
        Log expected = {"doc Kittens"};
        expected.insert(expected.end(), c.pages.begin(), c.pages.end());
        expected.push_back("enddoc");
        EXPECT_EQ(m_printer.m_log, expected) << c.name;
        EXPECT_EQ(view.m_log, (Log{"begin", "end"})) << c.name;
    }
}

TEST_F(Printing, AnOpenEndedJobRunsUntilTheViewStopsIt)
{
    Job job(m_manager);
    job.Pages(1, 0xFFFF, 1, 0xFFFF);
    CPagesView view;
    view.m_openEndedPages = 3;
    view.DoPrint(&job.info);
    EXPECT_EQ(m_printer.m_log, (Log{"doc Kittens", "page 1", "page 2", "page 3", "enddoc"}));
}

TEST_F(Printing, FailuresAbortTheDocumentAndStillEndPrinting)
{
    struct Case
    {
        const char* name;
        int failStartDoc, failStartPageAt, failEndPageAt;
        Log log;
    };
    const Case cases[] = {
        {"start doc", 1, 0, 0, {}},
        {"second start page", 0, 2, 0, {"doc Kittens", "page 1", "abortdoc"}},
        {"second end page", 0, 0, 2, {"doc Kittens", "page 1", "abortdoc"}},
        {"first start page", 0, 1, 0, {"doc Kittens", "abortdoc"}},
    };
    for (const Case& c : cases) {
        CStandInPrinter printer;
        printer.m_failStartDoc = c.failStartDoc;
        printer.m_failStartPageAt = c.failStartPageAt;
        printer.m_failEndPageAt = c.failEndPageAt;
        Job job(m_manager);
        job.Pages(1, 3, 1, 3);
        CPagesView view;
        view.DoPrint(&job.info);
        EXPECT_EQ(printer.m_log, c.log) << c.name;
        EXPECT_EQ(view.m_log, (Log{"begin", "end"})) << c.name;
    }
}

TEST_F(Printing, PreparingAPrintJobRunsTheDialogAndNeedsAPrinterContext)
{
    CPagesView view;
    {
        CPrintInfo info(nullptr);
        info.SetMinPage(5);
        info.SetMaxPage(2);
        m_printer.m_answers = {Ok()};
        EXPECT_EQ(view.OnPreparePrintPreview(&info), 1);
        EXPECT_EQ(info.GetMaxPage(), 5);
        EXPECT_EQ(info.GetFromPage(), 5);
        EXPECT_EQ(info.GetToPage(), 5);
        EXPECT_NE(info.GetRecord().hDC, nullptr);
    }
    {
        CPrintInfo info(nullptr);
        m_printer.m_answers = {Cancel()};
        EXPECT_EQ(view.OnPreparePrinting(&info), 0);
        EXPECT_EQ(info.GetRecord().hDC, nullptr);
    }
}

TEST_F(Printing, APreviewTakesTheHeldPrinterWithoutADialog)
{
    CPagesView view;
    CPrintInfo info(nullptr);
    info.m_preview = 1;
    info.SetMaxPage(4);
    EXPECT_EQ(view.OnPreparePrinting(&info), 1);
    EXPECT_TRUE(m_printer.m_shown.empty());
    EXPECT_NE(info.GetRecord().hDC, nullptr);
    EXPECT_EQ(info.GetFromPage(), 1);
    EXPECT_EQ(info.GetToPage(), 4);

    // Without any printer the preview offers the dialog; a cancel ends it.
    m_manager->SetHandles(nullptr, nullptr, true);
    m_printer.m_default = -1;
    CPrintInfo second(nullptr);
    second.m_previewLike = 1;
    m_printer.m_answers = {Cancel()};
    EXPECT_EQ(view.OnPreparePrinting(&second), 0);
    EXPECT_EQ(m_printer.m_shown.size(), 1u);
}

} // namespace
