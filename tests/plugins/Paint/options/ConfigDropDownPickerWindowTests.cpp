#include "base/core/Platform.h"

#include "plugins/Paint/options/ConfigDropDownPicker.h"

#include "base/graphics/GdiOwners.h"
#include "controls/skins/SkinImage.h"
#include "image/raster/Image.h"
#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintOptionResources.h"
#include "support/TestWindows.h"
#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace config_drop_down_picker_window_tests {

// The colour a band's centre shows over the button face. 0x00RRGGBB.
uint32_t DropDownBandCentre(int band)
{
    CSkinImage skin;
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || !skin.LoadFromResource(application->GetInstance(),
                                                         MAKEINTRESOURCEW(IDB_OPTION_SKIN), RT_BITMAP, true))
        return 0xFFFFFFFFu;
    const int bandHeight = skin.GetSize().cy / 4;
    int alpha = 0;
    const COLORREF centre =
        skin.GetPixelColor(skin.GetSize().cx / 2, band * bandHeight + bandHeight / 2, &alpha);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    auto mix = [alpha](int top, int under) { return (top * alpha + under * (255 - alpha) + 127) / 255; };
    return static_cast<uint32_t>(mix(GetRValue(centre), GetRValue(face))) << 16 |
           static_cast<uint32_t>(mix(GetGValue(centre), GetGValue(face))) << 8 |
           static_cast<uint32_t>(mix(GetBValue(centre), GetBValue(face)));
}

bool DropDownColourNearly(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > 2)
            return false;
    }
    return true;
}

// A 32-bit surface the face and the popup cells are drawn into directly
// (their windows are the pickers' own and print nothing).
class CDropDownDrawTarget
{
public:
    CDropDownDrawTarget(int width, int height) : m_width(width), m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Attach(CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<uint32_t*>(bits);
        m_previous = SelectObject(m_dc, m_bitmap.Get());
    }
    ~CDropDownDrawTarget() { SelectObject(m_dc, m_previous); }

    HDC Dc() const { return m_dc; }
    uint32_t At(int x, int y) const
    {
        GdiFlush();
        return m_bits[y * m_width + x] & 0xFFFFFFu;
    }

private:
    int m_width;
    CMemoryDC m_dc;
    CGdiObject<HBITMAP> m_bitmap;
    uint32_t* m_bits = nullptr;
    HGDIOBJ m_previous = nullptr;
};

class CRecordingDropDownObserver : public paint::CToolConfigItemObserver
{
public:
    void OnItemChanged(paint::CToolConfigItem* item, int index) override
    {
        m_calls.emplace_back(item, index);
    }

    std::vector<std::pair<paint::CToolConfigItem*, int>> m_calls;
};

// Three items with the draw modes' pictures, counting the loads.
class CIconListPicker : public paint::CConfigDropDownPicker
{
public:
    CIconListPicker() { SetItemCount(3); }

    bool LoadItemImages() override
    {
        ++m_loads;
        return AddItemImage(IDI_OPTION_DRAW_REPLACE) && AddItemImage(IDI_OPTION_DRAW_BLEND) &&
               AddItemImage(IDI_OPTION_DRAW_ERASE);
    }

    int m_loads = 0;
};

class ConfigDropDownPickerWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        m_bare.SetItemCount(3);
        ASSERT_TRUE(m_parent.CreateHidden(nullptr, WS_CLIPCHILDREN));
    }
    void TearDown() override
    {
        for (paint::CConfigDropDownPicker* picker :
             {static_cast<paint::CConfigDropDownPicker*>(&m_picker), &m_bare}) {
            if (picker->IsPopupOpen())
                picker->GetPopup().Close(-1);
            picker->DestroyWindow();
        }
        DrainThreadQueue();
    }

    void CreatePicker(paint::CConfigDropDownPicker& picker)
    {
        picker.SelectItem(1);
        ASSERT_TRUE(picker.CreateIn(
            m_parent, RECT{4, 4, 4 + picker.GetItemWidth(), 4 + picker.GetItemHeight()}, &m_observer));
    }
    void CreatePicker() { CreatePicker(m_picker); }
    // The band the face's content shows, read from its centre (the picker
    // without pictures, so the skin shows there).
    uint32_t FaceCentre()
    {
        const int cell = GetSmallIconCaptionHeight();
        CDropDownDrawTarget target(cell + 16, cell);
        m_bare.GetFace().DrawItem(target.Dc(), 0, RECT{0, 0, cell + 16, cell});
        return target.At(cell / 2, cell / 2);
    }
    uint32_t PopupCellCentre(int index)
    {
        const int cell = GetSmallIconCaptionHeight();
        CDropDownDrawTarget target(cell + 16, cell);
        m_bare.GetPopup().DrawItem(target.Dc(), index, RECT{0, 0, cell + 16, cell});
        return target.At((cell + 16) / 2, cell / 2);
    }
    static LPARAM CentreOf(paint::CDropDownPicker::CDropDownPopupPicker& popup, int index)
    {
        RECT cell{};
        popup.GetItemRect(index, &cell);
        return MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }

    CTestWindow m_parent;
    CIconListPicker m_picker;
    paint::CConfigDropDownPicker m_bare;
    CRecordingDropDownObserver m_observer;
};

