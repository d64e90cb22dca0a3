// The list view's keys and commands on real windows: the wheel stepping the
// style and size, navigation in both layouts, type-to-find with its timer,
// category keys, sorting from the header, the rename edit and the check of
// the typed name, the commands' enabling rules, delete and print with the
// controller lock, and the auto-rebuild timer.
#include "base/core/Platform.h"

#include "browser/listview/ListViewKeysFixture.h"
#include "window/print/StandInPrinter.h"

#include <commctrl.h>

using test::CListViewKeysTest;
using test::CRecordingCmdUI;

namespace {

struct CWheelCase
{
    const char* name;
    int style;
    int size;
    UINT keys;
    short delta;
    bool extraLarge;
    int expectedStyle;
    int expectedSize;
};

TEST_F(CListViewKeysTest, TheWheelWithShiftOrCtrlStepsTheStyleAndSize)
{
    OpenNumbered(20);
    MakeView();
    const short away = WHEEL_DELTA;
    const short towards = -WHEEL_DELTA;
    const CWheelCase cases[] = {
        {"thumbnails smaller", kListStyleThumbnails, 200, MK_SHIFT, towards, true, kListStyleThumbnails, 192},
        {"thumbnails down to the least", kListStyleThumbnails, 50, MK_SHIFT, towards, true,
         kListStyleThumbnails, 48},
        {"least thumbnails become tiles", kListStyleThumbnails, 48, MK_SHIFT, towards, true, kListStyleTiles,
         240},
        {"least thumbnails without extra-large icons", kListStyleThumbnails, 48, MK_CONTROL, towards, false,
         kListStyleLargeIcons, 240},
        {"thumbnails larger", kListStyleThumbnails, 200, MK_SHIFT, away, true, kListStyleThumbnails, 208},
        {"thumbnails stop at the most", kListStyleThumbnails, 476, MK_SHIFT, away, true, kListStyleThumbnails,
         480},
        {"ctrl shrinks large icon captions", kListStyleLargeIcons, 240, MK_CONTROL, towards, true,
         kListStyleLargeIcons, 232},
        {"shift switches large icons to small", kListStyleLargeIcons, 240, MK_SHIFT, towards, true,
         kListStyleSmallIcons, 240},
        {"ctrl at the least caption switches", kListStyleLargeIcons, 70, MK_CONTROL, towards, true,
         kListStyleSmallIcons, 240},
        {"ctrl at the most caption goes to tiles", kListStyleLargeIcons, 512, MK_CONTROL, away, true,
         kListStyleTiles, 240},
        {"or to thumbnails without extra-large icons", kListStyleLargeIcons, 512, MK_CONTROL, away, false,
         kListStyleThumbnails, 196},
        {"ctrl grows small icon captions", kListStyleSmallIcons, 240, MK_CONTROL, away, true,
         kListStyleSmallIcons, 248},
        {"small icons to details", kListStyleSmallIcons, 240, MK_SHIFT, towards, true, kListStyleDetails,
         240},
        {"small icons to large", kListStyleSmallIcons, 240, MK_SHIFT, away, true, kListStyleLargeIcons, 240},
        {"details stay", kListStyleDetails, 240, MK_SHIFT, towards, true, kListStyleDetails, 240},
        {"details to small icons", kListStyleDetails, 300, MK_SHIFT, away, true, kListStyleSmallIcons, 240},
        {"tiles to large icons", kListStyleTiles, 240, MK_SHIFT, towards, true, kListStyleLargeIcons, 240},
        {"tiles to thumbnails", kListStyleTiles, 240, MK_SHIFT, away, true, kListStyleThumbnails, 196},
        {"ctrl shrinks tile captions", kListStyleTiles, 240, MK_CONTROL, towards, true, kListStyleTiles, 232},
    };
    for (const CWheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->SetIconSizes(SIZE{32, 32}, SIZE{16, 16}, c.extraLarge ? SIZE{48, 48} : SIZE{0, 0});
        m_view->GetContext().SetThumbnailStyle(c.style);
        m_view->GetContext().SetThumbnailSize(c.style == kListStyleThumbnails ? c.size : 196);
        m_view->GetContext().SetCaptionSize(c.style == kListStyleThumbnails ? 240 : c.size);
        POINT screen{10, 10};
        ::ClientToScreen(*m_view, &screen);
        Post(WM_MOUSEWHEEL, MAKEWPARAM(c.keys, static_cast<WORD>(c.delta)), MAKELPARAM(screen.x, screen.y));
        EXPECT_EQ(m_view->GetContext().GetThumbnailStyle(), c.expectedStyle);
        const int size = c.expectedStyle == kListStyleThumbnails ? m_view->GetContext().GetThumbnailSize()
                                                                 : m_view->GetContext().GetCaptionSize();
        EXPECT_EQ(size, c.expectedSize);
    }
}

TEST_F(CListViewKeysTest, NavigationMovesAlongTheLayout)
{
    OpenNumbered(30);
    MakeView();
    struct Case
    {
        const char* name;
        bool vertical;
        int active;
        UINT command;
        // In items per line (n) and count (c): target = a * n + b + c * k.
        int perLine;
        int plus;
        int countTimes;
    };
    using V = CImageListView;
    const Case cases[] = {
        {"right", true, 5, V::kCmdRight, 0, 6, 0},
        {"left", true, 5, V::kCmdLeft, 0, 4, 0},
        {"down a line", true, 1, V::kCmdDown, 1, 1, 0},
        {"up a line", true, 9, V::kCmdUp, -1, 9, 0},
        {"home", true, 9, V::kCmdHome, 0, 0, 0},
        {"end", true, 0, V::kCmdEnd, 0, -1, 1},
        {"horizontal right moves a column", false, 1, V::kCmdRight, 1, 1, 0},
        {"horizontal down moves a row", false, 1, V::kCmdDown, 0, 2, 0},
        {"horizontal up", false, 2, V::kCmdUp, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->ApplyScrollMode(c.vertical ? 1 : 0);
        const int n = m_view->GetLayout().GetItemsPerLine();
        ASSERT_GT(n, 1);
        m_view->SelectSingle(c.active, true);
        Command(c.command);
        const int target = c.perLine * n + c.plus + c.countTimes * 30;
        EXPECT_EQ(Current(), target);
        EXPECT_EQ(Selection(), std::vector<int>{target});
    }
}

TEST_F(CListViewKeysTest, NavigationStopsAtTheEdgesAndShiftExtends)
{
    OpenNumbered(10);
    MakeView();
    const int n = m_view->GetLayout().GetItemsPerLine();
    ASSERT_EQ(n, 4);

    // Down at the last line goes nowhere and is not offered.
    m_view->SelectSingle(9, true);
    EXPECT_EQ(Enabled(CImageListView::kCmdDown), 0);
    Command(CImageListView::kCmdDown);
    EXPECT_EQ(Current(), 9);
    EXPECT_EQ(Enabled(CImageListView::kCmdEnd), 0);
    EXPECT_EQ(Enabled(CImageListView::kCmdHome), 1);

    m_view->SelectSingle(0, true);
    EXPECT_EQ(Enabled(CImageListView::kCmdHome), 0);
    EXPECT_EQ(Enabled(CImageListView::kCmdUp), 0);
    EXPECT_EQ(Enabled(CImageListView::kCmdLeft), 0);
    EXPECT_EQ(Enabled(CImageListView::kCmdRight), 1);

    Command(CImageListView::kCmdShiftRight);
    Command(CImageListView::kCmdShiftDown);
    EXPECT_EQ(Current(), 5);
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // End selects the last item even when the active one is in view.
    m_view->SelectSingle(8, true);
    Command(CImageListView::kCmdEnd);
    EXPECT_EQ(Current(), 9);
    EXPECT_EQ(Selection(), std::vector<int>{9});
}

TEST_F(CListViewKeysTest, TypedLettersFindItemsUntilTheTimerForgetsThem)
{
    OpenBrowse({L"apple.jpg", L"beach.jpg", L"bed.jpg", L"berry.jpg", L"cat.jpg", L"bench.jpg"});
    MakeView();
    m_view->SelectSingle(0, true);

    // Repeating a letter steps through the names that begin with it.
    const int expected[] = {1, 2, 3, 5, 1};
    for (int found : expected) {
        Post(WM_CHAR, L'b', 0);
        EXPECT_EQ(Current(), found);
    }
    EXPECT_EQ(::KillTimer(*m_view, CImageListView::kSearchTimer), TRUE);

    // A second letter looks for the prefix from the active item itself...
    m_view->SelectSingle(0, true);
    Post(WM_TIMER, CImageListView::kSearchTimer, 0);
    Post(WM_CHAR, L'b', 0);
    Post(WM_CHAR, L'e', 0);
    EXPECT_EQ(Current(), 1);
    Post(WM_CHAR, L'n', 0);
    EXPECT_EQ(Current(), 5);
    EXPECT_STREQ(m_view->GetSearchContext().GetText().GetText(), L"ben");

    // ...until the timer fires: then "c" starts a new text.
    Post(WM_TIMER, CImageListView::kSearchTimer, 0);
    EXPECT_STREQ(m_view->GetSearchContext().GetText().GetText(), L"");
    Post(WM_CHAR, L'c', 0);
    EXPECT_EQ(Current(), 4);

    // Nothing happens while idle.
    m_controller.Close();
    Post(WM_CHAR, L'a', 0);
    EXPECT_EQ(Current(), -1);
}

TEST_F(CListViewKeysTest, CategoryKeysMoveOrCopyTheSelectionInOrganizeMode)
{
    OpenNumbered(8);
    MakeView();
    m_view->organize = true;
    Select({5, 1, 3});

    Post(WM_CHAR, L'a', 0);
    ASSERT_EQ(m_operations.Names(), std::vector<std::string>{"move"});
    EXPECT_EQ(m_operations.calls[0].text, L"C:\\Sorted\\Animals");
    EXPECT_EQ(m_operations.calls[0].positions, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(m_operations.calls[0].value, 0);
    // The key is not a search.
    EXPECT_STREQ(m_view->GetSearchContext().GetText().GetText(), L"");

    // Keys without a category, or without a selection, do nothing.
    m_operations.calls.clear();
    Post(WM_CHAR, L'z', 0);
    m_view->GetContext().SetCurrentIndex(-1);
    Post(WM_CHAR, L'a', 0);
    EXPECT_TRUE(m_operations.calls.empty());
}

TEST_F(CListViewKeysTest, HeaderClicksSortAndToggleTheOrderKeepingTheCurrentItem)
{
    OpenBrowse({L"c.jpg", L"a.jpg", L"d.jpg", L"b.jpg"});
    MakeView();
    m_view->ApplyStyle(kListStyleDetails, 240);
    m_view->SelectSingle(2, true); // d.jpg
    HWND header = m_view->GetHeader().GetHandle();
    ASSERT_NE(header, nullptr);
    const int nameItem = m_view->GetHeader().FindHeaderItem(0);
    ASSERT_GE(nameItem, 0);

    auto click = [&] {
        NMHEADERW notify{};
        notify.hdr.hwndFrom = header;
        notify.hdr.idFrom = CImageListView::kHeaderId;
        notify.hdr.code = HDN_ITEMCLICKW;
        notify.iItem = nameItem;
        ::SendMessageW(*m_view, WM_NOTIFY, CImageListView::kHeaderId, reinterpret_cast<LPARAM>(&notify));
    };
    auto names = [&] {
        std::wstring joined;
        for (int i = 0; i < m_controller.GetCount(); ++i)
            joined += m_controller.GetItem(i)->GetSource()->GetName()[0];
        return joined;
    };
    const wchar_t* orders[] = {L"abcd", L"dcba", L"abcd"};
    const bool ascending[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        click();
        EXPECT_EQ(names(), orders[i]);
        EXPECT_EQ(m_view->GetSortContext().IsAscending(), ascending[i]);
        EXPECT_EQ(m_view->GetSortContext().GetSortedKind(), 2);
        // d.jpg stays the current item wherever it went.
        ASSERT_GE(Current(), 0);
        EXPECT_STREQ(m_controller.GetItem(Current())->GetSource()->GetName(), L"d.jpg");
    }
    // Another column sorts ascending again.
    EXPECT_EQ(m_view->Sort(3, 0), 0);
    EXPECT_TRUE(m_view->GetSortContext().IsAscending());
    // Kind 0 leaves the order as it is.
    EXPECT_EQ(m_view->Sort(0, 0), 0);
    m_controller.Close();
    EXPECT_EQ(m_view->Sort(2, 0), -1);
}

TEST_F(CListViewKeysTest, HeaderActionsEndAnOpenRenameAndAResizedColumnWidensTheHeader)
{
    OpenBrowse({L"one.jpg", L"two.jpg"});
    MakeView();
    m_view->ApplyStyle(kListStyleDetails, 240);
    HWND header = m_view->GetHeader().GetHandle();
    const int nameItem = m_view->GetHeader().FindHeaderItem(0);
    auto notify = [&](UINT code) {
        NMHEADERW message{};
        message.hdr.hwndFrom = header;
        message.hdr.idFrom = CImageListView::kHeaderId;
        message.hdr.code = code;
        message.iItem = nameItem;
        ::SendMessageW(*m_view, WM_NOTIFY, CImageListView::kHeaderId, reinterpret_cast<LPARAM>(&message));
    };
    const UINT ending[] = {HDN_BEGINTRACKW, HDN_BEGINDRAG, HDN_ITEMCHANGINGW, HDN_ITEMCLICKW};
    for (UINT code : ending) {
        SCOPED_TRACE(static_cast<int>(code));
        ASSERT_TRUE(m_view->BeginRename(0));
        ::SetWindowTextW(*m_view->GetRenameEdit(), L"one.jpg");
        notify(code);
        Pump();
        EXPECT_EQ(m_view->GetRenameEdit(), nullptr);
        EXPECT_EQ(m_view->GetRenameIndex(), -1);
    }

    // The header takes the new width once the notification is answered; the
    // view follows afterwards.
    const int before = m_view->GetHeaderWidth();
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    ASSERT_TRUE(::SendMessageW(header, HDM_GETITEMW, nameItem, reinterpret_cast<LPARAM>(&item)));
    item.cxy += 300;
    notify(HDN_ENDTRACKW);
    ::SendMessageW(header, HDM_SETITEMW, nameItem, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(m_view->GetHeaderWidth(), before);
    Pump();
    EXPECT_EQ(m_view->GetHeaderWidth(), before + 300);
}

TEST_F(CListViewKeysTest, ColumnCommandsShowAndHideColumnsButNeverTheName)
{
    OpenNumbered(3);
    MakeView();
    m_view->ApplyStyle(kListStyleDetails, 240);
    CImageListViewHeaderCtrl& header = m_view->GetHeader();
    const int shown = header.IsColumnShown(2);
    const UINT command = CImageListView::kCmdFirstColumn + 2;

    CRecordingCmdUI record;
    record.m_id = command;
    m_view->OnUpdateCmdUI(&record);
    EXPECT_EQ(record.enabled, 1);
    EXPECT_EQ(record.checked, shown ? 1 : 0);

    Command(command);
    EXPECT_NE(header.IsColumnShown(2), shown);
    Command(command);
    EXPECT_EQ(header.IsColumnShown(2), shown);

    EXPECT_EQ(Enabled(CImageListView::kCmdFirstColumn), 0);
    Command(CImageListView::kCmdFirstColumn);
    EXPECT_TRUE(header.IsColumnShown(0));
}

TEST_F(CListViewKeysTest, RenamePreselectsTheNameBeforeItsOwnExtension)
{
    OpenBrowse({L"IMG_01.jpeg", L"notes.txt.jpg", L"README"});
    MakeView();
    struct Case
    {
        int index;
        int selectionEnd;
    };
    // The item's extension of the second is "jpg": only ".jpg" stays out.
    const Case cases[] = {{0, 6}, {1, 9}, {2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(m_view->BeginRename(c.index));
        CImageListViewEdit* edit = m_view->GetRenameEdit();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(m_view->GetRenameIndex(), c.index);
        DWORD start = 99;
        DWORD end = 99;
        ::SendMessageW(*edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(c.selectionEnd));
        // Escape keeps the old name and closes the edit.
        ::SendMessageW(*edit, WM_KEYDOWN, VK_ESCAPE, 0);
        Pump();
        EXPECT_EQ(m_view->GetRenameEdit(), nullptr);
    }
    EXPECT_TRUE(m_operations.calls.empty());
}

TEST_F(CListViewKeysTest, AClickOnTheSelectedItemsNameOpensItsRename)
{
    OpenBrowse({L"one.jpg", L"two.jpg"});
    MakeView();
    m_view->SelectSingle(1, true);
    RECT name{};
    ASSERT_TRUE(m_view->GetItemNameRect(1, name));
    const LPARAM point = MAKELPARAM((name.left + name.right) / 2, (name.top + name.bottom) / 2);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, point);
    Post(WM_LBUTTONUP, 0, point);
    ASSERT_NE(m_view->GetRenameEdit(), nullptr);
    EXPECT_EQ(m_view->GetRenameEdit()->GetIndex(), 1);
    ::SendMessageW(*m_view->GetRenameEdit(), WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_EQ(m_view->GetRenameEdit(), nullptr);
    EXPECT_TRUE(m_operations.calls.empty());
}

TEST_F(CListViewKeysTest, EnterCommitsTheTypedNameAndTheSameNameCallsNobody)
{
    OpenBrowse({L"one.jpg", L"two.jpg"});
    MakeView();
    m_view->SelectSingle(1, true);
    Command(CImageListView::kCmdRename);
    CImageListViewEdit* edit = m_view->GetRenameEdit();
    ASSERT_NE(edit, nullptr);
    ::SetWindowTextW(*edit, L"three.jpg");
    ::SendMessageW(*edit, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(m_view->GetRenameEdit(), nullptr);
    EXPECT_EQ(m_view->GetRenameIndex(), -1);
    ASSERT_EQ(m_operations.Names(), std::vector<std::string>{"rename"});
    EXPECT_EQ(m_operations.calls[0].text, L"three.jpg");
    EXPECT_EQ(m_operations.calls[0].value, 1);

    m_operations.calls.clear();
    EXPECT_TRUE(m_view->SetItemName(0, L"one.jpg"));
    EXPECT_TRUE(m_operations.calls.empty());

    m_operations.result = -1;
    EXPECT_FALSE(m_view->SetItemName(0, L"uno.jpg"));
}

TEST_F(CListViewKeysTest, TheEditKeepsItsKeysFromTheFramesAcceleratorsButTab)
{
    OpenBrowse({L"one.jpg"});
    MakeView();
    ASSERT_TRUE(m_view->BeginRename(0));
    CImageListViewEdit* edit = m_view->GetRenameEdit();
    struct Case
    {
        UINT message;
        WPARAM key;
        bool taken;
    };
    const Case cases[] = {{WM_KEYDOWN, 'C', true},
                          {WM_KEYDOWN, VK_F2, true},
                          {WM_CHAR, L'x', true},
                          {WM_KEYDOWN, VK_TAB, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        MSG message{*edit, c.message, c.key, 0, 0, {0, 0}};
        EXPECT_EQ(edit->PreTranslateMessage(&message), c.taken);
    }
    edit->Discard();
    EXPECT_EQ(m_view->GetRenameEdit(), nullptr);
    EXPECT_TRUE(m_operations.calls.empty());
}

TEST_F(CListViewKeysTest, AStyleChangeCommitsAnOpenRenameAndAClosingViewDropsIt)
{
    OpenBrowse({L"one.jpg", L"two.jpg"});
    MakeView();
    ASSERT_TRUE(m_view->BeginRename(0));
    ASSERT_EQ(::GetFocus(), m_view->GetRenameEdit()->GetHandle());
    ::SetWindowTextW(*m_view->GetRenameEdit(), L"uno.jpg");
    m_view->ApplyStyle(kListStyleLargeIcons, 240);
    Pump();
    EXPECT_EQ(m_view->GetRenameEdit(), nullptr);
    ASSERT_EQ(m_operations.Names(), std::vector<std::string>{"rename"});
    EXPECT_EQ(m_operations.calls[0].text, L"uno.jpg");

    m_operations.calls.clear();
    ASSERT_TRUE(m_view->BeginRename(1));
    ::SetWindowTextW(*m_view->GetRenameEdit(), L"dos.jpg");
    m_view.reset();
    Pump();
    EXPECT_TRUE(m_operations.calls.empty());
}

TEST_F(CListViewKeysTest, NamesThatWouldLeaveTheFolderAreRefusedWithAMessage)
{
    OpenBrowse({L"photo.jpg"});
    MakeView();
    test::CRecordedBoxes boxes;
    const wchar_t* refused[] = {
        L"..\\photo.jpg", L"sub/photo.jpg", L"C:photo.jpg", L"a*b.jpg", L"what?.jpg", L"\"q\".jpg",
        L"<x>.jpg",       L"a|b.jpg",       L".",           L"..",      L"",          L"a\nb.jpg",
        L"tab\t.jpg",     L"\x1B.jpg"};
    for (const wchar_t* name : refused) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(boxes.Texts().size()));
        EXPECT_FALSE(CImageListView::IsValidItemName(name));
        EXPECT_FALSE(m_view->SetItemName(0, name));
    }
    EXPECT_TRUE(m_operations.calls.empty());
    EXPECT_EQ(boxes.Texts().size(), std::size(refused));

    const wchar_t* accepted[] = {L"photo 2.jpg", L"...jpg", L".hidden", L"a..b.jpg", L"\x00E9t\x00E9.jpg"};
    for (const wchar_t* name : accepted) {
        SCOPED_TRACE(static_cast<int>(name[0]));
        EXPECT_TRUE(CImageListView::IsValidItemName(name));
        EXPECT_TRUE(m_view->SetItemName(0, name));
    }
    EXPECT_EQ(m_operations.calls.size(), std::size(accepted));
}

TEST_F(CListViewKeysTest, NoEditOpensWhereTheNameIsNotShown)
{
    OpenNumbered(40);
    MakeView();
    // Thumbnails without captions show no name to edit.
    m_view->ApplyShowUri(0);
    EXPECT_FALSE(m_view->BeginRename(0));
    EXPECT_EQ(m_view->GetRenameEdit(), nullptr);
    m_view->ApplyShowUri(1);
    // An item above the first visible line has none either.
    m_view->ScrollByUnits(0, 1000);
    ASSERT_GT(m_view->GetFirstVisibleIndex(), 0);
    EXPECT_FALSE(m_view->BeginRename(0));
    EXPECT_EQ(m_view->GetRenameEdit(), nullptr);
}

TEST_F(CListViewKeysTest, CommandsAreOfferedByTheirRules)
{
    OpenNumbered(4);
    MakeView();
    GiveImage(2);
    using V = CImageListView;
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        int busy;
        UINT command;
        int enabled;
    };
    const Case cases[] = {
        {"refresh needs a selection", {}, -1, V::kCmdRefresh, 0},
        {"refresh", {0}, -1, V::kCmdRefresh, 1},
        {"copy", {0, 1}, -1, V::kCmdCopy, 1},
        {"rename needs a selection", {}, -1, V::kCmdRename, 0},
        {"a busy single item cannot be deleted", {1}, 1, V::kCmdDelete, 0},
        {"two with one busy can", {0, 1}, 1, V::kCmdDelete, 1},
        {"delete one", {0}, -1, V::kCmdDelete, 1},
        {"print needs a loaded image", {0}, -1, V::kCmdPrint, 0},
        {"print", {2}, -1, V::kCmdPrint, 1},
        {"print only one", {2, 3}, -1, V::kCmdPrint, 0},
        {"wallpaper", {2}, -1, V::kCmdWallpaperFitDesktop, 1},
        {"select all", {}, -1, V::kCmdSelectAll, 1},
        {"paste", {}, -1, V::kCmdPaste, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view->GetContext().SetCurrentIndex(-1);
        for (int index : c.selected)
            m_view->GetContext().AddToSelection(index, false);
        if (c.busy >= 0)
            m_controller.GetItem(c.busy)->SetTaskFlag(kTaskThumbnail, true);
        EXPECT_EQ(Enabled(c.command), c.enabled);
        if (c.busy >= 0)
            m_controller.GetItem(c.busy)->SetTaskFlag(kTaskThumbnail, false);
    }
    m_operations.canPaste = false;
    EXPECT_EQ(Enabled(V::kCmdPaste), 0);
    m_operations.canPaste = true;
    m_operations.acceptsNew = false;
    EXPECT_EQ(Enabled(V::kCmdPaste), 0);

    // Unknown commands go to HandleCommand, and nothing is enabled idle.
    Command(40000);
    EXPECT_EQ(m_view->handled, std::vector<UINT>{40000});
    m_controller.Close();
    EXPECT_EQ(Enabled(V::kCmdSelectAll), 0);
}

TEST_F(CListViewKeysTest, CommandsReachTheOperationsWithTheSortedSelection)
{
    OpenNumbered(5);
    MakeView();
    GiveImage(4);
    using V = CImageListView;
    Select({3, 0});
    Command(V::kCmdCopy);
    Command(V::kCmdCut);
    Command(V::kCmdCopyAddress);
    Command(V::kCmdProperties);
    Command(V::kCmdPaste);
    ASSERT_EQ(m_operations.Names(),
              (std::vector<std::string>{"clipboard", "clipboard", "addresses", "properties", "paste"}));
    EXPECT_EQ(m_operations.calls[0].value, static_cast<int>(DROPEFFECT_COPY));
    EXPECT_EQ(m_operations.calls[1].value, static_cast<int>(DROPEFFECT_MOVE));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_operations.calls[i].positions, (std::vector<int>{0, 3}));

    m_operations.calls.clear();
    m_view->SelectSingle(4, true);
    const std::pair<UINT, int> wallpapers[] = {{V::kCmdWallpaperCenter, 0},
                                               {V::kCmdWallpaperTile, 1},
                                               {V::kCmdWallpaperStretch, 2},
                                               {V::kCmdWallpaperFitDesktop, 3},
                                               {V::kCmdWallpaperFitPicture, 4}};
    for (const auto& [command, style] : wallpapers) {
        Command(command);
        ASSERT_FALSE(m_operations.calls.empty());
        EXPECT_EQ(m_operations.calls.back().value, style);
        EXPECT_EQ(m_operations.calls.back().positions, std::vector<int>{4});
    }
    Command(V::kCmdPrintPreview);
    EXPECT_EQ(m_view->previews, std::vector<std::wstring>{L"C:\\Pictures\\item4.jpg"});

    // Close Image takes the items off the list only.
    m_operations.calls.clear();
    Select({1, 2});
    Command(V::kCmdCloseImage);
    EXPECT_EQ(m_controller.GetCount(), 3);
    EXPECT_TRUE(m_operations.calls.empty());

    Command(V::kCmdSelectAll);
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2}));
}

TEST_F(CListViewKeysTest, SearchResultsWaitWhileOperationsWorkOnTheSelection)
{
    OpenNumbered(4);
    MakeView();
    Select({3, 1});
    for (bool stable : {true, false}) {
        SCOPED_TRACE(stable);
        m_controller.stable = stable;
        m_operations.calls.clear();
        EXPECT_TRUE(m_view->TransferSelectionToFolder(L"C:\\Out", true));
        Command(CImageListView::kCmdDelete);
        ASSERT_EQ(m_operations.Names(), (std::vector<std::string>{"move", "confirm", "delete"}));
        EXPECT_EQ(m_operations.calls[0].positions, (std::vector<int>{1, 3}));
        EXPECT_EQ(m_operations.calls[0].value, 1);
        EXPECT_EQ(m_operations.calls[0].mergeHeld, !stable);
        EXPECT_EQ(m_operations.calls[2].mergeHeld, !stable);
        EXPECT_FALSE(m_controller.IsSearchMergeHeld());
    }
    m_operations.result = -1;
    EXPECT_FALSE(m_view->TransferSelectionToFolder(L"C:\\Out", false));
    m_view->GetContext().SetCurrentIndex(-1);
    m_operations.calls.clear();
    EXPECT_FALSE(m_view->TransferSelectionToFolder(L"C:\\Out", false));
    EXPECT_TRUE(m_operations.calls.empty());
}

TEST_F(CListViewKeysTest, OnlyASingleSelectedItemIsSavedThroughAnExplorer)
{
    OpenNumbered(3);
    MakeView();
    Select({0, 2});
    EXPECT_FALSE(m_view->SaveSelectionWith(nullptr));
    EXPECT_TRUE(m_operations.calls.empty());
    m_view->SelectSingle(2, true);
    m_controller.stable = false;
    EXPECT_TRUE(m_view->SaveSelectionWith(nullptr));
    ASSERT_EQ(m_operations.Names(), std::vector<std::string>{"save"});
    EXPECT_EQ(m_operations.calls[0].value, 2);
    EXPECT_TRUE(m_operations.calls[0].mergeHeld);
    EXPECT_FALSE(m_controller.IsSearchMergeHeld());
}

TEST_F(CListViewKeysTest, DeleteAsksThenDeletesWithTheControllerLockedOnEveryPath)
{
    OpenNumbered(4);
    MakeView();
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        bool confirm;
        const wchar_t* setting;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"one, confirmed", {2}, true, L"DeleteConfirmSingle", {"confirm", "delete"}},
        {"several, confirmed", {3, 1}, true, L"DeleteConfirmMultiple", {"confirm", "delete"}},
        {"refused", {2}, false, L"DeleteConfirmSingle", {"confirm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_operations.calls.clear();
        m_operations.confirm = c.confirm;
        m_view->GetContext().SetCurrentIndex(-1);
        for (int index : c.selected)
            m_view->GetContext().AddToSelection(index, false);
        Command(CImageListView::kCmdDelete);
        ASSERT_EQ(m_operations.Names(), c.calls);
        EXPECT_EQ(m_operations.calls[0].text.substr(0, m_operations.calls[0].text.find(L'|')), c.setting);
        EXPECT_NE(m_operations.calls[0].text.find(L"Are you sure you want to delete the selected item(s)?"),
                  std::wstring::npos);
        EXPECT_EQ(m_operations.calls[0].value, static_cast<int>(MB_ICONQUESTION));
        for (const auto& call : m_operations.calls)
            EXPECT_TRUE(call.locked) << call.what;
        if (c.confirm) {
            std::vector<int> sorted = c.selected;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(m_operations.calls[1].positions, sorted);
            EXPECT_EQ(m_operations.calls[1].value, 0);
        }
        EXPECT_FALSE(m_controller.IsLocked());
    }
}

// Shift held down for real, as the key state the commands read.
class CShiftHeld
{
public:
    CShiftHeld() { Send(0); }
    ~CShiftHeld() { Send(KEYEVENTF_KEYUP); }
    CShiftHeld(const CShiftHeld&) = delete;
    CShiftHeld& operator=(const CShiftHeld&) = delete;

private:
    static void Send(DWORD flags)
    {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_SHIFT;
        input.ki.dwFlags = flags;
        ::SendInput(1, &input, sizeof(input));
        test::PumpMessagesUntil([] { return false; }, 2);
    }
};

TEST_F(CListViewKeysTest, ShiftMakesDeletePermanentAndCategoryKeysCopy)
{
    OpenNumbered(3);
    MakeView();
    ::SetForegroundWindow(m_parent);
    ::SetFocus(*m_view);
    m_view->organize = true;
    m_view->SelectSingle(1, true);
    {
        CShiftHeld shift;
        if ((::GetKeyState(VK_SHIFT) & 0x8000) == 0)
            GTEST_SKIP() << "the key state does not follow SendInput here";
        Command(CImageListView::kCmdDelete);
        Post(WM_CHAR, L'A', 0);
    }
    Command(CImageListView::kCmdDelete);
    Post(WM_CHAR, L'a', 0);
    ASSERT_EQ(m_operations.Names(),
              (std::vector<std::string>{"confirm", "delete", "move", "confirm", "delete", "move"}));
    EXPECT_EQ(m_operations.calls[1].value, 1);
    EXPECT_EQ(m_operations.calls[2].value, 1);
    EXPECT_EQ(m_operations.calls[4].value, 0);
    EXPECT_EQ(m_operations.calls[5].value, 0);
}

TEST_F(CListViewKeysTest, PrintRunsOnePageOnTheStandInPrinterAndAlwaysUnlocks)
{
    OpenNumbered(3);
    MakeView();
    GiveImage(1);
    m_view->SelectSingle(1, true);
    struct Case
    {
        const char* name;
        int defaultPrinter;
        bool options;
        bool dialogOk;
        std::vector<std::string> calls;
        std::vector<std::string> document;
    };
    const Case cases[] = {
        {"printed", 0, true, true, {"printoptions", "printpage"}, {"doc C:\\Pictures\\item1.jpg", "enddoc"}},
        {"options cancelled", 0, false, true, {"printoptions"}, {}},
        {"print dialog cancelled", 0, true, false, {"printoptions"}, {}},
        {"no printer and the set-up cancelled", -1, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStandInPrinter printer;
        printer.m_default = c.defaultPrinter;
        CStandInPrinter::Answer answer;
        answer.ok = c.dialogOk;
        printer.m_answers.push_back(answer);
        m_operations.calls.clear();
        m_operations.printOptionsOk = c.options;
        Command(CImageListView::kCmdPrint);
        EXPECT_EQ(m_operations.Names(), c.calls);
        for (const auto& call : m_operations.calls)
            EXPECT_TRUE(call.locked) << call.what;
        if (!c.calls.empty()) {
            EXPECT_EQ(m_operations.calls[0].text, L"C:\\Pictures\\item1.jpg");
        }
        std::vector<std::string> document;
        for (const std::string& entry : printer.m_log)
            if (entry.rfind("page", 0) != 0)
                document.push_back(entry);
        EXPECT_EQ(document, c.document);
        EXPECT_FALSE(m_controller.IsLocked());
    }
}

TEST_F(CListViewKeysTest, TheRebuildTimerRefreshesTheThumbnailsOnce)
{
    OpenNumbered(6);
    MakeView();
    struct CCountingLoading : public CControllerListLoading
    {
        using CControllerListLoading::CControllerListLoading;
        int refreshes = 0;
        void RefreshThumbnails() override { ++refreshes; }
    } loading(&m_controller);
    m_view->SetLoading(&loading);

    const int size = m_view->GetContext().GetThumbnailSize();
    ASSERT_EQ(m_view->ApplyStyle(kListStyleThumbnails, size + 40), 1);
    Post(WM_TIMER, CImageListView::kRebuildTimer, 0);
    EXPECT_EQ(loading.refreshes, 1);
    // The timer was killed when it fired.
    EXPECT_EQ(::KillTimer(*m_view, CImageListView::kRebuildTimer), FALSE);

    // Shrinking starts no rebuild.
    ASSERT_EQ(m_view->ApplyStyle(kListStyleThumbnails, size), 1);
    EXPECT_EQ(::KillTimer(*m_view, CImageListView::kRebuildTimer), FALSE);
    m_view->SetLoading(nullptr);
}

} // namespace
