// Printing with the system's own entry points on a machine without a printer:
// everything fails cleanly. Any dialog the system shows on the way is
// cancelled by the test.
#include "base/core/Platform.h"

#include "support/DialogAutoCloser.h"
#include "window/print/PrintFunctions.h"
#include "window/print/PrintInfo.h"
#include "window/print/PrintableView.h"
#include "window/print/PrinterMgr.h"

#include <gtest/gtest.h>

namespace {

TEST(LivePrinting, WithoutAPrinterTheDefaultsFailAndPreparingAnswersZero)
{
    ASSERT_EQ(SetPrintFunctions(nullptr), nullptr) << "a stand-in was left installed";
    if (GetPrinterMgr()->GetDevNames() == nullptr) {
        PRINTDLGW probe{};
        if (GetPrinterMgr()->GetDefaults(probe))
            GTEST_SKIP() << "this machine has a printer";
    }
    CDialogAutoCloser closer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }, true);
    CPrinterMgr* manager = GetPrinterMgr();
    PRINTDLGW record{};
    EXPECT_FALSE(manager->GetDefaults(record));
    EXPECT_FALSE(manager->CheckPrinter(nullptr, false));
    HDC dc = nullptr;
    EXPECT_FALSE(manager->CreatePrinterDC(dc));

    CPrintableView view;
    for (int preview = 0; preview < 2; ++preview) {
        CPrintInfo info(nullptr);
        info.m_preview = preview;
        EXPECT_EQ(view.OnPreparePrintPreview(&info), 0) << "preview " << preview;
        EXPECT_EQ(info.GetRecord().hDC, nullptr);
    }
}

} // namespace
