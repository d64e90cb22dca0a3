// The list view's selection and mouse handling in real windows over a
// controller the test fills: clicks with and without Ctrl and Shift posted as
// mouse messages, the deferred selection of a multiple selection, the drag
// threshold, hot tracking, the rubber band driven through the tracker's own
// loop, the right, middle and double click, the image window's current item,
// drops asked and made through the view's registered drop target with real
// data objects, and one real drag from the view to another window.
#include "base/core/Platform.h"

#include "appcore/texts/TextHelpers.h"
#include "base/core/ComPtr.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListTransfer.h"
#include "browser/listview/ImageListView.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "controls/dnd/FileDataObject.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "support/FakeImageItems.h"
#include "support/PumpMessages.h"
#include "support/TestWindows.h"
#include "window/dnd/DropTarget.h"
#include "support/QuietController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using test::MakeItem;
using test::SourceSpec;

namespace {

using test::CNoLoading;
using test::CQuietController;

class CMouseListView : public CImageListView
{
public:
    using CImageListView::CImageListView;

    std::vector<int> renames;
    std::vector<POINT> contextMenus;
    std::vector<POINT> doubleClicks;
    std::vector<int> repainted;

    void OnRenameClicked(int index) override
    {
        renames.push_back(index);
        CImageListView::OnRenameClicked(index);
    }
    int ShowContextMenu(POINT screenPoint) override
    {
        contextMenus.push_back(screenPoint);
        return 1;
    }
    int OnLButtonDoubleClick(POINT point) override
    {
        doubleClicks.push_back(point);
        return 1;
    }
    void RepaintItem(int index) override
    {
        repainted.push_back(index);
        CImageListView::RepaintItem(index);
    }
    void SetLineHeight(int height) { m_lineHeight = height; }
    IDropTarget* GetDropTarget() const { return m_dropTarget.Get(); }
};

class CRecordingSubscriber : public CImageListViewObserver
{
public:
    std::vector<int> activated;
    std::vector<int> counts;
    std::function<void(int)> onActivated;
    void OnItemActivated(int index) override
    {
        activated.push_back(index);
        if (onActivated)
            onActivated(index);
    }
    void OnSelectionCountChanged(int count) override { counts.push_back(count); }
};

// Stands in for the program's data object and drop task: the drag data is a
// plain file list, storages are answered from a table of addresses.
class CFakeTransfer : public IImageListTransfer
{
public:
    int creates = 0;
    bool makeData = true;
    std::function<void()> onCreate;
    std::vector<DWORD> endedEffects;
    std::map<std::wstring, DWORD> storages; // address -> preferred effect
    struct Drop
    {
        std::wstring address;
        DWORD effect;
    };
    std::vector<Drop> drops;

