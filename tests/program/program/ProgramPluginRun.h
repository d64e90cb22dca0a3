#pragma once

// Pixavon.exe in a folder of its own with one plug-in library beside it, as
// the build writes them, and a folder holding one picture made by the test.
// RunOnPicture starts the program on that folder with the picture activated,
// lets the test drive it, then closes it: the program must end normally
// without asking about a saved edit.
#include "base/core/Platform.h"

#include "base/text/String.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "support/TempFolder.h"
#include "program/program/ProgramProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace program_probe {

class CProgramPluginRun : public ::testing::Test
{
protected:
    // library: the built plug-in's path; fileName: its name beside the
    // program; pictureName: the picture's file name; picture: its bytes.
    CProgramPluginRun(const wchar_t* library, const wchar_t* fileName, const wchar_t* pictureName,
                      std::vector<uint8_t> picture)
        : m_program(m_folder / L"Pixavon.exe"), m_probeFile(m_folder / L"probe.txt"),
          m_picture(m_pictures / pictureName), m_original(std::move(picture))
    {
        EXPECT_TRUE(::CopyFileW(SourceProgram(), m_program, FALSE)) << "copy the program";
        EXPECT_TRUE(::CopyFileW(library, m_folder / fileName, FALSE)) << "copy the plug-in library";
        WriteProgramSettings(m_folder / L"Pixavon.xml");
        EXPECT_FALSE(m_original.empty());
        EXPECT_TRUE(test::CTempFolder::WriteBytes(m_picture, m_original));
    }

    CString PicturesFolder() const
    {
        CString path = m_pictures.Path();
        path.Delete(path.GetLength() - 1, 1);
        return path;
    }

    // fullScreen: the screen mode the activated picture opens in (the
    // settings decide it otherwise, so the test sets it).
    void RunOnPicture(bool fullScreen, const std::function<void(HWND, DWORD)>& edit)
    {
        CProgramRun run(m_program, Join(L"\"", PicturesFolder(), L"\""), m_probeFile);
        ASSERT_TRUE(run.Started()) << "error " << run.StartError();
        HWND window = run.WaitForWindow();
        ASSERT_NE(window, nullptr) << "no window appeared";
        ASSERT_TRUE(WaitForBrowse(window, 1, true))
            << "items " << AskBrowse(window, CMainFrame::kProbeItemCount);
        ASSERT_TRUE(ActivateFirstItem(window))
            << "image at " << AskBrowse(window, CMainFrame::kProbeImageIndex) << ", screen mode "
            << AskBrowse(window, CMainFrame::kProbeScreenMode);
        ASSERT_TRUE(SwitchFullScreen(window, fullScreen))
            << "screen mode " << AskBrowse(window, CMainFrame::kProbeScreenMode);
        edit(window, run.ProcessId());
        // A session left open by a failure closes first, as its own close
        // box would; a question it asks is answered No.
        if (!::IsWindowVisible(window)) {
            if (HWND session = LargestOtherWindowOf(run.ProcessId(), window))
                ::PostMessageW(session, WM_CLOSE, 0, 0);
            WaitForProgram(
                [&] {
                    if (HWND prompt = FindDialogOf(run.ProcessId()))
                        ::PostMessageW(prompt, WM_COMMAND, IDNO, 0);
                    return ::IsWindowVisible(window) != FALSE;
                },
                30000);
        }
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ::PostMessageW(window, WM_COMMAND, ID_TRAY_EXIT, 0);
        // The edit is saved, so nothing is left to ask about; a prompt is
        // answered only so that the program still ends.
        bool asked = false;
        WaitForProgram(
            [&] {
                HWND prompt = FindDialogOf(run.ProcessId());
                if (prompt != nullptr) {
                    asked = true;
                    ::PostMessageW(prompt, WM_COMMAND, IDOK, 0);
                }
                return prompt != nullptr || VisibleWindowOf(run.ProcessId()) == nullptr;
            },
            20000);
        EXPECT_FALSE(asked) << "the saved edit was asked about before closing";
        EXPECT_EQ(run.WaitForExit(), 1) << DescribeWindowsOf(run.ProcessId());
    }

    test::CTempFolder m_folder;
    test::CTempFolder m_pictures;
    CString m_program;
    CString m_probeFile;
    CString m_picture;
    std::vector<uint8_t> m_original;
};

} // namespace program_probe
