// Menu pictures: which manager a command's picture comes from (the
// provider's at the right menu size, the handler's own for generated ids),
// item bitmaps read back with GetMenuItemInfo, owner-drawn items measured
// and drawn (a disabled command without a disabled picture as a silhouette
// in the menu's colours), and systems where nothing is drawn.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/bars/ImageMgrProvider.h"
#include "mainwindow/menus/ImageMenuHandler.h"
#include "window/core/SystemInfo.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kWindows95 = kOsWindows95;
constexpr int kWindowsXp = kOsWindowsXP;
constexpr int kWindows7 = kOsWindows7;

// A manager of size x size pictures of one colour each for the given ids;
// with disabled, grey ones too.
std::unique_ptr<CMenuImageMgr> MakeManager(int size, std::initializer_list<std::pair<UINT, COLORREF>> images,
                                           bool disabled)
{
    auto manager = std::make_unique<CMenuImageMgr>();
    EXPECT_TRUE(manager->Create(CSize(size, size), ILC_COLOR24 | ILC_MASK));
    CClientDC screen(nullptr);
    for (const auto& image : images) {
        CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, size, size));
        {
            CMemoryDC dc(CreateCompatibleDC(screen));
            CSelectedObject selected(dc.Get(), bitmap.Get());
            const RECT all{0, 0, size, size};
            FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            CGdiObject<HBRUSH> brush(CreateSolidBrush(image.second));
            const RECT inner{2, 2, size - 2, size - 2};
            FillRect(dc.Get(), &inner, brush.Get());
        }
        const UINT_PTR ids[] = {image.first};
        // White is the mask colour: the border is transparent.
        manager->AddBitmap(CToolBarImageMgr::Normal, ids, 1, bitmap.Get(), RGB(255, 255, 255));
        if (disabled)
            manager->AddBitmap(CToolBarImageMgr::Disabled, ids, 1, bitmap.Get(), RGB(255, 255, 255));
    }
    return manager;
}

class CFakeProvider : public CImageMgrProvider
{
public:
    int sizeIndex = 1;
    std::unique_ptr<CMenuImageMgr> managers[4];
    CMenuImageMgr* GetImageMgr(int index) override
    {
        return index >= 0 && index < 4 ? managers[index].get() : nullptr;
    }
    CMenuImageMgr* GetCurrentImageMgr() override { return GetImageMgr(sizeIndex); }
    int GetImageSizeIndex() override { return sizeIndex; }
};

class ImageMenuHandler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_provider.managers[0] = MakeManager(16, {{30104, RGB(255, 0, 0)}}, false);
        m_provider.managers[1] = MakeManager(24, {{30104, RGB(0, 255, 0)}, {30245, RGB(0, 0, 255)}}, true);
        m_provider.managers[2] = MakeManager(32, {{30104, RGB(0, 0, 128)}, {44001, RGB(0, 128, 0)}}, false);
        m_provider.managers[3] = MakeManager(48, {{30104, RGB(128, 0, 0)}}, false);
        m_handler.SetProvider(&m_provider);
        m_handler.SetOsVersion(kWindows7);
    }

    CFakeProvider m_provider;
    CImageMenuHandler m_handler;
};