    bool CreateDragData(CImageController*, const CPositionSet& positions, CComPtr<IDataObject>& data) override
    {
        ++creates;
        if (onCreate)
            onCreate();
        if (!makeData)
            return false;
        CFileDataObject* raw = nullptr;
        if (!CFileDataObject::CreateFileDataObject(&raw))
            return false;
        CComPtr<CFileDataObject> object;
        object.Attach(raw);
        for (int i = 0; i < positions.GetSize(); ++i)
            object->GetFiles().Add(L"C:\\pictures\\dragged.png");
        object->SetFormats(true);
        data.Attach(object.Detach());
        return true;
    }
    void OnDragEnded(IDataObject*, DWORD effect) override { endedEffects.push_back(effect); }
    int GetCreateStorageFlags(const wchar_t* address, DWORD* effect) override
    {
        const auto found = storages.find(address);
        if (found == storages.end())
            return 0;
        *effect = found->second;
        return 1;
    }
    bool DropInto(const wchar_t* address, IDataObject*, DWORD effect) override
    {
        drops.push_back(Drop{address, effect});
        return true;
    }
};

CComPtr<IDataObject> MakeFileData()
{
    CFileDataObject* raw = nullptr;
    CComPtr<IDataObject> data;
    if (!CFileDataObject::CreateFileDataObject(&raw))
        return data;
    raw->GetFiles().Add(L"C:\\outside\\dropped.png");
    raw->SetFormats(true);
    data.Attach(raw);
    return data;
}

std::vector<int> Sorted(const CPositionSet& set)
{
    std::vector<int> items;
    for (int i = 0; i < set.GetSize(); ++i)
        items.push_back(set.GetAt(i));
    std::sort(items.begin(), items.end());
    return items;
}

LPARAM At(POINT point)
{
    return MAKELPARAM(point.x, point.y);
}

class ListSelectionWindowTest : public ::testing::Test
{
protected:
    test::CFakeSourceManager m_manager;
    CQuietController m_controller;
    CTestWindow m_parent;
    CNoLoading m_loading;
    CFakeTransfer m_transfer;
    CRecordingSubscriber m_subscriber;
    std::unique_ptr<CMouseListView> m_view;

    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        m_manager.provider.resolvedText = L"C:\\Resolved";
        m_controller.SetServiceManager(&m_manager);
        ASSERT_TRUE(m_parent.Create(L"parent", WS_POPUP, 0, 0, 1200, 1000, nullptr, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (m_view)
            m_view->Unsubscribe(&m_subscriber);
        m_view.reset();
        m_parent.DestroyWindow();
        OleUninitialize();
    }

    // Items addressed "C:\\pictures\\<i>.png".
    void OpenBrowse(int count)
    {
        ASSERT_EQ(m_controller.Open(COpenRequest(L"fake:one"), nullptr), 0);
        for (int i = 0; i < count; ++i) {
            const std::wstring uri = L"C:\\pictures\\" + std::to_wstring(i) + L".png";
            SourceSpec spec;
            spec.flags = CImageItem::kFlagImage;
            spec.name = L"picture.png";
            spec.uri = uri.c_str();
            m_controller.AddItem(MakeItem(spec));
        }
    }
    // Thumbnails without captions: 214 x 216 cells, four to a row in 1000
    // pixels; item 0 current.
    void MakeView(int width = 1000, int height = 800, int showUri = 0)
    {
        m_view = std::make_unique<CMouseListView>(&m_controller);
        m_view->SetLoading(&m_loading);
        m_view->GetContext().SetShowUri(showUri);
        ASSERT_TRUE(m_view->Create(m_parent));
        m_view->SetIconSizes(SIZE{32, 32}, SIZE{16, 16}, SIZE{48, 48});
        m_view->SetLineHeight(20);
        ::MoveWindow(*m_view, 0, 0, width, height, FALSE);
        m_view->Relayout();
        m_view->SetTransfer(&m_transfer);
        m_view->Subscribe(&m_subscriber);
    }
    RECT Cell(int index) const
    {
        RECT cell{};
        EXPECT_TRUE(m_view->GetItemCellRect(index, cell)) << index;
        return cell;
    }
    POINT Center(int index) const
    {
        const RECT cell = Cell(index);
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    // The centre of the cell at row, column where no item is.
    POINT EmptyCell(int row, int column) const
    {
        const CSize size = m_view->GetCellSize();
        return POINT{column * size.cx + size.cx / 2, row * size.cy + size.cy / 2};
    }
    void Post(UINT message, UINT keys, POINT point) { ::PostMessageW(*m_view, message, keys, At(point)); }
    void Pump()
    {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    void Click(POINT point, UINT keys = 0)
    {
        Post(WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
        Post(WM_LBUTTONUP, keys, point);
        Pump();
    }
    std::vector<int> Selection() const { return Sorted(m_view->GetSelection()); }
    int Current() const { return m_view->GetContext().GetCurrentIndex(); }
    POINT ScreenOf(POINT client) const
    {
        ::ClientToScreen(*m_view, &client);
        return client;
    }
};

// --- clicks ---

struct ClickStep
{
    int index; // -1: an empty cell
    UINT keys;
};

struct ClickCase
{
    const char* name;
    std::vector<ClickStep> clicks;
    std::vector<int> selection;
    int current;
    int rangeAnchor;
};

TEST_F(ListSelectionWindowTest, ClicksSelectByTheKeysHeld)
{
    const ClickCase cases[] = {
        {"a click on an unselected item selects only it", {{5, 0}}, {5}, 5, 5},
        {"Ctrl adds an item and makes it current", {{2, 0}, {5, MK_CONTROL}}, {2, 5}, 5, 2},
        {"Ctrl on the current item deselects it and anchors ranges there",
         {{2, 0}, {5, MK_CONTROL}, {5, MK_CONTROL}},
         {2},
         -1,
         5},
        {"Shift selects from the anchor to the item", {{2, 0}, {6, MK_SHIFT}}, {2, 3, 4, 5, 6}, 6, 2},
        {"Shift runs downwards as well", {{6, 0}, {1, MK_SHIFT}}, {1, 2, 3, 4, 5, 6}, 1, 6},
        {"a second Shift range drops what the first had beyond it",
         {{2, 0}, {8, MK_SHIFT}, {4, MK_SHIFT}},
         {2, 3, 4},
         4,
         2},
        {"Ctrl and Shift on empty space change nothing",
         {{3, 0}, {-1, MK_CONTROL}, {-1, MK_SHIFT}},
         {3},
         3,
         3},
        {"a click on empty space leaves only the current item",
         {{2, 0}, {5, MK_CONTROL}, {7, MK_CONTROL}, {-1, 0}},
         {7},
         7,
         7},
    };
    for (const ClickCase& c : cases) {
        OpenBrowse(10);
        MakeView();
        for (const ClickStep& step : c.clicks)
            Click(step.index >= 0 ? Center(step.index) : EmptyCell(3, 1), step.keys);
        EXPECT_EQ(Selection(), c.selection) << c.name;
        EXPECT_EQ(Current(), c.current) << c.name;
        EXPECT_EQ(m_view->GetContext().GetRangeAnchor(), c.rangeAnchor) << c.name;
        EXPECT_FALSE(m_view->IsButtonDown()) << c.name;
        EXPECT_NE(::GetCapture(), m_view->GetHandle()) << c.name;
        m_view->Unsubscribe(&m_subscriber);
        m_view.reset();
    }
}

TEST_F(ListSelectionWindowTest, PressingASelectedItemKeepsTheSelectionUntilTheRelease)
{
    OpenBrowse(10);
    MakeView();
    Click(Center(1));
    Click(Center(3), MK_SHIFT);
    ASSERT_EQ(Selection(), (std::vector<int>{1, 2, 3}));
    Post(WM_LBUTTONDOWN, MK_LBUTTON, Center(2));
    Pump();
    // Pressed, the multiple selection stays so that it can be dragged.
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(m_view->IsButtonDown());
    m_subscriber.activated.clear();
    m_subscriber.counts.clear();
    Post(WM_LBUTTONUP, 0, Center(2));
    Pump();
    EXPECT_EQ(Selection(), (std::vector<int>{2}));
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(m_subscriber.activated, (std::vector<int>{2}));
    EXPECT_EQ(m_subscriber.counts, (std::vector<int>{1}));
    // The picture is not the caption: no rename.
    EXPECT_TRUE(m_view->renames.empty());
}

TEST_F(ListSelectionWindowTest, AClickOnTheCurrentItemOfASelectionTellsOnlyTheNewCount)
{
    OpenBrowse(10);
    MakeView();
    Click(Center(4));
    Click(Center(6), MK_SHIFT);
    m_subscriber.activated.clear();
    m_subscriber.counts.clear();
    Click(Center(6));
    EXPECT_EQ(Selection(), (std::vector<int>{6}));
    EXPECT_TRUE(m_subscriber.activated.empty());
    EXPECT_EQ(m_subscriber.counts, (std::vector<int>{1}));
}

TEST_F(ListSelectionWindowTest, ReleasingOnTheCaptionOfASelectedItemAsksForItsRename)
{
    OpenBrowse(10);
    MakeView(1000, 800, 1);
    Click(Center(5));
    CListCellRects rects;
    ASSERT_TRUE(m_view->GetItemCellRects(5, rects));
    ASSERT_FALSE(IsRectEmpty(&rects.caption));
    const POINT caption{(rects.caption.left + rects.caption.right) / 2,
                        (rects.caption.top + rects.caption.bottom) / 2};
    Click(caption);
    EXPECT_EQ(m_view->renames, (std::vector<int>{5}));
    ASSERT_NE(m_view->GetRenameEdit(), nullptr);
    EXPECT_EQ(m_view->GetRenameIndex(), 5);
    // The next press ends the rename before it does anything else.
    Click(Center(5));
    EXPECT_EQ(m_view->GetRenameIndex(), -1);
    // Ctrl turns the same click into a toggle, with no rename.
    m_view->renames.clear();
    Click(Center(6), MK_CONTROL);
    Click(caption, MK_CONTROL);
    EXPECT_TRUE(m_view->renames.empty());
    EXPECT_EQ(m_view->GetRenameIndex(), -1);
    EXPECT_EQ(Selection(), (std::vector<int>{6}));
}

// --- dragging out ---

TEST_F(ListSelectionWindowTest, OnlyAMoveOfMoreThanFourPixelsStartsADrag)
{
    const struct
    {
        int dx;
        int dy;
        bool drags;
    } cases[] = {
        {4, 0, false}, {0, 4, false}, {-4, -4, false}, {5, 0, true}, {0, -5, true}, {-5, 3, true},
    };
    OpenBrowse(10);
    MakeView();
    m_transfer.makeData = false;
    for (const auto& c : cases) {
        m_transfer.creates = 0;
        const POINT press = Center(5);
        Post(WM_LBUTTONDOWN, MK_LBUTTON, press);
        Post(WM_MOUSEMOVE, MK_LBUTTON, POINT{press.x + c.dx, press.y + c.dy});
        Pump();
        EXPECT_EQ(m_transfer.creates, c.drags ? 1 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(m_view->GetDragState(), CImageListView::kDragNone);
        // A drag that could not start leaves the button up; otherwise the
        // release ends the press.
        EXPECT_EQ(m_view->IsButtonDown(), !c.drags) << c.dx << "," << c.dy;
        Post(WM_LBUTTONUP, 0, press);
        Pump();
        EXPECT_FALSE(m_view->IsButtonDown());
    }
}

TEST_F(ListSelectionWindowTest, APressWhoseReleaseWentElsewhereDragsNothingLater)
{
    const struct
    {
        const char* name;
        bool captureTaken;
        UINT moveKeys;
    } cases[] = {
        {"a move without the left button", false, 0},
        {"a move after another window took the mouse", true, MK_LBUTTON},
    };
    OpenBrowse(10);
    MakeView();
    m_transfer.makeData = false;
    CTestWindow other;
    ASSERT_TRUE(other.CreateHidden());
    for (const auto& c : cases) {
        m_transfer.creates = 0;
        const POINT press = Center(0);
        Post(WM_LBUTTONDOWN, MK_LBUTTON, press);
        Pump();
        ASSERT_TRUE(m_view->IsButtonDown()) << c.name;
        if (c.captureTaken) {
            ::SetCapture(other);
            ::ReleaseCapture();
        }
        Post(WM_MOUSEMOVE, c.moveKeys, POINT{press.x + 30, press.y});
        Pump();
        EXPECT_EQ(m_transfer.creates, 0) << c.name;
        Post(WM_LBUTTONUP, 0, press);
        Pump();
    }
}

TEST_F(ListSelectionWindowTest, APressOnTheMetadataMarkDragsNothing)
{
    OpenBrowse(10);
    MakeView();
    m_view->GetContext().SetShowExif(1);
    m_transfer.makeData = false;
    CListCellRects rects;
    ASSERT_TRUE(m_view->GetItemCellRects(0, rects));
    const POINT mark{rects.image.right - 3, rects.image.bottom - 3};
    ASSERT_EQ(m_view->HitTest(mark), 0);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, mark);
    Post(WM_MOUSEMOVE, MK_LBUTTON, POINT{mark.x - 20, mark.y - 20});
    Post(WM_LBUTTONUP, 0, POINT{mark.x - 20, mark.y - 20});
    Pump();
    EXPECT_EQ(m_transfer.creates, 0);
    // Beside the mark the same gesture drags.
    const POINT picture = Center(0);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, picture);
    Post(WM_MOUSEMOVE, MK_LBUTTON, POINT{picture.x - 20, picture.y - 20});
    Pump();
    EXPECT_EQ(m_transfer.creates, 1);
}

// --- hot tracking ---

TEST_F(ListSelectionWindowTest, TheItemUnderThePointerIsHotUntilThePointerLeaves)
{
    OpenBrowse(10);
    MakeView();
    Post(WM_MOUSEMOVE, 0, Center(5));
    Pump();
    EXPECT_EQ(m_view->GetHotIndex(), 5);
    EXPECT_NE(m_view->GetItemState(5) & CImageListView::kItemHot, 0u);
    m_view->repainted.clear();
    Post(WM_MOUSEMOVE, 0, Center(6));
    Pump();
    EXPECT_EQ(m_view->GetHotIndex(), 6);
    EXPECT_EQ(m_view->repainted, (std::vector<int>{5, 6}));
    Post(WM_MOUSEMOVE, 0, EmptyCell(3, 2));
    Pump();
    EXPECT_EQ(m_view->GetHotIndex(), -1);
    Post(WM_MOUSEMOVE, 0, Center(1));
    Pump();
    ASSERT_EQ(m_view->GetHotIndex(), 1);
    ::PostMessageW(*m_view, WM_MOUSELEAVE, 0, 0);
    Pump();
    EXPECT_EQ(m_view->GetHotIndex(), -1);
    EXPECT_FALSE(m_view->IsTrackingMouse());
}

TEST_F(ListSelectionWindowTest, OnlyTheInnerPartOfACellHitsItsItem)
{
    OpenBrowse(10);
    MakeView();
    const RECT cell = Cell(5);
    CListCellRects rects;
    ASSERT_TRUE(m_view->GetItemCellRects(5, rects));
    const struct
    {
        const char* name;
        POINT point;
        int strict;
        int loose;
    } cases[] = {
        {"the centre", Center(5), 5, 5},
        {"the cell's corner outside the inner rectangle", POINT{cell.left, cell.top}, -1, 5},
        {"a cell past the items", EmptyCell(2, 3), -1, -1},
        {"below every line", POINT{10, 5000}, -1, -1},
        {"left of the content", POINT{-3, 10}, -1, -1},
    };
    ASSERT_GT(rects.inner.left, rects.cell.left);
    for (const auto& c : cases) {
        EXPECT_EQ(m_view->HitTest(c.point), c.strict) << c.name;
        EXPECT_EQ(m_view->HitTestCell(c.point), c.loose) << c.name;
    }
}

TEST_F(ListSelectionWindowTest, InDetailsOnlyTheNameColumnOfARowHitsItsItem)
{
    OpenBrowse(10);
    MakeView();
    ASSERT_EQ(m_view->ApplyStyle(kListStyleDetails, 240), 1);
    m_view->Show();
    CImageListViewHeaderCtrl& header = m_view->GetHeader();
    const int nameItem = header.FindHeaderItem(0);
    ASSERT_GE(nameItem, 0);
    RECT name{};
    ASSERT_TRUE(::SendMessageW(header, HDM_GETITEMRECT, nameItem, reinterpret_cast<LPARAM>(&name)));
    ASSERT_LT(name.right + 20, m_view->GetHeaderWidth());
    const RECT row = Cell(2);
    const int y = (row.top + row.bottom) / 2;
    const struct
    {
        const char* name;
        POINT point;
        int strict;
        int loose;
    } cases[] = {
        {"the name column", POINT{(name.left + name.right) / 2, y}, 2, 2},
        {"a column right of the name", POINT{name.right + 20, y}, -1, 2},
        {"the header above the rows", POINT{(name.left + name.right) / 2, m_view->GetHeaderHeight() / 2}, -1,
         -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_view->HitTest(c.point), c.strict) << c.name;
        EXPECT_EQ(m_view->HitTestCell(c.point), c.loose) << c.name;
    }
}

// --- the rubber band ---

TEST_F(ListSelectionWindowTest, ABandDraggedUpAndLeftSelectsWhatItCoversAndEndsOnTheTopLeftItem)
{
    OpenBrowse(10);
    MakeView();
    Click(Center(9));
    // From the empty cell after item 9 up to the top left of item 0.
    const POINT from = EmptyCell(2, 2);
    const POINT to{Cell(0).left + 5, Cell(0).top + 5};
    Post(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Post(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x - 100, from.y - 100});
    Post(WM_MOUSEMOVE, MK_LBUTTON, to);
    Post(WM_LBUTTONUP, 0, to);
    Pump();
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9}));
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(m_view->GetDragState(), CImageListView::kDragNone);
    EXPECT_FALSE(m_view->IsButtonDown());
    EXPECT_NE(::GetCapture(), m_view->GetHandle());
}

TEST_F(ListSelectionWindowTest, ABandWithCtrlTogglesEveryCoveredItem)
{
    OpenBrowse(10);
    MakeView();
    Click(Center(0));
    Click(Center(5), MK_CONTROL);
    ASSERT_EQ(Selection(), (std::vector<int>{0, 5}));
    // Down and right over items 0, 1, 4 and 5.
    RECT band{};
    band.left = Cell(0).left + 5;
    band.top = Cell(0).top + 5;
    band.right = (Cell(1).left + Cell(1).right) / 2 + 10;
    band.bottom = (Cell(5).top + Cell(5).bottom) / 2 + 10;
    m_view->ApplyRubberBand(band, MK_CONTROL);
    EXPECT_EQ(Selection(), (std::vector<int>{1, 4}));
    // The ending item went out with the current one.
    EXPECT_EQ(Current(), -1);
    EXPECT_EQ(m_view->GetContext().GetRangeAnchor(), 5);
}

TEST_F(ListSelectionWindowTest, ABandWithShiftAddsAndWithoutKeysReplaces)
{
    const struct
    {
        const char* name;
        UINT keys;
        std::vector<int> selection;
    } cases[] = {
        {"Shift adds the covered items to the selection", MK_SHIFT, {1, 2, 3, 6, 7, 9}},
        {"no key makes the covered items the selection", 0, {2, 3, 6, 7}},
    };
    for (const auto& c : cases) {
        OpenBrowse(10);
        MakeView();
        Click(Center(1));
        Click(Center(9), MK_CONTROL);
        // Dragged down and left over items 2, 3, 6 and 7: 6 is bottom left.
        RECT band{};
        band.left = Cell(3).right - 5;
        band.top = Cell(3).top + 5;
        band.right = (Cell(2).left + Cell(2).right) / 2 - 10;
        band.bottom = (Cell(7).top + Cell(7).bottom) / 2 + 10;
        m_subscriber.activated.clear();
        m_view->ApplyRubberBand(band, c.keys);
        EXPECT_EQ(Selection(), c.selection) << c.name;
        EXPECT_EQ(Current(), 6) << c.name;
        EXPECT_EQ(m_subscriber.activated, (std::vector<int>{6})) << c.name;
        m_view->Unsubscribe(&m_subscriber);
        m_view.reset();
    }
}

TEST_F(ListSelectionWindowTest, EscapeDuringTheBandChangesNothing)
{
    OpenBrowse(10);
    MakeView();
    Click(Center(3));
    const POINT from = EmptyCell(3, 3);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Post(WM_MOUSEMOVE, MK_LBUTTON, Center(0));
    ::PostMessageW(*m_view, WM_KEYDOWN, VK_ESCAPE, 0);
    Post(WM_LBUTTONUP, 0, Center(0));
    Pump();
    EXPECT_EQ(Selection(), (std::vector<int>{3}));
    EXPECT_EQ(m_view->GetDragState(), CImageListView::kDragNone);
    EXPECT_FALSE(m_view->IsButtonDown());
}

TEST_F(ListSelectionWindowTest, ABandWhoseCaptureWasTakenEndsAtTheNextRelease)
{
    OpenBrowse(10);
    MakeView();
    Click(Center(3));
    CTestWindow thief;
    ASSERT_TRUE(thief.CreateHidden());
    constexpr UINT kTakeCapture = WM_APP + 7;
    thief.m_handler = [&](UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (message != kTakeCapture)
            return false;
        ::SetCapture(thief);
        result = 0;
        return true;
    };
    const POINT from = EmptyCell(3, 3);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Post(WM_MOUSEMOVE, MK_LBUTTON, Center(0));
    ::PostMessageW(thief, kTakeCapture, 0, 0);
    Post(WM_MOUSEMOVE, MK_LBUTTON, Center(1));
    Pump();
    // The tracker gave up without a release: the band waits for one.
    EXPECT_EQ(m_view->GetDragState(), CImageListView::kDragBand);
    EXPECT_TRUE(m_view->IsButtonDown());
    ::ReleaseCapture();
    Post(WM_LBUTTONUP, 0, Center(1));
    Pump();
    EXPECT_EQ(m_view->GetDragState(), CImageListView::kDragNone);
    EXPECT_FALSE(m_view->IsButtonDown());
    EXPECT_EQ(Selection(), (std::vector<int>{3}));
}

// --- the other buttons ---

TEST_F(ListSelectionWindowTest, TheRightButtonSelectsAnUnselectedItemAndOpensTheContextMenuOnRelease)
{
    OpenBrowse(10);
    MakeView();
    Click(Center(1));
    Click(Center(3), MK_SHIFT);
    Post(WM_RBUTTONDOWN, MK_RBUTTON, Center(2));
    Post(WM_RBUTTONUP, 0, Center(2));
    Pump();
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(m_view->contextMenus.size(), 1u);
    const POINT screen = ScreenOf(Center(2));
    EXPECT_EQ(m_view->contextMenus[0].x, screen.x);
    EXPECT_EQ(m_view->contextMenus[0].y, screen.y);
    Post(WM_RBUTTONDOWN, MK_RBUTTON, Center(7));
    Post(WM_RBUTTONUP, 0, Center(7));
    Pump();
    EXPECT_EQ(Selection(), (std::vector<int>{7}));
    EXPECT_EQ(m_view->contextMenus.size(), 2u);
}

TEST_F(ListSelectionWindowTest, ADoubleClickReachesTheDerivedView)
{
    OpenBrowse(10);
    MakeView();
    Post(WM_LBUTTONDBLCLK, MK_LBUTTON, Center(4));
    Pump();
    ASSERT_EQ(m_view->doubleClicks.size(), 1u);
    EXPECT_EQ(m_view->doubleClicks[0].x, Center(4).x);
    EXPECT_EQ(m_view->doubleClicks[0].y, Center(4).y);
}

TEST_F(ListSelectionWindowTest, AutoScrollMovesWholeUnitsAlongTheBarOnly)
{
    OpenBrowse(1000);
    MakeView();
    EXPECT_EQ(m_view->GetAutoScrollDirections(), CWindowScrollerHandler::kVertical);
    const int unit = m_view->GetLayout().GetScrollUnit().cy;
    ASSERT_GT(unit, 1);
    const int before = m_view->GetContext().GetVerticalPosition();
    m_view->AutoScrollBy(500, unit - 1);
    EXPECT_EQ(m_view->GetContext().GetVerticalPosition(), before);
    m_view->AutoScrollBy(500, 3 * unit + 1);
    EXPECT_EQ(m_view->GetContext().GetVerticalPosition(), before + 3);
    EXPECT_EQ(m_view->GetContext().GetHorizontalPosition(), 0);
}

TEST_F(ListSelectionWindowTest, WithoutABarTheMiddleButtonStartsNoScrolling)
{
    OpenBrowse(5);
    MakeView();
    EXPECT_EQ(m_view->GetAutoScrollDirections(), 0);
    EXPECT_EQ(m_view->OnMButtonDown(Center(0)), 0);
}

// --- the current item ---

TEST_F(ListSelectionWindowTest, TheNewCurrentItemKeepsTheScreenLineOfTheOldOne)
{
    OpenBrowse(1000);
    MakeView();
    ASSERT_EQ(m_view->GetFirstVisibleIndex(), 0);
    m_view->MakeCurrentAndShow(4, false);
    // Within the window, on the next row: the content moves one row up.
    m_view->MakeCurrentAndShow(8, false);
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), 4);
    // Along the same row: no scrolling.
    m_view->MakeCurrentAndShow(9, false);
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), 4);
    // Extending keeps the range.
    m_view->MakeCurrentAndShow(13, true);
    EXPECT_EQ(Selection(), (std::vector<int>{9, 10, 11, 12, 13}));
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), 8);
    EXPECT_EQ(m_view->GetContext().GetRangeAnchor(), 9);
}

