#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "browser/controller/ImageController.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"

#include <objbase.h>

#include <memory>
#include <utility>
#include <vector>

namespace bench {

// What a main frame needs around it in a benchmark: COM, a settings file of
// its own in the temporary folder (removed after), a controller with nothing
// open and a host with nothing running.
class CFrameBenchWorld
{
public:
    using Values = std::vector<std::pair<const wchar_t*, int>>;

    // The classic window with all four panes, the information pane open, at
    // a fixed placement.
    static Values EveryPane()
    {
        return {{L"FrameStyle", 0},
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
                {L"Bottom", 720}};
    }

    // fileName: the settings file's name in the temporary folder; values:
    // global keys written before the controller starts.
    explicit CFrameBenchWorld(const wchar_t* fileName, const Values& values = {})
        : m_file(SettingsFile(fileName)), m_settings(m_file)
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ::DeleteFileW(m_file);
        m_settings.CreateStore(kSettingModeLocal);
        for (const auto& value : values)
            m_settings.WriteInt(nullptr, value.first, value.second);
        m_controller.SetSettings(&m_settings);
        m_controller.Initialize();
        m_environment.settings = &m_settings;
        m_environment.host = &m_host;
    }
    ~CFrameBenchWorld()
    {
        m_controller.Uninitialize();
        ::DeleteFileW(m_file);
        ::CoUninitialize();
    }
    CFrameBenchWorld(const CFrameBenchWorld&) = delete;
    CFrameBenchWorld& operator=(const CFrameBenchWorld&) = delete;

    std::unique_ptr<CMainFrame> Make() { return std::make_unique<CMainFrame>(&m_controller, m_environment); }
    CAppContext& Settings() { return m_settings; }

private:
    // Nothing running, nothing to ask.
    class CQuietHost : public CMainFrameHost
    {};

    static CString SettingsFile(const wchar_t* name)
    {
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        CString file(folder);
        file += name;
        return file;
    }

    CString m_file;
    CAppContext m_settings;
    CQuietHost m_host;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
};

// Removes the WM_QUIT a destroyed frame posts, so the next frame's loop runs.
inline void DropQuit()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

} // namespace bench
