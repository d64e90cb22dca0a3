// The colour box and its swatches, squares and mode buttons in real windows:
// presses and double-clicks sent as mouse messages, the colour dialog behind
// its stand-in (and once the system's own), the layout top to bottom, and
// the swatches and the swap icon checked pixel by pixel.
#include "base/core/Platform.h"

#include "ColorTestSupport.h"
#include "support/DialogAutoCloser.h"
#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace colortest;

namespace {

// A COLORREF as the canvas reads it (blue in the low byte).
uint32_t SwapRedBlueRef(COLORREF color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

class ColorBox : public ColorBoxFixture
{
protected:
    void PressGround(int part)
    {
        const POINT point = GroundPart(part);
        Click(m_box.GetGroundBox().GetHandle(), point);
    }
    void DoubleClickGround(int part)
    {
        const POINT point = GroundPart(part);
        const HWND ground = m_box.GetGroundBox().GetHandle();
        Click(ground, point);
        SendMessageW(ground, WM_LBUTTONDBLCLK, MK_LBUTTON, At(point.x, point.y));
        SendMessageW(ground, WM_LBUTTONUP, 0, At(point.x, point.y));
    }
    void ClickSwatch(int index) { Click(m_box.GetPicker().GetHandle(), SwatchCentre(index)); }
    void DoubleClickSwatch(int index)
    {
        const HWND picker = m_box.GetPicker().GetHandle();
        const POINT point = SwatchCentre(index);
        Click(picker, point);
        SendMessageW(picker, WM_LBUTTONDBLCLK, MK_LBUTTON, At(point.x, point.y));
        SendMessageW(picker, WM_LBUTTONUP, 0, At(point.x, point.y));
    }
    RECT WindowIn(HWND child)
    {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, m_box.GetHandle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

// Counts the calls that turn a device context's colour management on, by
// replacing this program's import of SetICMMode for the object's lifetime:
// the trace of CImage::Draw's colour-managed option. Wine changes no pixel
// for it and records no such call in a metafile, so the call itself is
// what a test can see.
class CIcmSpy
{
public:
    CIcmSpy()
    {
        auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             entry->Name != 0 && m_slot == nullptr; ++entry) {
            if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), "gdi32.dll") != 0 ||
                entry->OriginalFirstThunk == 0)
                continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots) {
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto* byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "SetICMMode") == 0) {
                    m_slot = reinterpret_cast<void**>(&slots->u1.Function);
                    break;
                }
            }
        }
        if (m_slot == nullptr)
            return;
        s_original = reinterpret_cast<SetIcmMode>(*m_slot);
        s_count = 0;
        Write(reinterpret_cast<void*>(&Spy));
    }
    ~CIcmSpy()
    {
        if (m_slot != nullptr)
            Write(reinterpret_cast<void*>(s_original));
    }
    CIcmSpy(const CIcmSpy&) = delete;
    CIcmSpy& operator=(const CIcmSpy&) = delete;

    bool IsValid() const { return m_slot != nullptr; }
    // The ICM_ON calls since the last Take.
    int Take()
    {
        const int count = s_count;
        s_count = 0;
        return count;
    }

private:
    using SetIcmMode = int(WINAPI*)(HDC, int);

    void Write(void* value)
    {
        DWORD old = 0;
        VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &old);
        *m_slot = value;
        VirtualProtect(m_slot, sizeof(void*), old, &old);
    }
    static int WINAPI Spy(HDC dc, int mode)
    {
        if (mode == ICM_ON)
            ++s_count;
        return s_original(dc, mode);
    }

    void** m_slot = nullptr;
    static inline SetIcmMode s_original = nullptr;
    static inline int s_count = 0;
};

// The process-wide swatch a test edits is put back afterwards.
class SwatchRestorer
{
public:
    explicit SwatchRestorer(int index) : m_index(index), m_color(CColorPicker::GetSwatchColorRef(index)) {}
    ~SwatchRestorer()
    {
        CColorPicker standalone;
        standalone.SetSwatch(m_index, m_color);
    }

private:
    int m_index;
    COLORREF m_color;
};

} // namespace

