// Menu pictures: which manager a command's picture comes from (the
// provider's at the right menu size, the handler's own for generated ids),
// item bitmaps read back with GetMenuItemInfo, owner-drawn items measured
// and drawn (a disabled command without a disabled picture as a silhouette
// in the menu's colours), and systems where nothing is drawn.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/bars/ImageMgrProvider.h"
#include "mainwindow/menus/ImageMenuHandler.h"
#include "support/MenuKeys.h"
#include "support/TestCanvas.h"
#include "support/TestWindows.h"
#include "window/core/SystemInfo.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
        // Text items without a picture get an empty one of the same column,
        // measured as the pictures are and drawn as nothing.
        EXPECT_EQ(bitmapOf(menu, 30999), HBMMENU_CALLBACK);
        EXPECT_EQ(bitmapOf(menu, 44001), HBMMENU_CALLBACK);
        EXPECT_NE(bitmapOf(menu, 44002), nullptr);
        EXPECT_EQ(bitmapOf(sub, 30245), nullptr);
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = 30999;
        ASSERT_TRUE(m_handler.OnMeasureItem(&measure));
        EXPECT_GE(measure.itemWidth, 24u);
        EXPECT_GE(measure.itemHeight, 24u);
    }
    DestroyMenu(menu);
}

TEST_F(ImageMenuHandler, APopupWithoutPicturesKeepsItsItemsBare)
{
    HMENU menu = CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    AppendMenuW(menu, MF_STRING, 30999, L"No picture\tCtrl+N");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 30998, L"None either");
    m_handler.OnInitMenuPopup(menu);
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_BITMAP;
        ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item));
        EXPECT_EQ(item.hbmpItem, nullptr) << position;
    }
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_MENU;
    measure.itemID = 30998;
    EXPECT_FALSE(m_handler.OnMeasureItem(&measure));
    DestroyMenu(menu);
}

// A popup shown for real by the system with the handler answering its
// owner's menu messages, read back from the menu's window. Menus mix items
// with and without pictures, and the system lines up the text and shortcut
// columns only from what each item was measured with.
class ShownPopup : public ImageMenuHandler
{
protected:
    struct SItem
    {
        UINT id;
        std::wstring text;
    };
    // One row per item of the popup: per column of the item, one value for
    // the pixels of the lines around its middle.
    using Rows = std::vector<std::vector<uint32_t>>;

    void SetUp() override
    {
        ImageMenuHandler::SetUp();
        m_owner.m_handler = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            switch (message) {
            case WM_INITMENUPOPUP:
                m_handler.OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
                result = 0;
                return true;
            case WM_MEASUREITEM:
                result = m_handler.OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
                return result != FALSE;
            case WM_DRAWITEM:
                result =
                    m_handler.OnDrawItem(m_owner, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
                return result != FALSE;
            }
            return false;
        };
        // Popups are tracked for a shown, foreground owner, as the frame is.
        ASSERT_TRUE(m_owner.Create(L"menu owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200, nullptr,
                                   nullptr, nullptr));
        SetForegroundWindow(m_owner);
    }

    // Shows the items as a popup, reads each item's row, then closes it.
    Rows Show(const std::vector<SItem>& items)
    {
        HMENU menu = CreatePopupMenu();
        for (const SItem& item : items)
            AppendMenuW(menu, MF_STRING, item.id, item.text.c_str());
        Rows rows;
        test::CMenuKeys keys(m_owner, {VK_ESCAPE}, [&] {
            HWND window = test::FindVisibleThreadWindow(L"#32768");
            UpdateWindow(window);
            RECT frame{};
            GetWindowRect(window, &frame);
            test::Canvas canvas(frame.right - frame.left, frame.bottom - frame.top);
            {
                // The whole popup, frame included; released like a GetDC context.
                CClientDC dc;
                dc.Attach(window, GetWindowDC(window));
                BitBlt(canvas.Dc(), 0, 0, canvas.Width(), canvas.Height(), dc, 0, 0, SRCCOPY);
            }
            GdiFlush();
            for (int position = 0; position < GetMenuItemCount(menu); ++position) {
                RECT item{};
                // For a popup the system ignores the window; Wine maps the
                // item from it, so the menu's own window serves both.
                GetMenuItemRect(window, menu, static_cast<UINT>(position), &item);
                OffsetRect(&item, -frame.left, -frame.top);
                // The middle line of the item crosses every letter.
                const int y = (item.top + item.bottom) / 2;
                std::vector<uint32_t> row;
                for (int x = std::max(0L, item.left); x < std::min<LONG>(item.right, canvas.Width()); ++x) {
                    // A few lines around the middle, so that thin strokes
                    // count: one value for the column's band.
                    uint32_t band = 0;
                    for (int line = std::max(0, y - 3); line <= std::min(canvas.Height() - 1, y + 3); ++line)
                        band = band * 31u + canvas.At(x, line);
                    row.push_back(band);
                }
                rows.push_back(row);
            }
        });
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, 100, 100, 0, m_owner, nullptr);
        EXPECT_TRUE(keys.Pressed()) << "the menu was shown";
        DestroyMenu(menu);
        return rows;
    }

    CTestWindow m_owner;
};

