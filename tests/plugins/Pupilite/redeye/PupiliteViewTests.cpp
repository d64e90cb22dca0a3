// The red-eye view's work that needs no window: the arrow and edge commands
// on the eye rectangle, Remove Red Eye and Undo All on the document, the
// command states and the drawing flags.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "plugins/Pupilite/PupiliteResources.h"
#include "plugins/Pupilite/redeye/PupiliteDocument.h"
#include "plugins/Pupilite/redeye/PupiliteView.h"
#include "plugins/Pupilite/redeye/RedEyeCorrection.h"
#include "window/core/CmdUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pupilite_view_tests {

using pupilite::CPupiliteDocument;
using pupilite::CPupiliteView;

// Red eyes on a grey face: every pixel's red well above its green and blue,
// each pixel different so that a moved or skipped pixel shows.
bool MakeRedPicture(CImage& image, int width, int height)
{
    if (!image.Create(width, height, 24))
        return false;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
            image.SetPixelColor(
                x, row, 0xFF000000u | (200u + (x + row) % 50) << 16 | (40u + x % 30) << 8 | 60u, false);
    return true;
}

std::vector<uint32_t> Pixels(const CImage& image)
{
    std::vector<uint32_t> pixels;
    for (int row = 0; row < image.GetHeight(); ++row)
        for (int x = 0; x < image.GetWidth(); ++x)
            pixels.push_back(image.GetPixelColor(x, row, false));
    return pixels;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The state a command-update record comes back with.
struct SViewCommandState
{
    bool answered;
    bool enabled;
    bool checked;
};

class CStateRecord : public CCmdUI
{
public:
    void Enable(bool enable) override { enabled = enable; }
    void SetCheck(int state) override { checked = state != 0; }
    bool enabled = false;
    bool checked = false;
};

SViewCommandState StateOf(CPupiliteView& view, UINT id)
{
    CStateRecord record;
    record.m_id = id;
    const bool answered = view.UpdateCommand(&record);
    return {answered, record.enabled, record.checked};
}

class PupiliteViewPlain : public testing::Test
{
protected:
    void SetUp() override
    {
        CImage picture;
        ASSERT_TRUE(MakeRedPicture(picture, 100, 50));
        ASSERT_EQ(m_document.OpenWithImage(L"C:\\pictures\\face.png", picture), 1);
        m_original = Pixels(*m_document.GetWorkingImage());
        EXPECT_EQ(m_view.SetDocument(&m_document), 1);
    }
    RECT EyeRect() const
    {
        RECT rect{};
        m_view.GetHandler().GetRect(rect);
        return rect;
    }

    CPupiliteDocument m_document;
    CPupiliteView m_view;
    std::vector<uint32_t> m_original;
};

struct SKeyCase
{
    const char* name;
    UINT command;
    RECT before;
    RECT after;
};

// Moves keep the size and stop at the border; edge moves change one edge and
// stop on the image.
const SKeyCase kKeyCases[] = {
    {"left moves left", ID_PUPILITE_MOVE_LEFT, {10, 10, 30, 20}, {9, 10, 29, 20}},
    {"right moves right", ID_PUPILITE_MOVE_RIGHT, {10, 10, 30, 20}, {11, 10, 31, 20}},
    {"up moves up", ID_PUPILITE_MOVE_UP, {10, 10, 30, 20}, {10, 9, 30, 19}},
    {"down moves down", ID_PUPILITE_MOVE_DOWN, {10, 10, 30, 20}, {10, 11, 30, 21}},
    {"left at the left border stays", ID_PUPILITE_MOVE_LEFT, {0, 10, 20, 20}, {0, 10, 20, 20}},
    {"right at the right border stays", ID_PUPILITE_MOVE_RIGHT, {80, 10, 100, 20}, {80, 10, 100, 20}},
    {"up at the top stays", ID_PUPILITE_MOVE_UP, {10, 0, 30, 20}, {10, 0, 30, 20}},
    {"down at the bottom stays", ID_PUPILITE_MOVE_DOWN, {10, 30, 30, 50}, {10, 30, 30, 50}},
    {"shift+left widens to the left", ID_PUPILITE_LEFT_EDGE_LEFT, {10, 10, 30, 20}, {9, 10, 30, 20}},
    {"shift+right narrows from the left", ID_PUPILITE_LEFT_EDGE_RIGHT, {10, 10, 30, 20}, {11, 10, 30, 20}},
    {"shift+up heightens upwards", ID_PUPILITE_TOP_EDGE_UP, {10, 10, 30, 20}, {10, 9, 30, 20}},
    {"shift+down lowers the top", ID_PUPILITE_TOP_EDGE_DOWN, {10, 10, 30, 20}, {10, 11, 30, 20}},
    {"ctrl+left narrows on the right", ID_PUPILITE_RIGHT_EDGE_LEFT, {10, 10, 30, 20}, {10, 10, 29, 20}},
    {"ctrl+right widens to the right", ID_PUPILITE_RIGHT_EDGE_RIGHT, {10, 10, 30, 20}, {10, 10, 31, 20}},
    {"ctrl+up raises the bottom", ID_PUPILITE_BOTTOM_EDGE_UP, {10, 10, 30, 20}, {10, 10, 30, 19}},
    {"ctrl+down lowers the bottom", ID_PUPILITE_BOTTOM_EDGE_DOWN, {10, 10, 30, 20}, {10, 10, 30, 21}},
    {"shift+left at the border stays", ID_PUPILITE_LEFT_EDGE_LEFT, {0, 10, 30, 20}, {0, 10, 30, 20}},
    {"ctrl+right at the border stays", ID_PUPILITE_RIGHT_EDGE_RIGHT, {10, 10, 100, 20}, {10, 10, 100, 20}},
    {"ctrl+down at the bottom stays", ID_PUPILITE_BOTTOM_EDGE_DOWN, {10, 10, 30, 50}, {10, 10, 30, 50}},
};

TEST_F(PupiliteViewPlain, ArrowAndEdgeCommandsMoveTheRectangleInsideTheImage)
{
    for (const SKeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        m_view.GetHandler().SetRectFrom(c.before);
        EXPECT_TRUE(m_view.MoveByKey(c.command));
        EXPECT_TRUE(SameRect(EyeRect(), c.after));
        // The same through the command the frame forwards.
        m_view.GetHandler().SetRectFrom(c.before);
        EXPECT_EQ(m_view.OnCommand(c.command, 0), 0);
        EXPECT_TRUE(SameRect(EyeRect(), c.after));
    }
}

TEST_F(PupiliteViewPlain, OtherCommandsAreNotTheViews)
{
    for (const UINT id : {UINT{ID_PUPILITE_OK}, UINT{ID_PUPILITE_EXIT}, UINT{ID_PUPILITE_HELP}, 12345u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(m_view.MoveByKey(id));
        EXPECT_NE(m_view.OnCommand(id, 0), 0);
        EXPECT_FALSE(StateOf(m_view, id).answered);
    }
}

TEST_F(PupiliteViewPlain, RemoveRedEyePullsRedDownAndMarksTheDocument)
{
    const RECT eye{40, 15, 60, 35};
    m_view.GetHandler().SetRectFrom(eye);
    ASSERT_TRUE(StateOf(m_view, ID_PUPILITE_REMOVE_RED_EYE).enabled);
    EXPECT_FALSE(StateOf(m_view, ID_PUPILITE_UNDO_ALL).enabled);
    EXPECT_EQ(m_view.RemoveRedEye(), 1);
    EXPECT_EQ(m_document.IsModified(), 1);
    EXPECT_TRUE(SameRect(EyeRect(), eye));

    // The centre of the eye (top-down 50, 25) lost its red; a far pixel kept it.
    const CImage& working = *m_document.GetWorkingImage();
    const int height = working.GetHeight();
    const uint32_t centre = working.GetPixelColor(50, height - 1 - 25, false);
    const uint32_t before = m_original[static_cast<size_t>(height - 1 - 25) * 100 + 50];
    EXPECT_LT((centre >> 16) & 0xFF, (before >> 16) & 0xFF);
    EXPECT_EQ(working.GetPixelColor(5, 5, false), m_original[5 * 100 + 5]);
    // And the image equals what the correction itself makes of the original.
    CImage expected;
    ASSERT_TRUE(expected.Copy(*m_document.GetOpenedImage(), true, true));
    ASSERT_TRUE(pupilite::RemoveRedEye(&expected, eye));
    EXPECT_EQ(Pixels(working), Pixels(expected));
    EXPECT_TRUE(StateOf(m_view, ID_PUPILITE_UNDO_ALL).enabled);
}

TEST_F(PupiliteViewPlain, RemoveRedEyeWithoutARectangleChangesNothing)
{
    const RECT empties[] = {{0, 0, 0, 0}, {10, 10, 10, 30}, {10, 10, 30, 10}};
    for (const RECT& eye : empties) {
        m_view.GetHandler().SetRectFrom(eye);
        EXPECT_FALSE(StateOf(m_view, ID_PUPILITE_REMOVE_RED_EYE).enabled);
        EXPECT_EQ(m_view.RemoveRedEye(), 0);
        // The accelerator sends it whatever the state says.
        EXPECT_EQ(m_view.OnCommand(ID_PUPILITE_REMOVE_RED_EYE, 0), 0);
    }
    EXPECT_EQ(m_document.IsModified(), 0);
    EXPECT_EQ(Pixels(*m_document.GetWorkingImage()), m_original);
}

TEST_F(PupiliteViewPlain, UndoAllRestoresThePixelsAndClearsTheFlagAndTheRectangle)
{
    m_view.GetHandler().SetRectFrom(RECT{40, 15, 60, 35});
    ASSERT_EQ(m_view.RemoveRedEye(), 1);
    m_view.GetHandler().SetRectFrom(RECT{10, 10, 30, 30});
    ASSERT_EQ(m_view.RemoveRedEye(), 1);
    ASSERT_NE(Pixels(*m_document.GetWorkingImage()), m_original);

    EXPECT_EQ(m_view.OnCommand(ID_PUPILITE_UNDO_ALL, 0), 0);
    EXPECT_EQ(Pixels(*m_document.GetWorkingImage()), m_original);
    EXPECT_EQ(m_document.IsModified(), 0);
    EXPECT_TRUE(SameRect(EyeRect(), RECT{0, 0, 0, 0}));
    EXPECT_FALSE(StateOf(m_view, ID_PUPILITE_UNDO_ALL).enabled);
    // Unmodified: nothing to undo, even when asked by its key.
    EXPECT_EQ(m_view.UndoAll(), 0);
}

TEST(PupiliteViewNoDocument, CommandsWaitForADocument)
{
    CPupiliteView view;
    const UINT documentCommands[] = {ID_PUPILITE_ZOOM_OUT,    ID_PUPILITE_ZOOM_IN,
                                     ID_PUPILITE_FIT_PICTURE, ID_PUPILITE_ACTUAL_SIZE,
                                     ID_PUPILITE_UNDO_ALL,    ID_PUPILITE_REMOVE_RED_EYE};
    for (const UINT id : documentCommands) {
        SCOPED_TRACE(id);
        const SViewCommandState state = StateOf(view, id);
        EXPECT_TRUE(state.answered);
        EXPECT_FALSE(state.enabled);
    }
    EXPECT_EQ(view.RemoveRedEye(), 0);
    EXPECT_EQ(view.UndoAll(), 0);
    EXPECT_EQ(view.GetImage(), nullptr);
    // The label switch is always there, checked while the labels show.
    SViewCommandState labels = StateOf(view, ID_PUPILITE_SHOW_POSITION);
    EXPECT_TRUE(labels.enabled);
    EXPECT_TRUE(labels.checked);
    EXPECT_EQ(view.OnCommand(ID_PUPILITE_SHOW_POSITION, 0), 0);
    labels = StateOf(view, ID_PUPILITE_SHOW_POSITION);
    EXPECT_TRUE(labels.enabled);
    EXPECT_FALSE(labels.checked);
    EXPECT_EQ(view.GetShowLabels(), 0);
}

TEST(PupiliteViewNoDocument, StartsWithAnEmptyRectangleWithHandles)
{
    CPupiliteView view;
    RECT rect{1, 1, 1, 1};
    view.GetHandler().GetRect(rect);
    EXPECT_TRUE(SameRect(rect, RECT{0, 0, 0, 0}));
    EXPECT_NE(view.GetHandler().GetStyle(), 0);
    EXPECT_EQ(view.GetMouseState(), CPupiliteView::kMouseIdle);
}

TEST(PupiliteViewNoDocument, DrawFlagsFollowTheCheckerboardAndColourManagement)
{
    CPupiliteView view;
    EXPECT_EQ(view.GetImageDrawFlags(), 0u);
    view.SetColorManagement(1);
    EXPECT_EQ(view.GetColorManagement(), 1);
    EXPECT_EQ(view.GetImageDrawFlags(), static_cast<uint32_t>(CImage::kDrawColorManaged));
    view.SetColorManagement(0);
    EXPECT_EQ(view.GetImageDrawFlags(), 0u);
}

TEST(PupiliteViewNoDocument, HitCursorsSizeAtCornersAndEdges)
{
    CPupiliteView view;
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    struct SCursorCase
    {
        int hit;
        const wchar_t* cursor;
    };
    const SCursorCase cases[] = {
        {pupilite::CRedEyeHandler::kTopLeft, IDC_SIZENWSE},
        {pupilite::CRedEyeHandler::kBottomRight, IDC_SIZENWSE},
        {pupilite::CRedEyeHandler::kTopRight, IDC_SIZENESW},
        {pupilite::CRedEyeHandler::kBottomLeft, IDC_SIZENESW},
        {pupilite::CRedEyeHandler::kTop, IDC_SIZENS},
        {pupilite::CRedEyeHandler::kBottom, IDC_SIZENS},
        {pupilite::CRedEyeHandler::kLeft, IDC_SIZEWE},
        {pupilite::CRedEyeHandler::kRight, IDC_SIZEWE},
        {pupilite::CRedEyeHandler::kInside, IDC_ARROW},
        {pupilite::CRedEyeHandler::kOutside, IDC_ARROW},
        {42, IDC_ARROW},
    };
    for (const SCursorCase& c : cases) {
        SCOPED_TRACE(c.hit);
        EXPECT_EQ(view.GetHitCursor(c.hit), LoadCursorW(nullptr, c.cursor));
    }
    EXPECT_NE(arrow, nullptr);
}

} // namespace pupilite_view_tests