TEST_F(ColorBox, StartsWithBlackOverWhiteForegroundActiveInRGB)
{
    EXPECT_EQ(0xFF000000u, m_box.GetForeColor());
    EXPECT_EQ(0xFFFFFFFFu, m_box.GetBackColor());
    EXPECT_EQ(0xFF000000u, m_box.GetActiveColor());
    EXPECT_EQ(0, m_box.GetMode());
    EXPECT_EQ(0xFF000000u, m_box.GetSliderBox().GetColor());
}

TEST_F(ColorBox, ChangesGoToTheActiveColourAndObserversHearOnce)
{
    m_box.SetActiveColor(0xFF102030u);
    EXPECT_EQ((std::vector<std::string>{"fore FF102030"}), m_observer.log);
    EXPECT_EQ(0xFF102030u, m_box.GetSliderBox().GetColor());
    m_observer.log.clear();
    // The Only setters change the square and nothing else.
    m_box.SetForeColorOnly(0xFF405060u);
    m_box.SetBackColorOnly(0xFF708090u);
    EXPECT_TRUE(m_observer.log.empty());
    EXPECT_EQ(0xFF405060u, m_box.GetForeColor());
    EXPECT_EQ(0xFF102030u, m_box.GetSliderBox().GetColor());
    m_box.SetBackColor(0x80FFFFFFu);
    EXPECT_EQ((std::vector<std::string>{"back 80FFFFFF"}), m_observer.log);
}

TEST_F(ColorBox, PressingASquareActivatesItWithoutTellingTheObservers)
{
    m_box.SetBackColor(0xFF0000FFu);
    m_box.SetForeColor(0xFFFF0000u);
    m_observer.log.clear();
    // The foreground's lower right quarter lies over the background square.
    RECT fore{}, back{};
    m_box.GetGroundBox().GetPartRect(CColorGroundBox::kForeground, fore);
    m_box.GetGroundBox().GetPartRect(CColorGroundBox::kBackground, back);
    const POINT overlap{fore.right - 2, fore.bottom - 2};
    ASSERT_TRUE(PtInRect(&back, overlap));
    EXPECT_EQ(CColorGroundBox::kForeground, m_box.GetGroundBox().HitTest(overlap));

    PressGround(CColorGroundBox::kBackground);
    EXPECT_EQ(1, m_box.GetGroundBox().GetActiveIndex());
    EXPECT_EQ(0xFF0000FFu, m_box.GetSliderBox().GetColor());
    EXPECT_TRUE(m_observer.log.empty());

    // A second press on the active square does not reach the owner: the
    // sliders keep what they were given meanwhile.
    m_box.GetSliderBox().SetColor(0xFF00FF00u);
    PressGround(CColorGroundBox::kBackground);
    EXPECT_EQ(0xFF00FF00u, m_box.GetSliderBox().GetColor());
    EXPECT_EQ(0, m_box.GetGroundBox().SetActiveIndex(1));
    EXPECT_EQ(0, m_box.GetGroundBox().SetActiveIndex(2));
    EXPECT_EQ(0, m_box.GetGroundBox().SetActiveIndex(-1));
    EXPECT_EQ(1, m_box.GetGroundBox().GetActiveIndex());
}

TEST_F(ColorBox, SwapTellsTheForegroundFirstAndLoadsTheNewBackground)
{
    m_box.SetForeColor(0xFFFF0000u);
    m_box.SetBackColor(0xFF0000FFu);
    m_observer.log.clear();
    PressGround(CColorGroundBox::kSwap);
    EXPECT_EQ(0xFF0000FFu, m_box.GetForeColor());
    EXPECT_EQ(0xFFFF0000u, m_box.GetBackColor());
    EXPECT_EQ((std::vector<std::string>{"fore FF0000FF", "back FFFF0000"}), m_observer.log);
    // Whichever square is active, the sliders show the new background.
    EXPECT_EQ(0, m_box.GetGroundBox().GetActiveIndex());
    EXPECT_EQ(0xFFFF0000u, m_box.GetSliderBox().GetColor());
}

