#include "base/core/Platform.h"

#include "image/codecs/ImagePNG.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/MainFrame.h"
#include "program/program/ProgramPluginRun.h"
#include "program/program/ProgramProbe.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <vector>

// Pixavon.exe started on a folder holding one face (a skin ellipse with two
// red pupils, a PNG made here) with the Pupilite library beside it, as the
// build writes it: the face activated, the red-eye editor run through its
// editor command, one pupil marked with the mouse, Remove Red Eye, OK & Save.
// The saved file has that pupil's red pulled toward its green and blue and
// nothing else changed, and the main window comes back where the editor
// was; from full screen it stays in full screen and keeps the editor's
// placement for when full screen ends. Every wait is bounded.
namespace program_pupilite {

using namespace program_probe;
using test::CTempFolder;

// The editor's command: the indexed editor commands start at 47251, and
// the red-eye editor's command index is 3.
constexpr UINT kRedEyeEditorCommand = frame_command::kFirstEditorByIndex + 3;
// The editor window's commands (plugins/Pupilite/PupiliteResources.h).
constexpr UINT kRemoveRedEyeCommand = 40004;
constexpr UINT kOkAndSaveCommand = 40017;
// The view's control id in the editor window (plugins/Pupilite/redeye/PupiliteView.h).
constexpr int kPupiliteViewId = 1;

constexpr int kFaceWidth = 200;
constexpr int kFaceHeight = 160;
constexpr uint32_t kFaceBackground = 0x3C5A8C;
constexpr uint32_t kFaceSkin = 0xE6B496;
constexpr uint32_t kPupilRed = 0xDC2832;

struct FacePupil
{
    int cx;
    int cy;
    int radius;

