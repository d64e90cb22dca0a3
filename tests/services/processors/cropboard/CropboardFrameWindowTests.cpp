// The crop-board frame on a real desktop: the copy it shows, the rectangle
// dragged with the mouse, and the commands that confirm and close it.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/cropboard/CropboardFrame.h"

#include <gtest/gtest.h>

namespace {

class CFrameEnd : public CCropboardFrameObserver
{
public:
    int destroyed = 0;
    void OnCropboardFrameDestroyed() override { ++destroyed; }
};

class CropboardFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_picture.CreateZeroed(30, 20, 24));
        m_picture.FillRect(0, 0, 30, 20, 0xFF00FF00u);
        m_frame.SetObserver(&m_end);
    }

    void Drag(POINT from, POINT to)
    {
        SendMessageW(m_frame.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        SendMessageW(m_frame.GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        SendMessageW(m_frame.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }

    CImage m_picture;
    CFrameEnd m_end;
    CCropboardFrame m_frame;
};

TEST_F(CropboardFrameTest, ShowsACopyOfThePictureUntilConfirmed)
{
    ASSERT_EQ(m_frame.Create(nullptr, L"frame test", &m_picture), 1);
    EXPECT_EQ(m_frame.IsWindowAlive(), 1);
    EXPECT_EQ(m_frame.GetResult(), CCropboardFrame::kResultNone);
    ASSERT_NE(m_frame.GetImage(), &m_picture);
    EXPECT_EQ(m_frame.GetImage()->GetWidth(), 30);
    // A second window while one is open is refused.
    EXPECT_EQ(m_frame.Create(nullptr, L"frame test", &m_picture), 0);
    SendMessageW(m_frame.GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(m_frame.IsWindowAlive(), 0);
    EXPECT_EQ(m_end.destroyed, 1);
    EXPECT_EQ(m_frame.GetResult(), CCropboardFrame::kResultNone);
}

TEST_F(CropboardFrameTest, RefusesAMissingPicture)
{
    CImage empty;
    EXPECT_EQ(m_frame.Create(nullptr, L"frame test", nullptr), 0);
    EXPECT_EQ(m_frame.Create(nullptr, L"frame test", &empty), 0);
    EXPECT_EQ(m_frame.IsWindowAlive(), 0);
}

TEST_F(CropboardFrameTest, TheDraggedRectangleIsClampedToThePicture)
{
    ASSERT_EQ(m_frame.Create(nullptr, L"frame test", &m_picture), 1);
    Drag(POINT{25, 15}, POINT{500, -40});
    const RECT& selection = m_frame.GetSelection();
    EXPECT_EQ(selection.left, 25);
    EXPECT_EQ(selection.top, 0);
    EXPECT_EQ(selection.right, 30);
    EXPECT_EQ(selection.bottom, 15);
}

TEST_F(CropboardFrameTest, EachConfirmingCommandCropsAndCloses)
{
    struct Case
    {
        int command;
        int result;
    } cases[] = {{CCropboardFrame::kCommandOk, CCropboardFrame::kResultOk},
                 {CCropboardFrame::kCommandOkAndSave, CCropboardFrame::kResultOkAndSave}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CCropboardFrame frame;
        ASSERT_EQ(frame.Create(nullptr, L"frame test", &m_picture), 1);
        SendMessageW(frame.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 3));
        SendMessageW(frame.GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(12, 8));
        SendMessageW(frame.GetHandle(), WM_COMMAND, c.command, 0);
        EXPECT_EQ(frame.IsWindowAlive(), 0);
        EXPECT_EQ(frame.GetResult(), c.result);
        EXPECT_EQ(frame.GetImage()->GetWidth(), 10);
        EXPECT_EQ(frame.GetImage()->GetHeight(), 5);
        EXPECT_EQ(frame.GetImage()->GetPixelColor(0, 0, false) & 0xFFFFFF, 0x00FF00u);
    }
    // The caller's picture is untouched.
    EXPECT_EQ(m_picture.GetWidth(), 30);
}

TEST_F(CropboardFrameTest, AWindowStillOpenGoesWithTheObject)
{
    HWND window = nullptr;
    {
        CCropboardFrame frame;
        ASSERT_EQ(frame.Create(nullptr, L"frame test", &m_picture), 1);
        window = frame.GetHandle();
    }
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