TEST_F(ListSelectionWindowTest, TheImageWindowsCurrentItemIsFollowedUnlessItStepsOnItsOwn)
{
    OpenBrowse(1000);
    MakeView();
    m_view->OnCurrentItemChanged(600, 1);
    EXPECT_EQ(Current(), 0);
    m_view->OnCurrentItemChanged(600, 0);
    EXPECT_EQ(Current(), 600);
    EXPECT_EQ(Selection(), (std::vector<int>{600}));
    // Out of view before, its row is now the first one.
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), 600);
    // A change that the view's own announcement caused comes back ignored.
    m_subscriber.onActivated = [this](int) { m_view->OnCurrentItemChanged(3, 0); };
    m_view->SelectSingle(700, false);
    EXPECT_EQ(Current(), 700);
    EXPECT_EQ(m_view->GetFirstVisibleIndex(), 600);
}

TEST_F(ListSelectionWindowTest, SelectionOperationsIgnoreIndexesOutsideTheItems)
{
    OpenBrowse(10);
    MakeView();
    Click(Center(2));
    for (int index : {-1, 10, 5000}) {
        EXPECT_EQ(m_view->SelectSingle(index, false), 0);
        EXPECT_EQ(m_view->ToggleItem(index, true), 0);
        EXPECT_EQ(m_view->SelectRange(index), 0);
        EXPECT_EQ(m_view->MakeCurrentAndShow(index, true), 0);
    }
    EXPECT_EQ(Selection(), (std::vector<int>{2}));
    EXPECT_EQ(m_view->SelectAll(), 1);
    EXPECT_EQ(Selection().size(), 10u);
    EXPECT_EQ(Current(), 2);
}