TEST_F(ColorBox, DoubleClickEditsTheActiveColourThroughTheDialog)
{
    CFakeColorDialog dialog;
    m_box.SetBackColor(0x80336699u);
    m_observer.log.clear();
    DoubleClickGround(CColorGroundBox::kBackground);
    ASSERT_EQ(1, dialog.m_calls);
    // The dialog gets a COLORREF: red in the low byte, no alpha.
    EXPECT_EQ(0x00996633u, dialog.m_initial);
    EXPECT_EQ(static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR), dialog.m_flags);
    EXPECT_EQ(CColorBox::GetCustomColors(), dialog.m_custom);
    EXPECT_EQ(m_box.GetGroundBox().GetHandle(), dialog.m_owner);
    // Cancelled: both colours as they were, the background now active.
    EXPECT_EQ(0x80336699u, m_box.GetBackColor());
    EXPECT_EQ(0xFF000000u, m_box.GetForeColor());
    EXPECT_EQ(1, m_box.GetGroundBox().GetActiveIndex());
    EXPECT_TRUE(m_observer.log.empty());

    dialog.m_ok = true;
    dialog.m_answer = RGB(0x11, 0x22, 0x33);
    DoubleClickGround(CColorGroundBox::kBackground);
    EXPECT_EQ(0xFF112233u, m_box.GetBackColor());
    EXPECT_EQ((std::vector<std::string>{"back FF112233"}), m_observer.log);
    // The swap icon opens nothing.
    DoubleClickGround(CColorGroundBox::kSwap);
    EXPECT_EQ(2, dialog.m_calls);
}

TEST_F(ColorBox, ModeBoxRefusesTheSameAndUnknownModes)
{
    CColorModeBox& modes = m_box.GetModeBox();
    RECT row{};
    ASSERT_TRUE(modes.GetRowRect(1, row));
    Click(modes.GetHandle(), CentreOf(row));
    EXPECT_EQ(1, m_box.GetMode());
    EXPECT_EQ(CColorValue::kModeHSV, m_box.GetSliderBox().GetValue().GetMode());
    EXPECT_EQ(CColorChannel::kHue, m_box.GetSliderBox().GetSlider(0).GetChannel().GetChannel());
    // The sliders are re-bound only by a change: a refused call leaves a
    // slider moved to another channel where it is.
    m_box.GetSliderBox().GetSlider(0).SetChannel(CColorChannel(CColorChannel::kRed));
    for (int mode : {1, 2, -1}) {
        EXPECT_EQ(0, modes.SetMode(mode)) << mode;
        EXPECT_EQ(CColorChannel::kRed, m_box.GetSliderBox().GetSlider(0).GetChannel().GetChannel());
    }
    EXPECT_EQ(1, modes.GetMode());
    // Rows are at least 14 pixels high and the option boxes 14 x 14.
    const int line = modes.GetFontHeight() > 14 ? modes.GetFontHeight() : 14;
    EXPECT_EQ(line, row.bottom - row.top);
    EXPECT_EQ(2 * line + 24, modes.GetPreferredHeight());
}

TEST_F(ColorBox, SwatchClickMakesTheActiveColour)
{
    PressGround(CColorGroundBox::kBackground);
    m_observer.log.clear();
    ClickSwatch(11);
    EXPECT_EQ((std::vector<std::string>{"back FFFF0000"}), m_observer.log);
    EXPECT_EQ(11, m_box.GetPicker().GetSelection());
    ClickSwatch(64);
    EXPECT_EQ(0x00000000u, m_box.GetBackColor());
    EXPECT_EQ(0xFF000000u, m_box.GetForeColor());
}

TEST_F(ColorBox, SwatchDoubleClickEditsTheSharedPalette)
{
    SwatchRestorer restore(5);
    CFakeColorDialog dialog;
    DoubleClickSwatch(5);
    ASSERT_EQ(1, dialog.m_calls);
    EXPECT_EQ(0x606060u, dialog.m_initial);
    // Cancelled: the palette as it was, the swatch selected and active.
    EXPECT_EQ(0xFF606060u, CColorPicker::GetSwatchColor(5));
    EXPECT_EQ(5, m_box.GetPicker().GetSelection());
    EXPECT_EQ(0xFF606060u, m_box.GetForeColor());

    dialog.m_ok = true;
    dialog.m_answer = RGB(0, 0, 255);
    DoubleClickSwatch(5);
    EXPECT_EQ(0xFF0000FFu, CColorPicker::GetSwatchColor(5));
    EXPECT_EQ(0x00FF0000u, CColorPicker::GetSwatchColorRef(5));
    EXPECT_EQ(0xFF0000FFu, m_box.GetForeColor());

    // Another colour box of the process draws the new colour.
    CColorBox other;
    ASSERT_TRUE(other.Create(&m_parent));
    RECT cell{};
    other.GetPicker().GetItemRect(5, &cell);
    test::Canvas canvas(cell.right, cell.bottom, 32, 0x808080);
    other.GetPicker().DrawItem(canvas.Dc(), 5, cell);
    EXPECT_EQ(0x0000FFu, canvas.At(cell.left + 5, cell.top + 5));
}