TEST_F(ImageMenuHandler, OrdinaryCommandsTakeTheProvidersPicturesAtMenuSize)
{
    const struct
    {
        int sizeIndex;
        int menuManager;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    for (const auto& c : cases) {
        m_provider.sizeIndex = c.sizeIndex;
        EXPECT_EQ(m_handler.GetMenuImageMgr(30104), m_provider.managers[c.menuManager].get()) << c.sizeIndex;
        EXPECT_EQ(m_handler.GetToolBarImageMgr(30104), m_provider.managers[c.sizeIndex].get());
        EXPECT_EQ(m_handler.GetMenuImageMgr(40001), m_handler.GetDynamicMenuImageMgr());
        EXPECT_EQ(m_handler.GetToolBarImageMgr(40001), m_handler.GetDynamicImageMgr());
        EXPECT_EQ(m_handler.GetToolBarImageMgr(40000), m_provider.managers[c.sizeIndex].get());
    }
    // Without a provider the handler's own managers answer.
    CImageMenuHandler alone;
    EXPECT_NE(alone.GetMenuImageMgr(30104), nullptr);
    EXPECT_NE(alone.GetMenuImageMgr(30104), alone.GetToolBarImageMgr(30104));
    EXPECT_NE(alone.GetToolBarImageMgr(30104), alone.GetDynamicImageMgr());
}

TEST_F(ImageMenuHandler, OwnerDrawnItemsAreMeasuredByTheirPicture)
{
    m_provider.sizeIndex = 2;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = 30104;
    measure.itemWidth = 10;
    measure.itemHeight = 10;
    ASSERT_TRUE(m_handler.OnMeasureItem(&measure));
    EXPECT_EQ(measure.itemWidth, 26u);
    EXPECT_EQ(measure.itemHeight, 26u);
    measure.itemWidth = 100;
    measure.itemHeight = 30;
    ASSERT_TRUE(m_handler.OnMeasureItem(&measure));
    EXPECT_EQ(measure.itemWidth, 100u);
    EXPECT_EQ(measure.itemHeight, 30u);
    // Neither a command without a picture nor another control.
    measure.itemID = 30999;
    EXPECT_FALSE(m_handler.OnMeasureItem(&measure));
    measure.itemID = 30104;
    measure.CtlType = ODT_BUTTON;
    EXPECT_FALSE(m_handler.OnMeasureItem(&measure));
    // Generated ids only from the handler's own managers, even when the
    // tool-bar manager has one.
    measure.CtlType = ODT_MENU;
    measure.itemID = 44001;
    EXPECT_FALSE(m_handler.OnMeasureItem(&measure));
}

class ItemDrawing : public ImageMenuHandler
{
protected:
    // Draws the item into a 40 x 40 canvas filled grey and answers the colour
    // at (x, y).
    COLORREF Draw(UINT id, UINT state, int x, int y, bool* handled = nullptr)
    {
        CClientDC screen(nullptr);
        CMemoryDC dc(CreateCompatibleDC(screen));
        CGdiObject<HBITMAP> canvas(CreateCompatibleBitmap(screen, 40, 40));
        CSelectedObject selected(dc.Get(), canvas.Get());
        const RECT all{0, 0, 40, 40};
        CGdiObject<HBRUSH> grey(CreateSolidBrush(RGB(128, 128, 128)));
        FillRect(dc.Get(), &all, grey.Get());
        SetTextColor(dc.Get(), RGB(200, 0, 200));
        SetBkColor(dc.Get(), RGB(0, 200, 200));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = id;
        draw.itemState = state;
        draw.hDC = dc.Get();
        draw.rcItem = RECT{0, 0, 40, 40};
        const bool answer = m_handler.OnDrawItem(nullptr, &draw);
        if (handled != nullptr)
            *handled = answer;
        return GetPixel(dc.Get(), x, y);
    }
};

TEST_F(ItemDrawing, DrawsThePictureAtTheLeftVerticallyCentred)
{
    m_provider.sizeIndex = 1;
    // The 16-pixel picture from manager 0, centred: rows 12 to 27.
    EXPECT_EQ(Draw(30104, 0, 8, 20), RGB(255, 0, 0));
    EXPECT_EQ(Draw(30104, 0, 8, 12), RGB(128, 128, 128));
    EXPECT_EQ(Draw(30104, 0, 20, 20), RGB(128, 128, 128));
    bool handled = false;
    EXPECT_EQ(Draw(30999, 0, 8, 20, &handled), RGB(128, 128, 128));
    EXPECT_TRUE(handled);
}

TEST_F(ItemDrawing, ADisabledCommandWithoutADisabledPictureIsASilhouetteInTheMenusColours)
{
    m_provider.sizeIndex = 0;
    // Manager 0 has no disabled pictures: shape in the text colour, the rest
    // in the background colour.
    EXPECT_EQ(Draw(30104, ODS_GRAYED, 8, 20), RGB(200, 0, 200));
    EXPECT_EQ(Draw(30104, ODS_GRAYED, 0, 12), RGB(0, 200, 200));
    // Not the coloured picture.
    EXPECT_NE(Draw(30104, ODS_GRAYED, 8, 20), RGB(255, 0, 0));
}

TEST_F(ItemDrawing, ADisabledCommandWithADisabledPictureDrawsThatPicture)
{
    // The menu-size manager has no picture for 30245, so the current
    // tool-bar manager's, which has a disabled one, is drawn.
    m_provider.sizeIndex = 1;
    m_provider.managers[0] = MakeManager(16, {}, false);
    EXPECT_EQ(Draw(30245, ODS_GRAYED, 12, 20), RGB(0, 0, 255));
}

TEST_F(ItemDrawing, NothingIsDrawnOnSystemsBeforeWindows98And2000)
{
    m_handler.SetOsVersion(kWindows95);
    bool handled = true;
    EXPECT_EQ(Draw(30104, 0, 8, 20, &handled), RGB(128, 128, 128));
    EXPECT_FALSE(handled);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = 30104;
    EXPECT_FALSE(m_handler.OnMeasureItem(&measure));
}

TEST_F(ImageMenuHandler, PopupItemsGetBitmapsOnlyForCommandsWithPictures)
{
    m_provider.sizeIndex = 2;
    HMENU menu = CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 30245, L"In a sub-menu");
    AppendMenuW(menu, MF_STRING, 30104, L"Open");
    AppendMenuW(menu, MF_STRING, 30999, L"No picture");
    AppendMenuW(menu, MF_STRING, 44001, L"Generated");
    AppendMenuW(menu, MF_STRING, 44002, L"Generated with picture");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"Sub");
    m_handler.GetDynamicImageMgr()->Create(CSize(32, 32), ILC_COLOR24 | ILC_MASK);
    {
        auto dynamic = MakeManager(32, {{44002, RGB(9, 9, 9)}}, false);
        // The handler's dynamic manager is filled by its owner; copy through an icon.
        CIcon icon(ImageList_GetIcon(dynamic->GetImageList(0), 0, ILD_NORMAL));
        m_handler.GetDynamicImageMgr()->AddIcon(CToolBarImageMgr::Normal, 44002, icon.Get());
    }
    const auto bitmapOf = [&](HMENU of, UINT id) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_BITMAP;
        EXPECT_TRUE(GetMenuItemInfoW(of, id, FALSE, &item));
        return item.hbmpItem;
    };
    for (int os : {kWindows7, kWindowsXp}) {
        m_handler.SetOsVersion(os);
        m_handler.OnInitMenuPopup(menu);
        HBITMAP open = bitmapOf(menu, 30104);
        if (os == kWindows7) {
            ASSERT_NE(open, nullptr);
            EXPECT_NE(open, HBMMENU_CALLBACK);
            BITMAP info{};
            ASSERT_NE(GetObjectW(open, sizeof(info), &info), 0);
            // Menu size at tool size 2 is 24 pixels.
            EXPECT_EQ(info.bmWidth, 24);
        } else {
            EXPECT_EQ(open, HBMMENU_CALLBACK);
        }
        EXPECT_EQ(bitmapOf(menu, 30999), nullptr);
        EXPECT_EQ(bitmapOf(menu, 44001), nullptr);
        EXPECT_NE(bitmapOf(menu, 44002), nullptr);
        EXPECT_EQ(bitmapOf(sub, 30245), nullptr);
    }
    DestroyMenu(menu);
}

} // namespace