TEST_F(ListSelectionWindowTest, AShiftClickAfterTheViewScrolledRangesFromTheNewCurrentItem)
{
    OpenBrowse(1000);
    MakeView();
    m_view->MakeCurrentAndShow(4, false);
    m_view->MakeCurrentAndShow(8, false);
    ASSERT_EQ(m_view->GetFirstVisibleIndex(), 4);
    // The scroll anchor follows the top of the view; Shift ranges stay
    // anchored on the item made current.
    EXPECT_EQ(m_view->GetContext().GetRangeAnchor(), 8);
    Click(Center(10), MK_SHIFT);
    EXPECT_EQ(Selection(), (std::vector<int>{8, 9, 10}));
}

TEST_F(ListSelectionWindowTest, TheMetadataMenuListsTheNamedAttributesWithTheirValues)
{
    OpenBrowse(3);
    MakeView();
    CImageItem* item = m_controller.GetItem(1);
    ASSERT_NE(item, nullptr);
    CKnownPtr<CImageAttributes> attributes(new CImageAttributes);
    const auto add = [&](IAttribute* raw) {
        CKnownPtr<IAttribute> attribute(raw);
        if (attributes->Add(attribute.Get()))
            attribute.Detach();
    };
    add(new CImageAttributeString(0, L"Pixavon Camera"));
    add(new CImageAttributeInteger(27, 5)); // no display name
    add(new CImageAttributeInteger(1, 42));
    add(new CImageAttributeInteger(40, 7)); // past the named ids
    item->GetSource()->SetAttributes(attributes.Detach());

    CMenuOwner menu(::CreatePopupMenu());
    ASSERT_TRUE(menu);
    EXPECT_EQ(m_view->FillMetadataMenu(menu, 0), 0);
    ASSERT_EQ(m_view->FillMetadataMenu(menu, 1), 2);
    CString name0, name1;
    ASSERT_TRUE(LoadAttributeName(0, name0));
    ASSERT_TRUE(LoadAttributeName(1, name1));
    const std::wstring expected[2] = {std::wstring(name0.GetText()) + L":\tPixavon Camera",
                                      std::wstring(name1.GetText()) + L":\t42"};
    for (int i = 0; i < 2; ++i) {
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        EXPECT_EQ(std::wstring(text), expected[i]);
        EXPECT_EQ(::GetMenuItemID(menu, i), CImageListView::kFirstMetadataCommand + static_cast<UINT>(i));
    }
}