TEST_F(ColorBox, SwatchIndexesOutsideThePaletteReadAndWriteNothing)
{
    CFakeColorDialog dialog;
    dialog.m_ok = true;
    CColorPicker& picker = m_box.GetPicker();
    for (int index : {-1, 65, 1000}) {
        EXPECT_EQ(0u, CColorPicker::GetSwatchColor(index));
        EXPECT_EQ(0u, CColorPicker::GetSwatchColorRef(index));
        EXPECT_EQ(0, picker.EditSwatch(index));
        picker.SetSwatch(index, RGB(1, 2, 3));
    }
    EXPECT_EQ(0, dialog.m_calls);
    // A grid with more cells than the palette: the selection sits past the
    // table, a click there hands on no colour and painting draws nothing.
    picker.SetItemCount(72);
    m_observer.log.clear();
    ClickSwatch(70);
    EXPECT_EQ(70, picker.GetSelection());
    EXPECT_TRUE(m_observer.log.empty());
    EXPECT_EQ(0xFF000000u, m_box.GetForeColor());
    RECT cell{};
    picker.GetItemRect(70, &cell);
    test::Canvas canvas(cell.right + 1, cell.bottom + 1, 32, 0x123456);
    picker.DrawItem(canvas.Dc(), 70, cell);
    EXPECT_EQ(0x123456u, canvas.At(cell.left, cell.top));
    UpdateWindow(picker.GetHandle());
}

TEST_F(ColorBox, TransparentSwatchDrawsTheBareCheckerboard)
{
    CColorPicker& picker = m_box.GetPicker();
    RECT cell{};
    picker.GetItemRect(64, &cell);
    test::Canvas canvas(cell.right, cell.bottom, 32, 0);
    picker.DrawItem(canvas.Dc(), 64, cell);
    // Inside the one-pixel frame: 4-pixel squares of 239 and 255 grey, the
    // checkerboard counted from the image's storage rows.
    const int height = cell.bottom - cell.top - 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < cell.right - cell.left - 2; ++x) {
            const int row = height - 1 - y;
            const uint32_t expected = ((x ^ row) & 4) ? 0xFFFFFFu : 0xEFEFEFu;
            ASSERT_EQ(expected, canvas.At(cell.left + 1 + x, cell.top + 1 + y)) << x << "," << y;
        }
    }
}

TEST_F(ColorBox, PickerPaintsEverySwatchThroughItsPaintBuffer)
{
    CColorPicker& picker = m_box.GetPicker();
    test::Canvas canvas(picker.GetContentWidth(), picker.GetContentHeight(), 32, 0x123456);
    picker.OnPaint(canvas.Dc());
    for (int index : {0, 11, 27, 63, 64}) {
        RECT cell{};
        picker.GetItemRect(index, &cell);
        // Inside the frame near the bottom-left: storage row 1, column 1 of
        // a checkerboard, which is its grey shade.
        const uint32_t color = CColorPicker::GetSwatchColor(index);
        const uint32_t inner = canvas.At(cell.left + 2, cell.bottom - 3);
        if ((color >> 24) == 255)
            EXPECT_EQ(color & 0xFFFFFF, inner) << index;
        else
            EXPECT_EQ(0xEFEFEFu, inner) << index;
        // The frame: button shadow.
        EXPECT_EQ(SwapRedBlueRef(GetSysColor(COLOR_BTNSHADOW)), canvas.At(cell.right - 1, cell.top + 5))
            << index;
    }
}

