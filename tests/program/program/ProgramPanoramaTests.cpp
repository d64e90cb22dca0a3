#include "base/core/Platform.h"

#include "image/codecs/ImagePNG.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/tray/TrayMenuIds.h"
#include "program/program/ProgramProbe.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Pixavon.exe started on a folder holding one wide picture with the Panorama
// library beside it, as the build writes it: the picture activated and
// opened in the panorama viewer from the viewer commands. The viewer shows
// it scaled to its client height, the content moves after ticks, Esc closes
// it and the main window returns at the viewer's placement; from full
// screen the viewer covers the screen, the main window stays in full screen
// and keeps the placement for when full screen ends. Every wait is bounded.
namespace program_panorama {

using namespace program_probe;
using test::CTempFolder;

// The panorama viewer is the only off-site viewer when its library is the
// only one beside the program: the first viewer command.
constexpr UINT kPanoramaViewerCommand = frame_command::kFirstOffSiteViewer;
// The view's play timer (plugins/Panorama/view/PanoramaView.h).
constexpr UINT_PTR kPanoramaPlayTimer = 1;

// Four horizontal bands, red, green, blue and yellow from the top; within
// each, one channel ramps along the width so that a move shows.
constexpr int kWideWidth = 2400;
constexpr int kWideHeight = 200;
constexpr int kBandCount = 4;

uint32_t WideColorAt(int x, int y)
{
    const uint32_t ramp = static_cast<uint32_t>(x / 3 % 128);
    switch (y * kBandCount / kWideHeight) {
    case 0:
        return 0xF00000 | (ramp << 8);
    case 1:
        return 0x00F000 | ramp;
    case 2:
        return 0x0000F0 | (ramp << 16);
    default:
        return 0xF0F000 | ramp;
    }
}

std::vector<uint8_t> WidePng()
{
    CImagePNG picture;
    if (!picture.Create(kWideWidth, kWideHeight, 24))
        return {};
    for (int y = 0; y < kWideHeight; ++y)
        for (int x = 0; x < kWideWidth; ++x)
            picture.SetPixelColor(x, kWideHeight - 1 - y, WideColorAt(x, y), false);
    CMemoryStream stream;
    if (picture.Encode(&stream) != 0)
        return {};
    const auto* first = static_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(first, first + stream.GetSize());
}

// The band a screen pixel belongs to by its strong channels; -1 for none
// (the background, or a blend at a band's edge).
int BandOf(uint32_t pixel)
{
    const bool red = ScreenPixels::Red(pixel) > 200;
    const bool green = ScreenPixels::Green(pixel) > 200;
    const bool blue = ScreenPixels::Blue(pixel) > 200;
    if (red && green)
        return 3;
    if (red && !blue)
        return 0;
    if (green && !red)
        return 1;
    if (blue && !green)
        return 2;
    return -1;
}

// The picture fills the view's height: near the top and bottom edges and in
// the middle of every band, across the whole width, the screen shows the
// band the picture has there.
bool ShowsPictureAtClientHeight(const ScreenPixels& shot, std::string& why)
{
    if (shot.width < 16 || shot.height < 40) {
        why = "the view is too small";
        return false;
    }
    struct Row
    {
        int y;
        int band;
    };
    std::vector<Row> rows;
    for (int band = 0; band < kBandCount; ++band)
        rows.push_back({shot.height * (2 * band + 1) / (2 * kBandCount), band});
    // Three rows in from each edge: a picture not scaled to the height
    // leaves the background there.
    rows.push_back({3, 0});
    rows.push_back({shot.height - 4, kBandCount - 1});
    for (const Row& row : rows) {
        for (int x = 0; x < shot.width; x += 7) {
            if (BandOf(shot.At(x, row.y)) != row.band) {
                why = "row " + std::to_string(row.y) + " of " + std::to_string(shot.height) + " at x " +
                      std::to_string(x) + " is not band " + std::to_string(row.band);
                return false;
            }
        }
    }
    return true;
}

std::vector<uint32_t> ScreenRow(const ScreenPixels& shot, int y)
{
    return std::vector<uint32_t>(shot.pixels.begin() + static_cast<ptrdiff_t>(y) * shot.width,
                                 shot.pixels.begin() + static_cast<ptrdiff_t>(y + 1) * shot.width);
}

// Where the viewer's window is put, so that the main window's return there
// shows.
constexpr RECT kViewerRect{90, 60, 90 + 900, 60 + 560};

class ProgramPanorama : public ::testing::Test
{
protected:
    ProgramPanorama() : m_program(m_folder / L"Pixavon.exe"), m_probeFile(m_folder / L"probe.txt")
    {
        EXPECT_TRUE(::CopyFileW(SourceProgram(), m_program, FALSE)) << "copy the program";
        EXPECT_TRUE(::CopyFileW(CString(PIXAVON_PLUGIN_Panorama), m_folder / L"Panorama.dll", FALSE))
            << "copy the Panorama library";
        WriteProgramSettings(m_folder / L"Pixavon.xml");
        const std::vector<uint8_t> picture = WidePng();
        EXPECT_FALSE(picture.empty());
        EXPECT_TRUE(CTempFolder::WriteBytes(m_pictures / L"wide.png", picture));
    }