// --- dropping in ---

class ListDropWindowTest : public ListSelectionWindowTest
{
protected:
    DWORD DragOver(IDropTarget* target, POINT client, DWORD keys = 0,
                   DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE)
    {
        const POINT screen = ScreenOf(client);
        DWORD effect = allowed;
        target->DragOver(keys, POINTL{screen.x, screen.y}, &effect);
        return effect;
    }
    DWORD Drop(IDropTarget* target, IDataObject* data, POINT client, DWORD keys = 0)
    {
        const POINT screen = ScreenOf(client);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->Drop(data, keys, POINTL{screen.x, screen.y}, &effect);
        return effect;
    }
    DWORD Enter(IDropTarget* target, IDataObject* data, POINT client)
    {
        const POINT screen = ScreenOf(client);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragEnter(data, 0, POINTL{screen.x, screen.y}, &effect);
        return effect;
    }
};

TEST_F(ListDropWindowTest, ADropGoesToTheItemOrTheBrowsedLocationWhereAStorageTakesIt)
{
    const struct
    {
        const char* name;
        int index; // -1: empty space
        std::map<std::wstring, DWORD> storages;
        DWORD keys;
        DWORD effect;
        const wchar_t* address;
    } cases[] = {
        {"an item whose storage creates items takes a copy",
         3,
         {{L"C:\\pictures\\3.png", DROPEFFECT_COPY}},
         0,
         DROPEFFECT_COPY,
         L"C:\\pictures\\3.png"},
        {"the storage's preferred move is used",
         3,
         {{L"C:\\pictures\\3.png", DROPEFFECT_MOVE}},
         0,
         DROPEFFECT_MOVE,
         L"C:\\pictures\\3.png"},
        {"Ctrl asks for a copy over a preferred move",
         3,
         {{L"C:\\pictures\\3.png", DROPEFFECT_MOVE}},
         MK_CONTROL,
         DROPEFFECT_COPY,
         L"C:\\pictures\\3.png"},
        {"empty space drops into the browsed location",
         -1,
         {{L"C:\\Resolved", DROPEFFECT_COPY}},
         0,
         DROPEFFECT_COPY,
         L"C:\\Resolved"},
        {"an item whose storage cannot create items refuses",
         3,
         {{L"C:\\Resolved", DROPEFFECT_COPY}},
         0,
         DROPEFFECT_NONE,
         nullptr},
        {"empty space of a location that cannot create items refuses",
         -1,
         {{L"C:\\pictures\\3.png", DROPEFFECT_COPY}},
         0,
         DROPEFFECT_NONE,
         nullptr},
    };
    for (const auto& c : cases) {
        OpenBrowse(10);
        MakeView();
        CString location;
        ASSERT_TRUE(m_controller.GetOpenLocation(location));
        ASSERT_STREQ(location.GetText(), L"C:\\Resolved");
        m_transfer.storages = c.storages;
        m_transfer.drops.clear();
        IDropTarget* target = m_view->GetDropTarget();
        ASSERT_NE(target, nullptr);
        CComPtr<IDataObject> data = MakeFileData();
        const POINT point = c.index >= 0 ? Center(c.index) : EmptyCell(3, 0);
        Enter(target, data.Get(), point);
        EXPECT_EQ(DragOver(target, point, c.keys), c.effect) << c.name;
        EXPECT_EQ(m_view->GetDropHighlightIndex(), c.index) << c.name;
        EXPECT_EQ(Drop(target, data.Get(), point, c.keys), c.effect) << c.name;
        EXPECT_EQ(m_view->GetDropHighlightIndex(), -1) << c.name;
        if (c.address == nullptr) {
            EXPECT_TRUE(m_transfer.drops.empty()) << c.name;
        } else {
            ASSERT_EQ(m_transfer.drops.size(), 1u) << c.name;
            EXPECT_EQ(m_transfer.drops[0].address, c.address) << c.name;
            EXPECT_EQ(m_transfer.drops[0].effect, c.effect) << c.name;
        }
        m_view->Unsubscribe(&m_subscriber);
        m_view.reset();
    }
}

