#include "base/core/Platform.h"

#include "program/application/DownloadedUpdate.h"

#include "appcore/messages/MessageBoxes.h"

#include "program/update/DownloadedPackage.h"
#include "mainwindow/frame/LaunchRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> g_messages;

int WINAPI RecordMessage(HWND, LPCWSTR text, LPCWSTR, UINT)
{
    g_messages.emplace_back(text != nullptr ? text : L"");
    return IDOK;
}

// The frame's last update step over a real download: shell starts and
// message boxes are recorded, the written updater removed afterwards.
class DownloadedUpdate : public ::testing::Test
{
protected:
    DownloadedUpdate() : m_package(PIXAVON_TEST_VERSION_PROGRAM)
    {
        g_messages.clear();
        MessageBoxSystem boxes;
        boxes.messageBox = &RecordMessage;
        boxes.activeWindow = nullptr;
        m_previousBoxes = SetMessageBoxSystem(boxes);
    }
    ~DownloadedUpdate() override
    {
        SetMessageBoxSystem(m_previousBoxes);
        m_recorder.RemoveStartedUpdaters();
    }

    int Start()
    {
        CDownloadedUpdate update(&m_package.index, m_package.kept, m_package.Folder(), L"New.exe", 1033);
        return StartVerifiedUpdater(nullptr, &update);
    }

    test::CDownloadedPackage m_package;
    test::CLaunchRecorder m_recorder;
    MessageBoxSystem m_previousBoxes;
};

TEST_F(DownloadedUpdate, AnIntactPackageStartsTheUpdater)
{
    EXPECT_EQ(Start(), 0);
    ASSERT_EQ(m_recorder.launches.size(), 1u);
    EXPECT_NE(m_recorder.launches[0].parameters.find(L"New.exe"), std::wstring::npos);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(DownloadedUpdate, ATamperedPackageStartsNothingAndShowsTheDownloadFailure)
{
    m_package.Tamper(L"New.exe");
    EXPECT_EQ(Start(), -1);
    EXPECT_TRUE(m_recorder.launches.empty());
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0],
              L"Update failed. Reason: error happened while downloading or unziping the software package.");
}

} // namespace
