// The slider box inside a colour box: gradient sliders dragged with posted
// mouse messages, numbers typed into the real edit controls, the arrow keys
// at the limits, Tab between the inputs and the notification chain that
// keeps HSV numbers as typed.
#include "base/core/Platform.h"

#include "ColorTestSupport.h"
#include "image/color/ColorMath.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

using namespace colortest;

namespace {

class SliderBox : public ColorBoxFixture
{
protected:
    CColorSlider& Slider(int row) { return m_box.GetSliderBox().GetSlider(row); }
    CColorInput& Input(int row) { return m_box.GetSliderBox().GetInput(row); }
    RECT Track(int row)
    {
        RECT track{};
        Slider(row).GetTrackRect(track);
        return track;
    }
    // Replaces the input's text as typing does: select all, then characters.
    void Type(int row, const wchar_t* text)
    {
        const HWND edit = Input(row).GetHandle();
        SendMessageW(edit, EM_SETSEL, 0, -1);
        if (*text == 0)
            SendMessageW(edit, WM_CHAR, VK_BACK, 0);
        for (const wchar_t* c = text; *c != 0; ++c)
            SendMessageW(edit, WM_CHAR, *c, 0);
    }
    void Key(int row, WPARAM key) { SendMessageW(Input(row).GetHandle(), WM_KEYDOWN, key, 0); }
};

} // namespace

TEST_F(SliderBox, RowsAreBoundToTheModeChannels)
{
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(row, Slider(row).GetChannel().GetChannel());
        EXPECT_EQ(row, Input(row).GetChannel().GetChannel());
        EXPECT_EQ(100 + row, GetDlgCtrlID(Input(row).GetHandle()));
    }
    // Opaque black foreground: 0 0 0 255.
    EXPECT_EQ(L"0", TextOf(Input(0).GetHandle()));
    EXPECT_EQ(L"255", TextOf(Input(3).GetHandle()));
    m_box.SetMode(1);
    EXPECT_EQ(CColorChannel::kHue, Slider(0).GetChannel().GetChannel());
    EXPECT_EQ(CColorChannel::kValue, Input(2).GetChannel().GetChannel());
    EXPECT_EQ(CColorChannel::kAlpha, Input(3).GetChannel().GetChannel());
}

TEST_F(SliderBox, TypedNumbersAreClampedAndTheTextRewritten)
{
    Type(0, L"300");
    EXPECT_EQ(255, Input(0).GetChannel().GetPosition());
    EXPECT_EQ(L"255", TextOf(Input(0).GetHandle()));
    EXPECT_EQ(0xFFFF0000u, m_box.GetForeColor());
    EXPECT_EQ(255, Slider(0).GetChannel().GetPosition());

    m_box.SetMode(1);
    Type(0, L"400");
    EXPECT_EQ(360, Input(0).GetChannel().GetPosition());
    EXPECT_EQ(L"360", TextOf(Input(0).GetHandle()));

    // An empty text is 0 and stays empty.
    Type(2, L"");
    EXPECT_EQ(0, Input(2).GetChannel().GetPosition());
    EXPECT_EQ(L"", TextOf(Input(2).GetHandle()));
    EXPECT_EQ(0xFF000000u, m_box.GetForeColor());
}

TEST_F(SliderBox, ArrowKeysStepAndStopAtTheLimits)
{
    m_observer.log.clear();
    Key(0, VK_DOWN);
    EXPECT_TRUE(m_observer.log.empty());
    Key(0, VK_UP);
    EXPECT_EQ(L"1", TextOf(Input(0).GetHandle()));
    EXPECT_EQ((std::vector<std::string>{"fore FF010000"}), m_observer.log);
    m_observer.log.clear();
    // Alpha is at its maximum already.
    Key(3, VK_UP);
    EXPECT_TRUE(m_observer.log.empty());
    EXPECT_EQ(L"255", TextOf(Input(3).GetHandle()));
    Key(3, VK_DOWN);
    EXPECT_EQ((std::vector<std::string>{"fore FE010000"}), m_observer.log);
}