    bool Contains(int x, int y) const { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; }
};

// The marked pupil is the left one, the one left alone the right one.
constexpr FacePupil kMarkedPupil{64, 70, 11};
constexpr FacePupil kOtherPupil{136, 70, 11};
// The mouse marks the pupil with this many picture pixels around it; pixels
// further than kUntouchedMargin from the pupil's box stay as they were.
constexpr int kMarkMargin = 3;
constexpr int kUntouchedMargin = 7;

uint32_t FaceColorAt(int x, int y)
{
    if (kMarkedPupil.Contains(x, y) || kOtherPupil.Contains(x, y))
        return kPupilRed;
    const double dx = (x - 100) / 80.0;
    const double dy = (y - 80) / 70.0;
    return dx * dx + dy * dy <= 1.0 ? kFaceSkin : kFaceBackground;
}

std::vector<uint8_t> FacePng()
{
    CImagePNG face;
    if (!face.Create(kFaceWidth, kFaceHeight, 24))
        return {};
    for (int y = 0; y < kFaceHeight; ++y)
        for (int x = 0; x < kFaceWidth; ++x)
            face.SetPixelColor(x, kFaceHeight - 1 - y, FaceColorAt(x, y), false);
    CMemoryStream stream;
    if (face.Encode(&stream) != 0)
        return {};
    const auto* first = static_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(first, first + stream.GetSize());
}

bool IsPupilRedOnScreen(uint32_t pixel)
{
    return ScreenPixels::Red(pixel) > 170 && ScreenPixels::Green(pixel) < 90 &&
           ScreenPixels::Blue(pixel) < 100;
}

// The red pixels' boxes on the screen, left and right of their middle, in
// the view's client pixels; false while the screen shows fewer than two.
bool FindRedPupilsOnScreen(const ScreenPixels& shot, RECT& left, RECT& right)
{
    int minX = shot.width;
    int maxX = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (IsPupilRedOnScreen(shot.At(x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    if (maxX < 0)
        return false;
    const int middle = (minX + maxX) / 2;
    left = RECT{shot.width, shot.height, -1, -1};
    right = left;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            if (!IsPupilRedOnScreen(shot.At(x, y)))
                continue;
            RECT& box = x <= middle ? left : right;
            box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                       std::max<LONG>(box.bottom, y)};
        }
    return left.right >= 0 && right.right >= 0 && right.left > left.right;
}

// A drag as the mouse makes it, posted to the view: press, two moves with
// the button down, release.
void PostDrag(HWND view, POINT from, POINT to)
{
    const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    ::PostMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    ::PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    ::PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    ::PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// Where the editor window is put, so that the main window's return there
// shows.
constexpr RECT kEditorRect{70, 50, 70 + 860, 50 + 640};

class ProgramPupilite : public CProgramPluginRun
{
protected:
    ProgramPupilite()
        : CProgramPluginRun(CString(PIXAVON_PLUGIN_Pupilite), L"Pupilite.dll", L"face.png", FacePng())
    {}

    // The editor run on the face: its window moved to kEditorRect, the left
    // pupil marked, Remove Red Eye, OK & Save; answers once the editor is
    // gone and the main window shows again.
    static void EditLeftPupil(HWND window, DWORD processId)
    {
        ::PostMessageW(window, WM_COMMAND, kRedEyeEditorCommand, 0);
        HWND editor = nullptr;
        ASSERT_TRUE(WaitForProgram(
            [&] {
                editor = LargestOtherWindowOf(processId, window);
                return editor != nullptr && !::IsWindowVisible(window);
            },
            30000))
            << "the editor did not take the main window's place";
        ASSERT_TRUE(MoveOtherWindow(editor, kEditorRect));
        ::SetForegroundWindow(editor);
        HWND view = nullptr;
        ScreenPixels shot;
        RECT left{};
        RECT right{};
        ASSERT_TRUE(WaitForProgram(
            [&] {
                // The view is laid out once the window has its size.
                view = ::GetDlgItem(editor, kPupiliteViewId);
                return view != nullptr && ReadClientFromScreen(view, shot) &&
                       shot.height > 2 * kFaceHeight / 3 && FindRedPupilsOnScreen(shot, left, right);
            },
            30000))
            << "the editor does not show two red pupils";
        // The screen's scale from the pupil's size, so the marked rectangle
        // holds kMarkMargin picture pixels around the pupil.
        const double scale = (left.right - left.left + 1) / (2.0 * kMarkedPupil.radius + 1);
        wchar_t viewClass[64] = {};
        ::GetClassNameW(view, viewClass, 64);
        ASSERT_GE(scale, 0.9) << "the picture is shown smaller than its size: view "
                              << CString(viewClass).GetText() << " " << shot.width << " x " << shot.height
                              << ", pupils at " << left.left << "," << left.top << "-" << left.right << ","
                              << left.bottom << " and " << right.left << "," << right.top << "-"
                              << right.right << "," << right.bottom;
        const int margin = static_cast<int>(kMarkMargin * scale + 0.5);
        PostDrag(view, POINT{left.left - margin, left.top - margin},
                 POINT{left.right + 1 + margin, left.bottom + 1 + margin});
        ::PostMessageW(editor, WM_COMMAND, kRemoveRedEyeCommand, 0);
        // The corrected pupil is drawn without its red; the other keeps it.
        const POINT leftCentre{(left.left + left.right) / 2, (left.top + left.bottom) / 2};
        const POINT rightCentre{(right.left + right.right) / 2, (right.top + right.bottom) / 2};
        ASSERT_TRUE(WaitForProgram(
            [&] {
                return ReadClientFromScreen(view, shot) && shot.width > rightCentre.x &&
                       !IsPupilRedOnScreen(shot.At(leftCentre.x, leftCentre.y)) &&
                       IsPupilRedOnScreen(shot.At(rightCentre.x, rightCentre.y));
            },
            30000))
            << "Remove Red Eye did not show on the marked pupil";
        ::PostMessageW(editor, WM_COMMAND, kOkAndSaveCommand, 0);
        ASSERT_TRUE(WaitForProgram([&] { return !::IsWindow(editor) && ::IsWindowVisible(window); }, 30000))
            << "the editor did not hand the main window back";
    }

    // The saved face: the marked pupil's red pulled toward its green and
    // blue (all the way at its centre), every other pixel as it was.
    void ExpectSavedFace()
    {
        CImagePNG saved;
        ASSERT_TRUE(WaitForProgram(
            [&] {
                const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(m_picture);
                return bytes != m_original && DecodePictureBytes(bytes, saved);
            },
            30000))
            << "the face was not saved";
        ASSERT_EQ(saved.GetWidth(), kFaceWidth);
        ASSERT_EQ(saved.GetHeight(), kFaceHeight);
        const int target = std::min((kPupilRed >> 8) & 0xFF, kPupilRed & 0xFF);
        int changedOutside = 0;
        for (int y = 0; y < kFaceHeight; ++y) {
            for (int x = 0; x < kFaceWidth; ++x) {
                const uint32_t before = FaceColorAt(x, y);
                const uint32_t after = TopDownColor(saved, x, y);
                // Green and blue never change.
                ASSERT_EQ(after & 0xFFFF, before & 0xFFFF) << "at " << x << ", " << y;
                if (kMarkedPupil.Contains(x, y)) {
                    const int red = static_cast<int>(after >> 16);
                    EXPECT_LT(red, static_cast<int>(kPupilRed >> 16)) << "pupil pixel " << x << ", " << y;
                    EXPECT_GE(red, target) << "pupil pixel " << x << ", " << y;
                    continue;
                }
                const bool nearMarked =
                    std::abs(x - kMarkedPupil.cx) <= kMarkedPupil.radius + kUntouchedMargin &&
                    std::abs(y - kMarkedPupil.cy) <= kMarkedPupil.radius + kUntouchedMargin;
                if (!nearMarked && after != before)
                    ++changedOutside;
            }
        }
        EXPECT_EQ(changedOutside, 0) << "pixels changed away from the marked pupil";
        const int centreRed = static_cast<int>(TopDownColor(saved, kMarkedPupil.cx, kMarkedPupil.cy) >> 16);
        EXPECT_LE(centreRed, target + 8) << "the pupil's centre keeps its red";
        for (int y = kOtherPupil.cy - kOtherPupil.radius; y <= kOtherPupil.cy + kOtherPupil.radius; ++y)
            for (int x = kOtherPupil.cx - kOtherPupil.radius; x <= kOtherPupil.cx + kOtherPupil.radius; ++x)
                ASSERT_EQ(TopDownColor(saved, x, y), FaceColorAt(x, y))
                    << "other pupil at " << x << ", " << y;
    }
};

} // namespace program_pupilite

using program_pupilite::ProgramPupilite;

TEST_F(ProgramPupilite, OnePupilMarkedAndSavedLosesItsRedAloneAndTheMainWindowReturnsWhereTheEditorWas)
{
    RunOnPicture(false, [&](HWND window, DWORD processId) {
        EditLeftPupil(window, processId);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(program_probe::WaitForProgram(
            [&] { return program_probe::SameScreenRect(window, program_pupilite::kEditorRect); }, 10000))
            << "the main window is not where the editor was";
        ExpectSavedFace();
    });
}

TEST_F(ProgramPupilite, FromFullScreenTheMainWindowStaysInFullScreenAndTakesTheEditorsPlaceWhenItLeaves)
{
    RunOnPicture(true, [&](HWND window, DWORD processId) {
        EditLeftPupil(window, processId);
        if (HasFatalFailure())
            return;
        ExpectSavedFace();
        EXPECT_EQ(program_probe::AskBrowse(window, CMainFrame::kProbeScreenMode), 2);
        EXPECT_TRUE(program_probe::WaitForProgram(
            [&] { return program_probe::SameScreenRect(window, program_probe::PrimaryScreenRect()); }, 10000))
            << "the main window left full screen";
        // Leaving full screen shows the placement the editor handed back.
        ASSERT_TRUE(program_probe::SwitchFullScreen(window, false));
        EXPECT_TRUE(program_probe::WaitForProgram(
            [&] { return program_probe::SameScreenRect(window, program_pupilite::kEditorRect); }, 10000))
            << "the main window is not where the editor was";
    });
}
