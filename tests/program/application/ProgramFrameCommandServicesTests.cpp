// The program's side of the frame's dialog commands over a stand-in printer:
// the print set-up runs only with a printer, shows the held one, and the
// printer manager keeps what the user picked.
#include "base/core/Platform.h"

#include "program/application/Application.h"
#include "program/application/ProgramFrameCommandServices.h"
#include "support/SettingsStore.h"
#include "window/print/PrinterMgr.h"
#include "window/print/StandInPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramFrameCommandServices, PrintSetupRunsWithAPrinterAndTheManagerKeepsThePick)
{
    test::CSettingsStore store(L"ProgramFrameCommandServices");
    CApplication application(nullptr, &store.Settings());
    CProgramFrameCommandServices services(application);
    CStandInPrinter printer;
    CPrinterMgr* printers = GetPrinterMgr();
    ASSERT_NE(printers, nullptr);

    // No printer: no set-up dialog, and none offered either.
    const auto installed = printer.m_printers;
    printer.m_default = -1;
    printer.m_printers.clear();
    services.RunPrintSetup(nullptr);
    EXPECT_TRUE(printer.m_shown.empty());

    printer.m_printers = installed;
    printer.m_default = 0;
    printer.m_answers.push_back({false});
    services.RunPrintSetup(nullptr);
    ASSERT_EQ(printer.m_shown.size(), 1u);
    EXPECT_EQ(printer.m_shown[0], L"First Printer");
    EXPECT_EQ(CStandInPrinter::DeviceOf(printers->GetDevNames()), L"First Printer");

    printer.m_answers.push_back({true, 0, 1});
    services.RunPrintSetup(nullptr);
    ASSERT_EQ(printer.m_shown.size(), 2u);
    EXPECT_EQ(CStandInPrinter::DeviceOf(printers->GetDevNames()), L"Second Printer");
}

} // namespace