TEST_F(SliderBox, TabCyclesThroughTheFourInputs)
{
    SetFocus(Input(0).GetHandle());
    const int order[] = {1, 2, 3, 0};
    for (int row = 0; row < 4; ++row) {
        Key(row, VK_TAB);
        EXPECT_EQ(Input(order[row]).GetHandle(), GetFocus()) << "after row " << row;
    }
    // Pre-translation hands Tab to the input itself, ahead of any dialog.
    MSG tab{Input(3).GetHandle(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(Input(3).PreTranslateMessage(&tab));
    EXPECT_EQ(Input(0).GetHandle(), GetFocus());
}

TEST_F(SliderBox, DraggingPastTheEndsGivesTheLimitsAndTheLabelStartsNothing)
{
    const HWND slider = Slider(0).GetHandle();
    const RECT track = Track(0);
    const int y = (track.top + track.bottom) / 2;
    SendMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, At(track.left + 5, y));
    EXPECT_TRUE(Slider(0).IsDragging());
    EXPECT_EQ(slider, GetCapture());
    SendMessageW(slider, WM_MOUSEMOVE, MK_LBUTTON, At(track.right + 40, y));
    EXPECT_EQ(255, Slider(0).GetChannel().GetPosition());
    EXPECT_EQ(L"255", TextOf(Input(0).GetHandle()));
    // Far left, as a signed coordinate.
    SendMessageW(slider, WM_MOUSEMOVE, MK_LBUTTON, At(-30, y));
    EXPECT_EQ(0, Slider(0).GetChannel().GetPosition());
    SendMessageW(slider, WM_LBUTTONUP, 0, At(track.right + 1, y));
    EXPECT_EQ(255, Slider(0).GetChannel().GetPosition());
    EXPECT_FALSE(Slider(0).IsDragging());
    EXPECT_NE(slider, GetCapture());

    RECT label{};
    Slider(1).GetLabelRect(label);
    SendMessageW(Slider(1).GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At(label.left + 1, y));
    EXPECT_FALSE(Slider(1).IsDragging());
    SendMessageW(Slider(1).GetHandle(), WM_MOUSEMOVE, MK_LBUTTON, At(track.right, y));
    EXPECT_EQ(0, Slider(1).GetChannel().GetPosition());
}

TEST_F(SliderBox, AlphaDragReachesTheObserversOncePerPositionChange)
{
    const HWND slider = Slider(3).GetHandle();
    const RECT track = Track(3);
    const int y = (track.top + track.bottom) / 2;
    const int width = track.right - track.left;
    // The x whose truncated position is 128.
    int x = track.left;
    while (static_cast<int>(static_cast<double>(x - track.left) * 255 / width) < 128)
        ++x;
    m_observer.log.clear();
    SendMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    SendMessageW(slider, WM_MOUSEMOVE, MK_LBUTTON, At(x, y));
    SendMessageW(slider, WM_LBUTTONUP, 0, At(x, y));
    EXPECT_EQ((std::vector<std::string>{"fore 80000000"}), m_observer.log);
    EXPECT_EQ(L"128", TextOf(Input(3).GetHandle()));
}

TEST_F(SliderBox, HsvNumbersStayAsTypedWhileTheHueIsDragged)
{
    m_box.SetMode(1);
    Type(0, L"200");
    Type(1, L"37");
    Type(2, L"61");
    const RECT track = Track(0);
    const int y = (track.top + track.bottom) / 2;
    m_observer.log.clear();
    const HWND slider = Slider(0).GetHandle();
    SendMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, At(track.left + (track.right - track.left) / 3, y));
    SendMessageW(slider, WM_LBUTTONUP, 0, At(track.left + (track.right - track.left) / 3, y));
    const int hue = Slider(0).GetChannel().GetPosition();
    EXPECT_NE(200, hue);
    // Through BGRA these would come back as other numbers.
    EXPECT_EQ(L"37", TextOf(Input(1).GetHandle()));
    EXPECT_EQ(L"61", TextOf(Input(2).GetHandle()));
    EXPECT_EQ(37, Slider(1).GetChannel().GetPosition());
    int red = 0, green = 0, blue = 0;
    HSVToRGB(hue, 37, 61, &red, &green, &blue);
    const uint32_t expected = 0xFF000000u | (red << 16) | (green << 8) | blue;
    EXPECT_EQ((std::vector<std::string>{"fore " + Hex(expected)}), m_observer.log);
    EXPECT_EQ(expected, m_box.GetForeColor());
}

TEST_F(SliderBox, SliderPaintsItsGradientAndMarker)
{
    m_box.SetForeColor(0xFF000000u);
    CColorSlider& slider = Slider(0);
    RECT client{};
    GetClientRect(slider.GetHandle(), &client);
    const RECT track = Track(0);
    test::Canvas canvas(client.right, client.bottom, 32, 0xFFFFFF);
    ASSERT_TRUE(canvas.IsValid());
    slider.Paint(canvas.Dc());
    const auto pixel = [&](int x, int y) { return canvas.At(x, y); };
    const int width = track.right - track.left;
    const int y = track.top + 1;
    // Red rising from the left over black.
    for (int x : {0, width / 2, width - 1})
        EXPECT_EQ(static_cast<uint32_t>(x * 255 / width) << 16, pixel(track.left + x, y)) << x;
    // The marker's apex at position 0 sits on the track's bottom line.
    EXPECT_EQ(0u, pixel(track.left, track.bottom + 2));
}