    // Starts the program on the pictures' folder with the picture activated
    // (and in full screen, from mainRect, when asked), lets view drive it,
    // then closes it.
    void RunOnWidePicture(bool fullScreen, const RECT& mainRect, const std::function<void(HWND, DWORD)>& view)
    {
        CString folder = m_pictures.Path();
        folder.Delete(folder.GetLength() - 1, 1);
        CProgramRun run(m_program, Join(L"\"", folder, L"\""), m_probeFile);
        ASSERT_TRUE(run.Started()) << "error " << run.StartError();
        HWND window = run.WaitForWindow();
        ASSERT_NE(window, nullptr) << "no window appeared";
        ASSERT_TRUE(WaitForBrowse(window, 1, true))
            << "items " << AskBrowse(window, CMainFrame::kProbeItemCount);
        ASSERT_TRUE(ActivateFirstItem(window))
            << "image at " << AskBrowse(window, CMainFrame::kProbeImageIndex) << ", screen mode "
            << AskBrowse(window, CMainFrame::kProbeScreenMode);
        // An activated picture opens in full screen or beside the list, as
        // the settings say: the test sets the mode it runs in, and a full
        // screen entered from mainRect.
        if (fullScreen) {
            ASSERT_TRUE(SwitchFullScreen(window, false));
            ASSERT_TRUE(MoveOtherWindow(window, mainRect));
        }
        ASSERT_TRUE(SwitchFullScreen(window, fullScreen))
            << "screen mode " << AskBrowse(window, CMainFrame::kProbeScreenMode);
        view(window, run.ProcessId());
        // A session left open by a failure closes first, as its own close
        // box would; the main window does not close under it.
        if (!::IsWindowVisible(window)) {
            if (HWND session = LargestOtherWindowOf(run.ProcessId(), window))
                ::PostMessageW(session, WM_CLOSE, 0, 0);
            WaitForProgram([&] { return ::IsWindowVisible(window) != FALSE; }, 30000);
        }
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ::PostMessageW(window, WM_COMMAND, ID_TRAY_EXIT, 0);
        EXPECT_EQ(run.WaitForExit(), 1) << DescribeWindowsOf(run.ProcessId());
    }

