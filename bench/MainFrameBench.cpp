// The main frame: from the object's construction to the first paint of the
// window with its bars and panes (a classic window showing every pane over a
// controller with nothing open), and one relayout on a resize with every
// pane shown, alone and followed by the repaint it causes, beside the same
// resize of a bare window.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "app/settings/AppContext.h"

#include <benchmark/benchmark.h>

#include <objbase.h>

#include <memory>

namespace {

// A settings file of its own in the temporary folder: the classic window
// with all four panes, the information pane open, at a fixed placement.
CString SettingsFile()
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    CString file(folder);
    file += L"MainFrameBench.xml";
    return file;
}

void WriteEveryPane(CAppContext& settings)
{
    const struct
    {
        const wchar_t* name;
        int value;
    } values[] = {
        {L"FrameStyle", 0},
        {L"ShowImageView", 1},
        {L"ShowThumbnail", 1},
        {L"ShowFolderView", 1},
        {L"ShowInformationView", 1},
        {L"InformationViewShrinked", 0},
        {L"PlacementFlags", 0},
        {L"PlacementShowCmd", SW_SHOWNORMAL},
        {L"Left", 0},
        {L"Top", 0},
        {L"Right", 1024},
        {L"Bottom", 720},
    };
    for (const auto& value : values)
        settings.WriteInt(nullptr, value.name, value.value);
}

// Nothing running, nothing to ask.
class CQuietHost : public CMainFrameHost
{};

class CBenchWorld
{
public:
    CBenchWorld() : m_file(SettingsFile()), m_settings(m_file)
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ::DeleteFileW(m_file);
        m_settings.CreateStore(kSettingModeLocal);
        WriteEveryPane(m_settings);
        m_controller.SetSettings(&m_settings);
        m_controller.Initialize();
        m_environment.settings = &m_settings;
        m_environment.host = &m_host;
    }
    ~CBenchWorld()
    {
        m_controller.Uninitialize();
        ::DeleteFileW(m_file);
        ::CoUninitialize();
    }

    std::unique_ptr<CMainFrame> Make() { return std::make_unique<CMainFrame>(&m_controller, m_environment); }

private:
    CString m_file;
    CAppContext m_settings;
    CQuietHost m_host;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
};

void Paint(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void DropQuit()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void BM_FrameCreationToFirstPaint(benchmark::State& state)
{
    CBenchWorld world;
    for (auto _ : state) {
        std::unique_ptr<CMainFrame> frame = world.Make();
        if (frame->Create() != 1) {
            state.SkipWithError("no frame");
            return;
        }
        ::UpdateWindow(frame->GetHandle());
        Paint(frame->GetHandle());
        state.PauseTiming();
        frame->DestroyQuietly();
        frame.reset();
        DropQuit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameCreationToFirstPaint)->Unit(benchmark::kMillisecond);

// Alternates between two sizes; with paint the repaint the resize caused
// is included.
void RelayoutOnResize(benchmark::State& state, bool paint)
{
    CBenchWorld world;
    std::unique_ptr<CMainFrame> frame = world.Make();
    if (frame->Create() != 1) {
        state.SkipWithError("no frame");
        return;
    }
    Paint(frame->GetHandle());
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        ::SetWindowPos(frame->GetHandle(), nullptr, 0, 0, wide ? 1100 : 1000, wide ? 760 : 700,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        if (paint)
            Paint(frame->GetHandle());
    }
    frame->DestroyQuietly();
    DropQuit();
}

void BM_RelayoutOnResize(benchmark::State& state)
{
    RelayoutOnResize(state, false);
}
BENCHMARK(BM_RelayoutOnResize)->Unit(benchmark::kMicrosecond);

void BM_RelayoutOnResizeWithPaint(benchmark::State& state)
{
    RelayoutOnResize(state, true);
}
BENCHMARK(BM_RelayoutOnResizeWithPaint)->Unit(benchmark::kMicrosecond);

// The same resizes of a bare top-level window: what the system itself costs.
void BM_BareWindowResize(benchmark::State& state)
{
    HWND window = ::CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 720,
                                    nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        ::SetWindowPos(window, nullptr, 0, 0, wide ? 1100 : 1000, wide ? 760 : 700,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    ::DestroyWindow(window);
}
BENCHMARK(BM_BareWindowResize)->Unit(benchmark::kMicrosecond);

} // namespace