TEST_F(ColorBox, LayoutRunsTopToBottomAndAShortBoxLeavesTheSwatchesNoHeight)
{
    CColorGroundBox& ground = m_box.GetGroundBox();
    const int gw = ground.GetPreferredWidth();
    const int gh = ground.GetPreferredHeight();
    const int mh = m_box.GetModeBox().GetPreferredHeight();
    const int row = gh > mh ? gh : mh;
    const int sh = m_box.GetSliderBox().GetPreferredHeight();
    const RECT groundRect = WindowIn(ground.GetHandle());
    EXPECT_EQ((RECT{0, (row - gh) / 2, gw, (row - gh) / 2 + gh}), groundRect);
    const RECT modeRect = WindowIn(m_box.GetModeBox().GetHandle());
    EXPECT_EQ((RECT{gw, (row - mh) / 2, 300, (row - mh) / 2 + mh}), modeRect);
    EXPECT_EQ((RECT{0, row, 300, row + sh}), WindowIn(m_box.GetSliderBox().GetHandle()));
    EXPECT_EQ((RECT{0, row + sh, 300, 500}), WindowIn(m_box.GetPicker().GetHandle()));
    EXPECT_EQ(row + sh + m_box.GetPicker().GetContentHeight(), m_box.GetPreferredHeight());
    EXPECT_EQ(m_box.GetPicker().GetContentWidth(), m_box.GetPreferredWidth());

    m_box.MoveWindow(0, 0, 20, row + 10);
    const RECT picker = WindowIn(m_box.GetPicker().GetHandle());
    EXPECT_EQ(0, picker.bottom - picker.top);
    // The slider box never goes below its minimum width.
    const RECT sliders = WindowIn(m_box.GetSliderBox().GetHandle());
    EXPECT_EQ(m_box.GetSliderBox().GetMinWidth(), sliders.right - sliders.left);
}

TEST_F(ColorBox, SizesFollowTheSystemIcons)
{
    const SIZE small{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    if (small.cx != 16 || small.cy != 16 || m_box.GetGroundBox().GetSquareSize() != 32)
        GTEST_SKIP() << "the figures below are for 16- and 32-pixel icons";
    EXPECT_EQ((SIZE{20, 20}), m_box.GetPicker().GetItemSize());
    EXPECT_EQ(186, m_box.GetPicker().GetContentWidth());
    EXPECT_EQ(208, m_box.GetPicker().GetContentHeight());
    EXPECT_EQ(63, m_box.GetGroundBox().GetPreferredWidth());
    EXPECT_EQ(58, m_box.GetGroundBox().GetPreferredHeight());
}

TEST(ColorSwapIcon, SmallIconsLeaveOutThePixelsOutsideTheImage)
{
    // The full pattern in a 16-pixel icon: a bent arrow of 25 pixels.
    CBGRAImage icon;
    ASSERT_TRUE(CColorGroundBox::CreateSwapIcon(icon, 16));
    int black = 0;
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            const uint32_t pixel = icon.GetPixel(x, row);
            ASSERT_TRUE(pixel == 0u || pixel == 0xFF000000u);
            black += pixel != 0;
        }
    }
    EXPECT_EQ(25, black);
    EXPECT_EQ(0xFF000000u, icon.GetPixel(3, 9));
    EXPECT_EQ(0xFF000000u, icon.GetPixel(12, 4));
    // A 24-pixel large icon gives a 12-pixel swap icon, an 8-pixel one 4:
    // the pattern is cut to the image.
    struct
    {
        int side;
        int black;
    } cases[] = {{12, 24}, {8, 1}, {4, 0}, {1, 0}};
    for (const auto& test : cases) {
        CBGRAImage small;
        ASSERT_TRUE(CColorGroundBox::CreateSwapIcon(small, test.side));
        int count = 0;
        for (int row = 0; row < test.side; ++row) {
            for (int x = 0; x < test.side; ++x)
                count += small.GetPixel(x, row) != 0;
        }
        EXPECT_EQ(test.black, count) << test.side;
    }
    CBGRAImage none;
    EXPECT_FALSE(CColorGroundBox::CreateSwapIcon(none, 0));
}