TEST_F(ListDropWindowTest, TheHighlightFollowsThePointerAndGoesWhenItLeaves)
{
    OpenBrowse(10);
    MakeView();
    m_transfer.storages = {{L"C:\\Resolved", DROPEFFECT_COPY}};
    IDropTarget* target = m_view->GetDropTarget();
    ASSERT_NE(target, nullptr);
    CComPtr<IDataObject> data = MakeFileData();
    Enter(target, data.Get(), Center(2));
    EXPECT_EQ(m_view->GetDropHighlightIndex(), 2);
    EXPECT_NE(m_view->GetItemState(2) & CImageListView::kItemDropHighlight, 0u);
    DragOver(target, Center(6));
    EXPECT_EQ(m_view->GetDropHighlightIndex(), 6);
    EXPECT_EQ(m_view->GetItemState(2) & CImageListView::kItemDropHighlight, 0u);
    target->DragLeave();
    EXPECT_EQ(m_view->GetDropHighlightIndex(), -1);
    EXPECT_TRUE(m_transfer.drops.empty());
}

TEST_F(ListDropWindowTest, TheViewsOwnSelectionIsRefusedOnItselfAndOnEmptySpace)
{
    OpenBrowse(10);
    MakeView();
    m_transfer.storages = {{L"C:\\Resolved", DROPEFFECT_COPY},
                           {L"C:\\pictures\\2.png", DROPEFFECT_COPY},
                           {L"C:\\pictures\\7.png", DROPEFFECT_COPY}};
    Click(Center(2));
    Click(Center(3), MK_CONTROL);
    IDropTarget* target = m_view->GetDropTarget();
    ASSERT_NE(target, nullptr);
    std::vector<DWORD> overSelected, overEmpty, overOther, dropped;
    // Asked while the view's own drag runs: the transfer is called with the
    // drag state set, and refuses to start the drag after the questions.
    m_transfer.makeData = false;
    m_transfer.onCreate = [&] {
        ASSERT_EQ(m_view->GetDragState(), CImageListView::kDragOut);
        CComPtr<IDataObject> data = MakeFileData();
        Enter(target, data.Get(), Center(2));
        overSelected.push_back(DragOver(target, Center(2)));
        overEmpty.push_back(DragOver(target, EmptyCell(3, 0)));
        overOther.push_back(DragOver(target, Center(7)));
        dropped.push_back(Drop(target, data.Get(), Center(2)));
    };
    const POINT press = Center(2);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, press);
    Post(WM_MOUSEMOVE, MK_LBUTTON, POINT{press.x + 20, press.y});
    Pump();
    ASSERT_EQ(m_transfer.creates, 1);
    EXPECT_EQ(overSelected, (std::vector<DWORD>{DROPEFFECT_NONE}));
    EXPECT_EQ(overEmpty, (std::vector<DWORD>{DROPEFFECT_NONE}));
    EXPECT_EQ(overOther, (std::vector<DWORD>{DROPEFFECT_COPY}));
    EXPECT_EQ(dropped, (std::vector<DWORD>{DROPEFFECT_NONE}));
    // The refused drop arrived with no effect and did nothing.
    EXPECT_TRUE(m_transfer.drops.empty());
    // Outside its own drag the same place takes the drop.
    CComPtr<IDataObject> data = MakeFileData();
    Enter(target, data.Get(), Center(2));
    EXPECT_EQ(Drop(target, data.Get(), Center(2)), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(m_transfer.drops.size(), 1u);
}

