#pragma once

#include "base/core/Platform.h"

#include "support/DialogAutoCloser.h"
#include "window/dialogs/PropertyPage.h"
#include "window/dialogs/PropertySheet.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <prsht.h>

#include <functional>
#include <utility>
#include <vector>

namespace test {

// Presses through a modal property sheet or wizard: one step per tick of
// the auto-closer. Steps that run out without the sheet closing end in
// Cancel after a while, and the test sees that it was forced.
class CSheetDriver
{
public:
    using Step = std::function<void(HWND sheet)>;

    explicit CSheetDriver(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_closer([this](HWND sheet) { Tick(sheet); }, true)
    {}

    size_t StepsRun() const { return m_next; }
    bool Forced() const { return m_forced; }

private:
    void Tick(HWND sheet)
    {
        if (m_next < m_steps.size()) {
            m_steps[m_next++](sheet);
            return;
        }
        if (++m_idleTicks > 100) {
            m_forced = true;
            ::PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        }
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_idleTicks = 0;
    bool m_forced = false;
    CDialogAutoCloser m_closer;
};

// Runs page alone in a sheet over module: every step gets the page's window
// and the sheet's, and the sheet is cancelled after the last step. The
// steps must all run and the sheet must close without being forced.
inline void RunPageAlone(CModule* module, CPropertyPage& page,
                         const std::vector<std::function<void(HWND page, HWND sheet)>>& steps)
{
    CPropertySheet sheet(module, nullptr);
    sheet.AddPage(&page);
    std::vector<CSheetDriver::Step> driven;
    for (const auto& step : steps)
        driven.push_back([&page, step](HWND window) { step(page.GetHandle(), window); });
    driven.push_back([](HWND window) { PropSheet_PressButton(window, PSBTN_CANCEL); });
    CSheetDriver driver(std::move(driven));
    sheet.DoModal();
    EXPECT_FALSE(driver.Forced());
    EXPECT_EQ(driver.StepsRun(), steps.size() + 1);
}

} // namespace test