// Columns (from the item's left edge) where the band of lines around the
// middle of the row differs from the row's right end, which is background.
std::vector<int> InkColumns(const std::vector<uint32_t>& row, int from, int to)
{
    std::vector<int> ink;
    if (row.empty())
        return ink;
    const uint32_t background = row.back();
    for (int x = std::max(0, from); x < std::min<int>(to, static_cast<int>(row.size())); ++x)
        if (row[static_cast<size_t>(x)] != background)
            ink.push_back(x);
    return ink;
}

TEST_F(ShownPopup, ShortcutsNeverRunIntoTheLongestTextWhetherItHasAPictureOrNot)
{
    // 30104 has a picture (16 pixels at tool size 1, 24 at size 2), 30203
    // and 30205 none. The wider the pictures, the further the system moves
    // the texts right.
    const struct
    {
        int sizeIndex;
        int os;
        UINT longest;
    } cases[] = {
        {2, kWindows7, 30203},
        {2, kWindowsXp, 30203},
        {1, kWindows7, 30203},
        {1, kWindowsXp, 30203},
    };
    for (const auto& c : cases) {
        m_provider.sizeIndex = c.sizeIndex;
        m_handler.SetOsVersion(c.os);
        const std::wstring longText = L"Add to &Wallpaper List, Once More";
        const auto items = [&](const wchar_t* shortcut) {
            std::vector<SItem> list = {
                {30104, L"&Open\tCtrl+O"}, {30203, L"Add\tShift+W"}, {30205, L"Set\tShift+W"}};
            for (SItem& item : list)
                if (item.id == c.longest)
                    item.text = longText + L"\t" + shortcut;
            return list;
        };
        // The same popup twice, the second time without the longest item's
        // shortcut: what differs in its row is that shortcut's ink. Another
        // item keeps a shortcut as wide, so both popups are laid out alike.
        const Rows full = Show(items(L"Shift+W"));
        const Rows bare = Show(items(L""));
        ASSERT_EQ(full.size(), 3u);
        ASSERT_EQ(bare.size(), 3u);
        const size_t at = c.longest == 30104 ? 0 : 1;
        // Wine sometimes gives one of the two popups a wider frame; both
        // columns start at the item's left edge, so the common part counts.
        const size_t width = std::min(full[at].size(), bare[at].size());
        std::vector<int> shortcut;
        for (size_t x = 0; x < width; ++x)
            if (full[at][x] != bare[at][x])
                shortcut.push_back(static_cast<int>(x));
        ASSERT_FALSE(shortcut.empty()) << c.sizeIndex << " " << c.os << " " << c.longest;
        // The text's ink: everything of the bare row right of the picture
        // column (a picture is 16 pixels and starts at the item's left).
        const std::vector<int> text = InkColumns(bare[at], 20, static_cast<int>(bare[at].size()));
        ASSERT_FALSE(text.empty()) << c.sizeIndex << " " << c.os << " " << c.longest;
        EXPECT_LT(text.back(), shortcut.front())
            << "size " << c.sizeIndex << ", os " << c.os << ", longest " << c.longest << ": text ends at "
            << text.back() << ", shortcut starts at " << shortcut.front();
        // And the other rows' shortcuts start in the same column.
        for (size_t other = 0; other < full.size(); ++other) {
            if (other == at || other == 0)
                continue;
            const std::vector<int> ink = InkColumns(full[other], shortcut.front() - 2, shortcut.back() + 1);
            ASSERT_FALSE(ink.empty()) << c.sizeIndex << " " << c.os << " " << c.longest << " row " << other;
            EXPECT_EQ(ink.front(), shortcut.front())
                << c.sizeIndex << " " << c.os << " " << c.longest << " row " << other;
        }
    }
}

} // namespace