    // The viewer run on the picture from its command: its window in front,
    // checked at client height and moving, then closed by Esc; answers once
    // the viewer is gone and the main window shows again. moveTo, when
    // given, is where the viewer's window is put first.
    static void ViewAndEscape(HWND window, DWORD processId, const RECT* moveTo, RECT* viewerRect)
    {
        ::PostMessageW(window, WM_COMMAND, kPanoramaViewerCommand, 0);
        HWND viewer = nullptr;
        ASSERT_TRUE(WaitForProgram(
            [&] {
                viewer = LargestOtherWindowOf(processId, window);
                return viewer != nullptr && !::IsWindowVisible(window);
            },
            30000))
            << "the viewer did not take the main window's place";
        if (moveTo != nullptr) {
            ASSERT_TRUE(MoveOtherWindow(viewer, *moveTo));
        }
        ::SetForegroundWindow(viewer);
        ASSERT_TRUE(::GetWindowRect(viewer, viewerRect));
        HWND view = nullptr;
        ScreenPixels shot;
        std::string why = "no view";
        EXPECT_TRUE(WaitForProgram(
            [&] {
                view = LargestChildOf(viewer);
                return view != nullptr && ReadClientFromScreen(view, shot) &&
                       ShowsPictureAtClientHeight(shot, why);
            },
            30000))
            << why;
        ASSERT_NE(view, nullptr);
        // The ticks move the content along: a row of the first band changes.
        const std::vector<uint32_t> before = ScreenRow(shot, shot.height / (2 * kBandCount));
        EXPECT_TRUE(WaitForProgram(
            [&] {
                for (int i = 0; i < 5; ++i)
                    ::PostMessageW(view, WM_TIMER, kPanoramaPlayTimer, 0);
                return ReadClientFromScreen(view, shot) &&
                       ScreenRow(shot, shot.height / (2 * kBandCount)) != before;
            },
            30000))
            << "the content did not move";
        ::PostMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        ::PostMessageW(view, WM_KEYUP, VK_ESCAPE, 0xC0010001);
        ASSERT_TRUE(WaitForProgram([&] { return !::IsWindow(viewer) && ::IsWindowVisible(window); }, 30000))
            << "Esc did not close the viewer";
    }

    CTempFolder m_folder;
    CTempFolder m_pictures;
    CString m_program;
    CString m_probeFile;
};

} // namespace program_panorama

using program_panorama::ProgramPanorama;

TEST_F(ProgramPanorama,
       AWidePictureShowsAtClientHeightMovesClosesOnEscAndTheMainWindowReturnsWhereTheViewerWas)
{
    RunOnWidePicture(false, RECT{}, [&](HWND window, DWORD processId) {
        RECT viewerRect{};
        ViewAndEscape(window, processId, &program_panorama::kViewerRect, &viewerRect);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(::EqualRect(&viewerRect, &program_panorama::kViewerRect));
        EXPECT_TRUE(program_probe::WaitForProgram(
            [&] { return program_probe::SameScreenRect(window, program_panorama::kViewerRect); }, 10000))
            << "the main window is not where the viewer was";
    });
}

TEST_F(ProgramPanorama,
       FromFullScreenTheViewerCoversTheScreenAndTheMainWindowStaysInFullScreenWithItsPlacementKept)
{
    // The main window's place before full screen: the viewer started in
    // full screen hands it back, and leaving full screen shows it.
    const RECT mainRect{40, 30, 40 + 980, 30 + 700};
    RunOnWidePicture(true, mainRect, [&](HWND window, DWORD processId) {
        RECT viewerRect{};
        ViewAndEscape(window, processId, nullptr, &viewerRect);
        if (HasFatalFailure())
            return;
        const RECT screen = program_probe::PrimaryScreenRect();
        EXPECT_TRUE(::EqualRect(&viewerRect, &screen)) << "the viewer did not cover the screen";
        EXPECT_EQ(program_probe::AskBrowse(window, CMainFrame::kProbeScreenMode), 2);
        EXPECT_TRUE(program_probe::WaitForProgram(
            [&] { return program_probe::SameScreenRect(window, screen); }, 10000))
            << "the main window left full screen";
        ASSERT_TRUE(program_probe::SwitchFullScreen(window, false));
        EXPECT_TRUE(program_probe::WaitForProgram(
            [&] { return program_probe::SameScreenRect(window, mainRect); }, 10000))
            << "the main window did not return to its place before full screen";
    });
}