TEST_F(ConfigDropDownPickerWindow, TheItemIsTheFaceOfOneCellAndItsArrow)
{
    const int cell = GetSmallIconCaptionHeight();
    EXPECT_EQ(cell + 16, m_picker.GetItemWidth());
    EXPECT_EQ(cell, m_picker.GetItemHeight());
    EXPECT_EQ(1, m_picker.GetLayout());
    EXPECT_EQ(1, m_picker.GetItemsPerLine());
    CString label;
    m_picker.SetLabel(L"Draw Mode: ");
    m_picker.GetItemLabel(label);
    EXPECT_STREQ(L"Draw Mode: ", label.GetText());
}

TEST_F(ConfigDropDownPickerWindow, TheClosedFaceShowsTheSelectedBandAndLightsUpUnderThePointer)
{
    CreatePicker(m_bare);
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(1), FaceCentre()));
    const int cell = GetSmallIconCaptionHeight();
    SendMessageW(m_bare.GetFace(), WM_MOUSEMOVE, 0, MAKELPARAM(cell / 2, cell / 2));
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(3), FaceCentre()));
    SendMessageW(m_bare.GetFace(), WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(1), FaceCentre()));
}

TEST_F(ConfigDropDownPickerWindow, WhileOpenTheCellsFollowThePopupsPointer)
{
    CreatePicker(m_bare);
    ASSERT_TRUE(m_bare.DropDown());
    paint::CDropDownPicker::CDropDownPopupPicker& popup = m_bare.GetPopup();
    ASSERT_NE(nullptr, popup.GetHandle());

    // The pointer on item 2: hot there, selected item 1 plain selected.
    SendMessageW(popup, WM_MOUSEMOVE, 0, CentreOf(popup, 2));
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(0), PopupCellCentre(0)));
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(1), PopupCellCentre(1)));
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(2), PopupCellCentre(2)));
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(1), FaceCentre()));

    // On the selected item: hot and selected, in the popup and on the face.
    SendMessageW(popup, WM_MOUSEMOVE, 0, CentreOf(popup, 1));
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(3), PopupCellCentre(1)));
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(0), PopupCellCentre(2)));
    EXPECT_TRUE(DropDownColourNearly(DropDownBandCentre(3), FaceCentre()));
}

TEST_F(ConfigDropDownPickerWindow, AChoiceInThePopupTellsTheObserver)
{
    CreatePicker();
    m_observer.m_calls.clear();
    ASSERT_TRUE(m_picker.DropDown());
    paint::CDropDownPicker::CDropDownPopupPicker& popup = m_picker.GetPopup();
    SendMessageW(popup, WM_MOUSEMOVE, 0, CentreOf(popup, 2));
    SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, CentreOf(popup, 2));
    SendMessageW(popup, WM_LBUTTONUP, 0, CentreOf(popup, 2));
    EXPECT_FALSE(m_picker.IsPopupOpen());
    EXPECT_EQ(2, m_picker.GetSelectedItem());
    ASSERT_EQ(1u, m_observer.m_calls.size());
    EXPECT_EQ(static_cast<paint::CToolConfigItem*>(&m_picker), m_observer.m_calls[0].first);
    EXPECT_EQ(2, m_observer.m_calls[0].second);
}

TEST_F(ConfigDropDownPickerWindow, AWindowCreatedAgainKeepsTheSelectionAndLoadsFreshPictures)
{
    CreatePicker();
    EXPECT_EQ(1, m_picker.m_loads);
    ASSERT_EQ(3, m_picker.GetItemImageCount());
    EXPECT_EQ(16, m_picker.GetItemImage(2)->GetWidth());
    m_picker.DestroyWindow();
    EXPECT_EQ(1, m_picker.GetSelectedItem());

    m_observer.m_calls.clear();
    ASSERT_TRUE(m_picker.CreateIn(
        m_parent, RECT{4, 4, 4 + m_picker.GetItemWidth(), 4 + m_picker.GetItemHeight()}, &m_observer));
    EXPECT_EQ(2, m_picker.m_loads);
    EXPECT_EQ(3, m_picker.GetItemImageCount());
    EXPECT_EQ(1, m_picker.GetSelectedItem());
    EXPECT_TRUE(m_observer.m_calls.empty());
}

TEST_F(ConfigDropDownPickerWindow, AnItemWithoutAPictureDrawsOnlyItsSkin)
{
    CreatePicker();
    const int cell = GetSmallIconCaptionHeight();
    CDropDownDrawTarget target(cell, cell);
    const RECT whole{0, 0, cell, cell};
    FillRect(target.Dc(), &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    m_picker.DrawItem(target.Dc(), 7, whole);
    m_picker.DrawItem(target.Dc(), -1, whole);
    EXPECT_EQ(0xFFFFFFu, target.At(cell / 2, cell / 2));
    m_picker.DrawItem(target.Dc(), 0, whole);
    int changed = 0;
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
            changed += target.At(x, y) != 0xFFFFFFu ? 1 : 0;
    EXPECT_GT(changed, 10);
}

} // namespace config_drop_down_picker_window_tests
