#pragma once

#include "base/core/Platform.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/startup/StartupOption.h"
#include "browser/controller/ControllerTestSupport.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainFrameHost.h"
#include "mainwindow/tray/TrayHost.h"
#include "support/ProgramModule.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What the tests of the frame's command table share: the real frame over a
// controller on the fake services, settings under the test root, the
// program's resources, a quiet notification area and message boxes that are
// answered instead of shown.
namespace frame_test {

class CQuietTray final : public ITrayHost
{
public:
    BOOL NotifyIcon(DWORD, NOTIFYICONDATAW*) override { return TRUE; }
};

// Answers every question as told and keeps the names asked.
class CAnsweringHost final : public CMainFrameHost
{
public:
    bool agree = true;
    bool sliderRunning = false;
    int sliderStops = 0;
    std::vector<std::wstring> asked;

    bool Confirm(HWND, const wchar_t* valueName, const wchar_t*) override
    {
        asked.emplace_back(valueName);
        return agree;
    }
    bool IsWallpaperSliderRunning() override { return sliderRunning; }
    void StopWallpaperSlider() override { ++sliderStops; }
};

// Every message box of the program answered with answer and its text kept,
// for the life of the object.
class CAnsweredBoxes
{
public:
    int answer = IDYES;
    std::vector<std::wstring> texts;

    CAnsweredBoxes()
    {
        s_current = this;
        MessageBoxSystem system;
        system.messageBox = &Answer;
        m_previous = SetMessageBoxSystem(system);
    }
    ~CAnsweredBoxes()
    {
        SetMessageBoxSystem(m_previous);
        s_current = nullptr;
    }
    CAnsweredBoxes(const CAnsweredBoxes&) = delete;
    CAnsweredBoxes& operator=(const CAnsweredBoxes&) = delete;

private:
    static int WINAPI Answer(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        s_current->texts.emplace_back(text != nullptr ? text : L"");
        return s_current->answer;
    }
    static inline CAnsweredBoxes* s_current = nullptr;
    MessageBoxSystem m_previous;
};

// Frame: the test's own frame class. A fixture fills the environment's
// other members (command services, operations, ...) before it calls SetUp;
// m_startup makes the program an image package or a screen saver.
template <typename Frame> class CFrameCommandsTest : public ::testing::Test
{
protected:
    explicit CFrameCommandsTest(const wchar_t* name) : m_store(name) {}

    void SetUp() override
    {
        m_environment.settings = &m_store.Settings();
        m_environment.resources = &test::ProgramModule();
        m_environment.programFolder = m_programFolder.Path();
        m_environment.host = &m_host;
        m_environment.trayHost = &m_tray;
        m_environment.startup = &m_startup;
        m_environment.serviceManager = m_world.manager.get();
        m_world.Attach(m_controller);
        m_controller.SetSettings(&m_store.Settings());
        ASSERT_EQ(m_controller.Initialize(), 0);
    }
    void TearDown() override
    {
        if (m_frame) {
            m_frame->SetActiveView(nullptr, false);
            m_frame->DestroyQuietly();
        }
        m_frame.reset();
        m_controller.Close();
        m_controller.Uninitialize();
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    Frame& Created()
    {
        m_frame = std::make_unique<Frame>(&m_controller, m_environment);
        EXPECT_EQ(m_frame->Create(), 1);
        return *m_frame;
    }
    LRESULT Send(UINT id) { return ::SendMessageW(m_frame->GetHandle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    CAnsweredBoxes m_boxes;
    test::CControllerWorld m_world;
    test::CSettingsStore m_store;
    test::CTempFolder m_programFolder;
    CAnsweringHost m_host;
    CQuietTray m_tray;
    CStartupOption m_startup;
    CImageController m_controller;
    CMainFrame::Environment m_environment;
    std::unique_ptr<Frame> m_frame;
};

} // namespace frame_test
