#include "base/core/Platform.h"

#include "image/codecs/ImagePNG.h"
#include "mainwindow/frame/FrameCommandIds.h"
#include "mainwindow/frame/MainFrame.h"
#include "program/program/ProgramPluginRun.h"
#include "program/program/ProgramProbe.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <functional>
#include <vector>

// Pixavon.exe started on a folder holding one plain picture (a PNG made
// here) with the Paint library beside it, as the build writes it: the
// picture activated, the paint editor run through its editor command, a
// brush stroke and a rectangle drawn with the mouse, OK & Save. The saved
// file has the stroke and the rectangle and nothing else changed; the
// editor run again on it shows the same picture. Every wait is bounded.
namespace program_paint {

using namespace program_probe;
using test::CTempFolder;

// The indexed editor commands start at 47251; the paint editor's index is 2.
constexpr UINT kPaintEditorCommand = frame_command::kFirstEditorByIndex + 2;
// The paint frame's commands (plugins/Paint/PaintFrameResources.h and the
// tool manager's tool commands, 41001 + the tool's row).
constexpr UINT kOkAndSaveCommand = 40016;
constexpr UINT kBrushToolCommand = 41001 + 8;
constexpr UINT kRectangleToolCommand = 41001 + 16;

constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
constexpr uint32_t kPictureColor = 0x3C5A8C;

// The stroke runs along one line, the rectangle's corners are dragged
// between two points; in picture pixels.
constexpr int kStrokeY = 24;
constexpr int kStrokeLeft = 20;
constexpr int kStrokeRight = 140;
constexpr RECT kRectangle{30, 60, 130, 100};
// Pixels this far from the stroke's line and the rectangle's box stay as
// they were (the tools' default widths are far below it).
constexpr int kUntouchedMargin = 10;

std::vector<uint8_t> PlainPng()
{
    CImagePNG picture;
    if (!picture.Create(kPictureWidth, kPictureHeight, 24))
        return {};
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            picture.SetPixelColor(x, y, kPictureColor, false);
    CMemoryStream stream;
    if (picture.Encode(&stream) != 0)
        return {};
    const auto* first = static_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(first, first + stream.GetSize());
}

bool NearColor(uint32_t a, uint32_t b, int tolerance)
{
    return std::abs(ScreenPixels::Red(a) - ScreenPixels::Red(b)) <= tolerance &&
           std::abs(ScreenPixels::Green(a) - ScreenPixels::Green(b)) <= tolerance &&
           std::abs(ScreenPixels::Blue(a) - ScreenPixels::Blue(b)) <= tolerance;
}

// Whether (x, y) is near enough to the stroke or the rectangle to be
// changed by them.
bool NearTheDrawing(int x, int y)
{
    const bool nearStroke = std::abs(y - kStrokeY) <= kUntouchedMargin &&
                            x >= kStrokeLeft - kUntouchedMargin && x <= kStrokeRight + kUntouchedMargin;
    const bool nearRectangle =
        x >= kRectangle.left - kUntouchedMargin && x <= kRectangle.right + kUntouchedMargin &&
        y >= kRectangle.top - kUntouchedMargin && y <= kRectangle.bottom + kUntouchedMargin;
    return nearStroke || nearRectangle;
}

// The box of the screen's pixels of about the picture's colour (right
// below 0 when there are none); count, when given, gets their number.
RECT PictureColourBox(const ScreenPixels& shot, int* count)
{
    RECT box{shot.width, shot.height, -1, -1};
    int found = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (NearColor(shot.At(x, y), kPictureColor, 6)) {
                ++found;
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
    if (count != nullptr)
        *count = found;
    return box;
}

// Where the picture shows in the view: the box of its colour on the screen
// (an unchanged picture fills it) and the scale it is shown at.
struct ShownPicture
{
    HWND view = nullptr;
    RECT box{};
    double scale = 0;

    POINT At(int x, int y) const
    {
        return POINT{box.left + static_cast<LONG>(x * scale + scale / 2),
                     box.top + static_cast<LONG>(y * scale + scale / 2)};
    }
};

// The paint frame's view (its largest child) showing the picture; false
// while the view shows no area of the picture's colour of about its shape.
// The layer window's thumbnail has that colour too: only the view is read.
bool FindShownPicture(HWND editor, ShownPicture& shown)
{
    HWND view = LargestChildOf(editor);
    ScreenPixels shot;
    if (view == nullptr || !ReadClientFromScreen(view, shot))
        return false;
    const RECT box = PictureColourBox(shot, nullptr);
    if (box.right < 0)
        return false;
    const double scale = (box.right - box.left) / static_cast<double>(kPictureWidth);
    if (scale < 0.9 || std::abs((box.bottom - box.top) - kPictureHeight * scale) > scale + 1)
        return false;
    shown.view = view;
    shown.box = box;
    shown.scale = scale;
    return true;
}

// What the editor shows, for a failure's message.
std::string DescribeEditor(HWND editor)
{
    HWND view = LargestChildOf(editor);
    ScreenPixels shot;
    if (view == nullptr || !ReadClientFromScreen(view, shot))
        return "no view";
    int count = 0;
    const RECT box = PictureColourBox(shot, &count);
    char text[256];
    snprintf(text, sizeof(text), "client %d x %d, %d pixels of the colour in %ld,%ld-%ld,%ld, centre %06X",
             shot.width, shot.height, count, box.left, box.top, box.right, box.bottom,
             shot.At(shot.width / 2, shot.height / 2));
    return text;
}

// A drag as the mouse makes it, posted to the view: press, moves in small
// steps with the button down, release.
void PostDrag(HWND view, POINT from, POINT to)
{
    constexpr int kSteps = 12;
    ::PostMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int step = 1; step <= kSteps; ++step) {
        const int x = from.x + (to.x - from.x) * step / kSteps;
        const int y = from.y + (to.y - from.y) * step / kSteps;
        ::PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    ::PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

class ProgramPaint : public CProgramPluginRun
{
protected:
    ProgramPaint() : CProgramPluginRun(CString(PIXAVON_PLUGIN_Paint), L"Paint.dll", L"plain.png", PlainPng())
    {}

    // The paint editor run on the activated picture; answers its window
    // once it has taken the main window's place and shows the picture.
    static HWND OpenEditor(HWND window, DWORD processId, ShownPicture& shown)
    {
        ::PostMessageW(window, WM_COMMAND, kPaintEditorCommand, 0);
        HWND editor = nullptr;
        const bool opened = WaitForProgram(
            [&] {
                editor = LargestOtherWindowOf(processId, window);
                return editor != nullptr && !::IsWindowVisible(window);
            },
            30000);
        EXPECT_TRUE(opened) << "the paint editor did not take the main window's place";
        if (!opened)
            return nullptr;
        ::SetForegroundWindow(editor);
        const bool found = WaitForProgram([&] { return FindShownPicture(editor, shown); }, 30000);
        EXPECT_TRUE(found) << "the paint editor does not show the picture: " << DescribeEditor(editor);
        return found ? editor : nullptr;
    }

    // A brush stroke and a rectangle, then OK & Save; answers once the
    // editor is gone and the main window shows again.
    static void DrawAndSave(HWND window, DWORD processId)
    {
        ShownPicture shown;
        HWND editor = OpenEditor(window, processId, shown);
        ASSERT_NE(editor, nullptr);
        ::PostMessageW(editor, WM_COMMAND, kBrushToolCommand, 0);
        PostDrag(shown.view, shown.At(kStrokeLeft, kStrokeY), shown.At(kStrokeRight, kStrokeY));
        ::PostMessageW(editor, WM_COMMAND, kRectangleToolCommand, 0);
        PostDrag(shown.view, shown.At(kRectangle.left, kRectangle.top),
                 shown.At(kRectangle.right, kRectangle.bottom));
        // The stroke shows before the image is handed back.
        ScreenPixels shot;
        const POINT strokeMiddle = shown.At((kStrokeLeft + kStrokeRight) / 2, kStrokeY);
        ASSERT_TRUE(WaitForProgram(
            [&] {
                return ReadClientFromScreen(shown.view, shot) && shot.width > strokeMiddle.x &&
                       shot.height > strokeMiddle.y &&
                       !NearColor(shot.At(strokeMiddle.x, strokeMiddle.y), kPictureColor, 6);
            },
            30000))
            << "the brush stroke did not show";
        ::PostMessageW(editor, WM_COMMAND, kOkAndSaveCommand, 0);
        ASSERT_TRUE(WaitForProgram([&] { return !::IsWindow(editor) && ::IsWindowVisible(window); }, 30000))
            << "the editor did not hand the main window back";
    }

    // The saved picture: changed along the stroke and the rectangle's top
    // edge, unchanged away from both.
    void ExpectSavedPicture(CImagePNG& saved)
    {
        ASSERT_TRUE(WaitForProgram(
            [&] {
                const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(m_picture);
                return bytes != m_original && DecodePictureBytes(bytes, saved);
            },
            30000))
            << "the picture was not saved";
        ASSERT_EQ(saved.GetWidth(), kPictureWidth);
        ASSERT_EQ(saved.GetHeight(), kPictureHeight);
        int changedOutside = 0;
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x)
                if (!NearTheDrawing(x, y) && TopDownColor(saved, x, y) != kPictureColor)
                    ++changedOutside;
        EXPECT_EQ(changedOutside, 0) << "pixels changed away from the stroke and the rectangle";
        // Along the stroke's line and across the rectangle's top edge, some
        // pixel near each probed column was painted.
        for (const int x : {40, 80, 120}) {
            bool stroke = false;
            bool edge = false;
            for (int d = -3; d <= 3; ++d) {
                stroke = stroke || TopDownColor(saved, x, kStrokeY + d) != kPictureColor;
                edge = edge || TopDownColor(saved, x, kRectangle.top + d) != kPictureColor;
            }
            EXPECT_TRUE(stroke) << "no stroke at x " << x;
            EXPECT_TRUE(edge) << "no rectangle edge at x " << x;
        }
    }
};

} // namespace program_paint

using program_paint::ProgramPaint;

TEST_F(ProgramPaint, AStrokeAndARectangleDrawnAndSavedAreInTheFileAloneAndTheEditorShowsThemAgain)
{
    CImagePNG saved;
    RunOnPicture(false, [&](HWND window, DWORD processId) {
        ProgramPaint::DrawAndSave(window, processId);
        if (HasFatalFailure())
            return;
        ExpectSavedPicture(saved);
    });
    if (HasFatalFailure())
        return;
    // The saved picture opened in the editor again shows as the file holds
    // it: the picture's own colour away from the drawing, the drawing's
    // colours on it.
    RunOnPicture(false, [&](HWND window, DWORD processId) {
        ::PostMessageW(window, WM_COMMAND, program_paint::kPaintEditorCommand, 0);
        HWND editor = nullptr;
        ASSERT_TRUE(program_probe::WaitForProgram(
            [&] {
                editor = program_probe::LargestOtherWindowOf(processId, window);
                return editor != nullptr && !::IsWindowVisible(window);
            },
            30000));
        ::SetForegroundWindow(editor);
        // The picture is found by the colour the file keeps away from the
        // drawing: the box of that colour still spans the whole picture.
        program_paint::ShownPicture shown;
        ASSERT_TRUE(program_probe::WaitForProgram([&] { return FindShownPicture(editor, shown); }, 30000))
            << "the paint editor does not show the saved picture";
        program_probe::ScreenPixels shot;
        ASSERT_TRUE(program_probe::ReadClientFromScreen(shown.view, shot));
        int differing = 0;
        for (int y = 0; y < program_paint::kPictureHeight; y += 3)
            for (int x = 0; x < program_paint::kPictureWidth; x += 3) {
                const POINT at = shown.At(x, y);
                if (at.x < 0 || at.y < 0 || at.x >= shot.width || at.y >= shot.height) {
                    ++differing;
                    continue;
                }
                if (!program_paint::NearColor(shot.At(at.x, at.y), program_probe::TopDownColor(saved, x, y),
                                              8))
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << "the editor shows another picture than the saved one";
        ::PostMessageW(editor, WM_CLOSE, 0, 0);
        EXPECT_TRUE(program_probe::WaitForProgram(
            [&] { return !::IsWindow(editor) && ::IsWindowVisible(window); }, 30000))
            << "the editor did not close";
    });
}
