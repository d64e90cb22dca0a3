// The main frame's command dispatch: a fixed id sent as WM_COMMAND through
// the gate and the command table to a handler that does nothing in the
// window ("Back" to the window mode), the same with a handler that toggles a
// setting and writes it ("Auto Rebuild"), and an id that travels the whole
// table to the active view ("Previous"), beside WM_NULL sent to the same
// window.
#include "base/core/Platform.h"

#include "app/settings/AppContext.h"
#include "browser/controller/ImageController.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"

#include <benchmark/benchmark.h>

#include <objbase.h>

#include <memory>

namespace {

CString SettingsFile()
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    CString file(folder);
    file += L"FrameCommandBench.xml";
    return file;
}

class CQuietHost : public CMainFrameHost
{};

class CBenchFrame
{
public:
    CBenchFrame() : m_file(SettingsFile()), m_settings(m_file)
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ::DeleteFileW(m_file);
        m_settings.CreateStore(kSettingModeLocal);
        m_controller.SetSettings(&m_settings);
        m_controller.Initialize();
        m_environment.settings = &m_settings;
        m_environment.host = &m_host;
        m_frame = std::make_unique<CMainFrame>(&m_controller, m_environment);
        if (m_frame->Create() != 1)
            m_frame.reset();
    }
    ~CBenchFrame()
    {
        if (m_frame)
            m_frame->DestroyQuietly();
        m_frame.reset();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        m_controller.Uninitialize();
        ::DeleteFileW(m_file);
        ::CoUninitialize();
    }
    HWND GetHandle() const { return m_frame ? m_frame->GetHandle() : nullptr; }

private:
    CString m_file;
    CAppContext m_settings;
    CQuietHost m_host;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<CMainFrame> m_frame;
};

void SendRepeatedly(benchmark::State& state, UINT message, WPARAM wParam)
{
    CBenchFrame frame;
    if (frame.GetHandle() == nullptr) {
        state.SkipWithError("no frame");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(::SendMessageW(frame.GetHandle(), message, wParam, 0));
}

void BM_CommandWithEmptyHandler(benchmark::State& state)
{
    SendRepeatedly(state, WM_COMMAND, MAKEWPARAM(30359, 0));
}
BENCHMARK(BM_CommandWithEmptyHandler);

void BM_CommandWritingItsSetting(benchmark::State& state)
{
    SendRepeatedly(state, WM_COMMAND, MAKEWPARAM(30408, 0));
}
BENCHMARK(BM_CommandWritingItsSetting);

void BM_CommandToTheActiveView(benchmark::State& state)
{
    SendRepeatedly(state, WM_COMMAND, MAKEWPARAM(30106, 0));
}
BENCHMARK(BM_CommandToTheActiveView);

void BM_NullMessage(benchmark::State& state)
{
    SendRepeatedly(state, WM_NULL, 0);
}
BENCHMARK(BM_NullMessage);

} // namespace