TEST_F(ColorBox, ColourManagementTravelsAndChangesNoPixels)
{
    // Wine's colour management does nothing: the pixels must match.
    m_box.SetForeColor(0x80336699u);
    CColorSlider& slider = m_box.GetSliderBox().GetSlider(0);
    RECT client{};
    GetClientRect(slider.GetHandle(), &client);
    RECT cell{};
    m_box.GetPicker().GetItemRect(3, &cell);
    const auto paintAll = [&](test::Canvas& sliderCanvas, test::Canvas& groundCanvas,
                              test::Canvas& cellCanvas) {
        slider.Paint(sliderCanvas.Dc());
        m_box.GetGroundBox().Paint(groundCanvas.Dc());
        m_box.GetPicker().DrawItem(cellCanvas.Dc(), 3, cell);
    };
    test::Canvas plainSlider(client.right, client.bottom), managedSlider(client.right, client.bottom);
    test::Canvas plainGround(80, 80), managedGround(80, 80);
    test::Canvas plainCell(cell.right, cell.bottom), managedCell(cell.right, cell.bottom);
    paintAll(plainSlider, plainGround, plainCell);
    m_box.SetColorManagement(1);
    EXPECT_EQ(1, m_box.GetColorManagement());
    EXPECT_EQ(1, m_box.GetSliderBox().IsColorManaged());
    paintAll(managedSlider, managedGround, managedCell);
    EXPECT_EQ(plainSlider.Pixels(), managedSlider.Pixels());
    EXPECT_EQ(plainGround.Pixels(), managedGround.Pixels());
    EXPECT_EQ(plainCell.Pixels(), managedCell.Pixels());

    // The flag reaches the draw of every part: the gradient, both squares
    // and an opaque swatch (drawn through an image only when managed).
    CIcmSpy spy;
    ASSERT_TRUE(spy.IsValid());
    // What one colour-managed draw of an opaque image leaves in the count.
    CBGRAImage probe;
    ASSERT_TRUE(probe.Create(2, 2));
    probe.FillAll(0xFF102030u);
    const uint32_t white = 0xFFFFFF;
    probe.DrawInRect(plainCell.Dc(), RECT{0, 0, 2, 2}, nullptr, &white, CImage::kDrawColorManaged);
    const int perDraw = spy.Take();
    ASSERT_GT(perDraw, 0);
    for (int flag : {0, 1}) {
        m_box.SetColorManagement(flag);
        slider.Paint(plainSlider.Dc());
        EXPECT_EQ(flag * perDraw, spy.Take());
        m_box.GetGroundBox().Paint(plainGround.Dc());
        EXPECT_EQ(2 * flag * perDraw, spy.Take());
        m_box.GetPicker().DrawItem(plainCell.Dc(), 3, cell);
        EXPECT_EQ(flag * perDraw, spy.Take());
    }
}

TEST_F(ColorBox, SystemColourDialogAnswersOkAndCancel)
{
    // Wine's own dialog, pressed by a timer script as a user would.
    COLORREF color = RGB(255, 0, 0);
    {
        CDialogAutoCloser closer([](HWND dialog) { CDialogAutoCloser::Press(dialog, IDOK); });
        EXPECT_EQ(1, CColorBox::ShowColorDialog(m_box.GetHandle(), color));
        EXPECT_TRUE(closer.Ran());
    }
    EXPECT_EQ(RGB(255, 0, 0), color);
    color = RGB(1, 2, 3);
    {
        CDialogAutoCloser closer([](HWND dialog) { CDialogAutoCloser::Press(dialog, IDCANCEL); });
        EXPECT_EQ(0, CColorBox::ShowColorDialog(m_box.GetHandle(), color));
        EXPECT_TRUE(closer.Ran());
    }
    EXPECT_EQ(RGB(1, 2, 3), color);
}

TEST(ColorControls, CreateWithoutAnOwnerFails)
{
    CColorSliderBox sliders;
    CColorPicker picker;
    CColorGroundBox ground;
    CColorModeBox modes;
    CColorBox box;
    EXPECT_FALSE(sliders.Create());
    EXPECT_FALSE(picker.Create());
    EXPECT_FALSE(ground.Create());
    EXPECT_FALSE(modes.Create());
    EXPECT_FALSE(box.Create(nullptr));
    // Without an owner the ground box keeps its colours itself.
    ground.SwapColors();
    EXPECT_EQ(0xFFFFFFFFu, ground.GetForeColor());
    EXPECT_EQ(0xFF000000u, ground.GetBackColor());
    EXPECT_EQ(0, sliders.IsColorManaged());
}
