// The main frame's command states on the idle pass: one pass of the message
// loop's idle update over a classic frame whose main bar shows every default
// button, with the frame's own state rules beside the same pass with a
// frame whose rules do nothing (what the bars and the walk cost alone); and
// the main bar's own update, without the rest of the window tree, both ways.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/system/Module.h"
#include "browser/controller/ImageController.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "window/core/MessageDispatcher.h"

#include <benchmark/benchmark.h>

#include <commctrl.h>
#include <objbase.h>

#include <memory>

namespace {

CString SettingsFile()
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    CString file(folder);
    file += L"FrameStatesBench.xml";
    return file;
}

class CQuietHost : public CMainFrameHost
{};

// The same frame with state rules that answer nothing.
class CEmptyStatesFrame : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    void OnUpdateCmdUI(CCmdUI*) override {}
};

class CBenchFrame
{
public:
    explicit CBenchFrame(bool emptyRules) : m_file(SettingsFile()), m_settings(m_file)
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ::InitCommonControls();
        ::DeleteFileW(m_file);
        m_settings.CreateStore(kSettingModeLocal);
        m_settings.WriteInt(nullptr, L"FrameStyle", 0);
        m_module.Initialize(::GetModuleHandleW(nullptr));
        m_controller.SetSettings(&m_settings);
        m_controller.Initialize();
        m_environment.settings = &m_settings;
        m_environment.resources = &m_module;
        m_environment.host = &m_host;
        m_frame = emptyRules ? std::make_unique<CEmptyStatesFrame>(&m_controller, m_environment)
                             : std::make_unique<CMainFrame>(&m_controller, m_environment);
        if (m_frame->Create() != 1) {
            m_frame.reset();
            return;
        }
        // Every default button, shown: the idle pass skips hidden bars.
        HWND bar = m_frame->GetMainBar().GetToolBar().GetHandle();
        ::ShowWindow(m_frame->GetHandle(), SW_SHOWNOACTIVATE);
        for (HWND window = bar; window != nullptr && window != m_frame->GetHandle();
             window = ::GetParent(window))
            ::ShowWindow(window, SW_SHOWNA);
        m_buttons = static_cast<int>(::SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
        m_dispatcher.SetMainWindow(m_frame.get());
    }
    ~CBenchFrame()
    {
        m_dispatcher.SetMainWindow(nullptr);
        if (m_frame)
            m_frame->DestroyQuietly();
        m_frame.reset();
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        m_controller.Uninitialize();
        ::DeleteFileW(m_file);
        ::CoUninitialize();
    }
    bool IsReady() const { return m_frame != nullptr && m_buttons > 0; }
    int GetButtonCount() const { return m_buttons; }
    void IdlePass() { m_dispatcher.OnIdle(0); }
    // The update of the main bar's buttons alone, without the rest of the
    // window tree the idle pass walks.
    void BarPass() { ::SendMessageW(m_frame->GetMainBar().GetToolBar().GetHandle(), 0x8001, 1, 0); }

private:
    CString m_file;
    CAppContext m_settings;
    CModule m_module;
    CQuietHost m_host;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CMainFrame> m_frame;
    CMessageDispatcher m_dispatcher;
    int m_buttons = 0;
};

void RunIdlePass(benchmark::State& state, bool emptyRules, bool barOnly = false)
{
    CBenchFrame frame(emptyRules);
    if (!frame.IsReady()) {
        state.SkipWithError("no frame with bar buttons");
        return;
    }
    for (auto _ : state) {
        if (barOnly)
            frame.BarPass();
        else
            frame.IdlePass();
    }
    state.counters["buttons"] = frame.GetButtonCount();
}

void BM_IdlePassWithTheFrameStates(benchmark::State& state)
{
    RunIdlePass(state, false);
}
BENCHMARK(BM_IdlePassWithTheFrameStates)->Unit(benchmark::kMicrosecond);

void BM_IdlePassWithEmptyStateRules(benchmark::State& state)
{
    RunIdlePass(state, true);
}
BENCHMARK(BM_IdlePassWithEmptyStateRules)->Unit(benchmark::kMicrosecond);

void BM_BarUpdateWithTheFrameStates(benchmark::State& state)
{
    RunIdlePass(state, false, true);
}
BENCHMARK(BM_BarUpdateWithTheFrameStates)->Unit(benchmark::kMicrosecond);

void BM_BarUpdateWithEmptyStateRules(benchmark::State& state)
{
    RunIdlePass(state, true, true);
}
BENCHMARK(BM_BarUpdateWithEmptyStateRules)->Unit(benchmark::kMicrosecond);

} // namespace