// A window that accepts dropped files and records what reached it.
class CRecordingDropWindow : public CTestWindow, public CDropTargetHandler
{
public:
    std::vector<DWORD> drops;
    UINT format = 0;
    CComPtr<CDropTarget> target;

    void OnDragOver(POINT) override {}
    void OnDragLeave() override {}
    void OnBeforeDrop() override {}
    BOOL QueryDropEffect(POINT, DWORD* suggested, DWORD) override
    {
        *suggested = DROPEFFECT_COPY;
        return TRUE;
    }
    void OnDrop(IDataObject* data, DWORD effect) override
    {
        drops.push_back(effect);
        format = target.Get() != nullptr ? target->GetAcceptedFormat() : 0;
        (void)data;
    }
};

TEST_F(ListSelectionWindowTest, DraggingTheSelectionDropsItOnAnotherWindow)
{
    CRecordingDropWindow receiver;
    ASSERT_TRUE(
        receiver.Create(L"receiver", WS_POPUP | WS_VISIBLE, 1000, 700, 200, 200, nullptr, nullptr, nullptr));
    ::SetWindowPos(receiver, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    receiver.target.Attach(new CDropTarget(&receiver));
    ASSERT_TRUE(RegisterDropTarget(receiver.target.Get(), receiver));
    ::UpdateWindow(receiver);

    OpenBrowse(10);
    MakeView();
    Click(Center(1));
    Click(Center(2), MK_SHIFT);
    // No button is really down, so OLE drops at once where the pointer is.
    ASSERT_TRUE(test::PlacePointer(POINT{1100, 800}));
    const POINT press = Center(2);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, press);
    Post(WM_MOUSEMOVE, MK_LBUTTON, POINT{press.x + 10, press.y + 10});
    Pump();
    EXPECT_EQ(m_transfer.creates, 1);
    EXPECT_EQ(receiver.drops, (std::vector<DWORD>{DROPEFFECT_COPY}));
    EXPECT_EQ(receiver.format, static_cast<UINT>(CF_HDROP));
    EXPECT_EQ(m_transfer.endedEffects, (std::vector<DWORD>{DROPEFFECT_COPY}));
    EXPECT_EQ(m_view->GetDragState(), CImageListView::kDragNone);
    EXPECT_FALSE(m_view->IsButtonDown());
    // The selection went out as it was.
    EXPECT_EQ(Selection(), (std::vector<int>{1, 2}));

    RevokeDropTarget(receiver.target.Get(), receiver);
    receiver.target.Reset();
}

} // namespace
