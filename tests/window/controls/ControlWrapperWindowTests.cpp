// The control wrappers on real common controls: texts, selections, check
// boxes, order arrays, RTF stream-in, the recorded handles of the combo box
// ex, and tree objects that outlive their windows.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "support/TestWindows.h"
#include "window/controls/ComboBox.h"
#include "window/controls/ComboBoxEx.h"
#include "window/controls/Edit.h"
#include "window/controls/HeaderCtrl.h"
#include "window/controls/ListCtrl.h"
#include "window/controls/RichEditCtrl.h"
#include "window/controls/ToolTipCtrl.h"
#include "window/controls/TreeCtrl.h"
#include "window/platform/Button.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Controls : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES | ICC_USEREX_CLASSES};
        InitCommonControlsEx(&init);
    }
    void SetUp() override { ASSERT_TRUE(m_parent.CreateHidden()); }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        DrainThreadQueue();
    }

    CTestWindow m_parent;
    const RECT m_rect{0, 0, 180, 120};
};

TEST_F(Controls, EditAndComboTexts)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, m_rect, m_parent, 5));
    EXPECT_EQ(GetDlgCtrlID(edit), 5);

    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, m_rect, &m_parent, 6));
    EXPECT_TRUE(combo.GetStyle() & WS_CHILD);
    combo.AddString(L"first");
    combo.AddString(L"second item");
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetLBText(1), L"second item");
    EXPECT_EQ(combo.GetLBText(0), L"first");
    for (int index : {2, -1, 1000}) {
        const CString missing = combo.GetLBText(index);
        EXPECT_TRUE(missing.IsEmpty()) << index;
    }
}

TEST_F(Controls, ButtonIsASystemButtonWithItsId)
{
    CButton button;
    ASSERT_TRUE(button.Create(WS_CHILD | BS_PUSHBUTTON, m_rect, m_parent, 12));
    wchar_t name[16] = {};
    GetClassNameW(button, name, 16);
    EXPECT_EQ(_wcsicmp(name, L"BUTTON"), 0);
    EXPECT_EQ(GetDlgCtrlID(button), 12);
    EXPECT_EQ(CWindow::FromHandlePermanent(button), &button);
}

TEST_F(Controls, OwnerDrawnComboSortsByTheObjectsAnswer)
{
    // Items without strings, sorted by their data through CompareItem.
    struct CSortingCombo : CComboBox
    {
        int measured = 0;
        int compared = 0;
        void MeasureItem(MEASUREITEMSTRUCT* item) override
        {
            ++measured;
            item->itemHeight = 14;
        }
        int CompareItem(COMPAREITEMSTRUCT* item) override
        {
            ++compared;
            return item->itemData1 < item->itemData2 ? -1 : item->itemData1 > item->itemData2 ? 1 : 0;
        }
    } combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, m_rect, &m_parent, 13));
    for (LPARAM data : {5, 3, 4, 1})
        SendMessageW(combo, CB_ADDSTRING, 0, data);
    EXPECT_GT(combo.measured, 0);
    EXPECT_GT(combo.compared, 0);
    const LRESULT sorted[] = {1, 3, 4, 5};
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0), sorted[index]) << index;
}

TEST_F(Controls, ComboDestroysItsWindowWithTheObject)
{
    HWND window = nullptr;
    {
        CComboBox combo;
        ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, m_rect, &m_parent, 6));
        window = combo;
    }
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Controls, ComboBoxExRecordsItsInnerControlsWhileItsWindowExists)
{
    CComboBoxEx combo;
    EXPECT_EQ(combo.GetComboControl(), nullptr);
    EXPECT_EQ(combo.GetEditControl(), nullptr);
    ASSERT_TRUE(combo.Create(0, WS_CHILD | CBS_DROPDOWN, m_rect, m_parent, 7));
    EXPECT_NE(combo.GetComboControl(), nullptr);
    EXPECT_EQ(combo.GetComboControl(),
              reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0)));
    EXPECT_EQ(combo.GetEditControl(), reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETEDITCONTROL, 0, 0)));
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT;
    item.iItem = -1;
    item.pszText = const_cast<wchar_t*>(L"one");
    EXPECT_EQ(combo.InsertItem(item), 0);
    EXPECT_TRUE(combo.SetCurSel(0));
    EXPECT_FALSE(combo.SetCurSel(5));
    combo.DestroyWindow();
    EXPECT_EQ(combo.GetComboControl(), nullptr);
    EXPECT_EQ(combo.GetEditControl(), nullptr);
}

TEST_F(Controls, ListSelectionWalkAndCheckBoxes)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, m_rect, &m_parent, 8));
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    list.InsertColumn(0, column);
    for (int i = 0; i < 7; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<wchar_t*>(L"item");
        ASSERT_EQ(list.InsertItem(item), i);
    }
    EXPECT_EQ(list.GetItemCount(), 7);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), 0);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedIndex(), 2);
    int position = list.GetFirstSelectedItemPosition();
    EXPECT_EQ(list.GetNextSelectedItem(position), 2);
    EXPECT_EQ(list.GetNextSelectedItem(position), 5);
    EXPECT_EQ(position, 0);

    list.SetItemData(3, 0x5A5A);
    EXPECT_EQ(list.GetItemData(3), 0x5A5A);
    EXPECT_EQ(list.GetCheck(1), -1) << "no check-box state image";
    list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    EXPECT_EQ(list.GetExtendedStyle() & LVS_EX_CHECKBOXES, static_cast<DWORD>(LVS_EX_CHECKBOXES));
    list.SetCheck(1, true);
    EXPECT_EQ(list.GetCheck(1), 1);
    list.SetCheck(1, false);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 6);
}

TEST_F(Controls, TreeTextsOfAnyLengthAndInvalidItems)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(0, m_rect, &m_parent, 9));
    const std::wstring label(300, L'x');
    HTREEITEM root = tree.InsertItem(L"root");
    HTREEITEM longItem = tree.InsertItem(label.c_str(), root);
    HTREEITEM other = tree.InsertItem(L"other", 2, 3, root);
    ASSERT_NE(longItem, nullptr);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetChildCount(root), 2);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetParentItem(other), root);
    const CString text = tree.GetItemText(longItem);
    EXPECT_EQ(text.GetLength(), 300u);
    EXPECT_EQ(text, label.c_str());
    EXPECT_EQ(tree.GetItemText(root), L"root");

    tree.SetItemData(other, 77);
    EXPECT_EQ(tree.GetItemData(other), 77);
    int image = -5, selected = -5;
    ASSERT_TRUE(tree.GetItemImage(other, image, selected));
    EXPECT_EQ(image, 2);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(tree.GetCheck(other), -1) << "no check-box state image";

    ASSERT_TRUE(tree.DeleteItem(other));
    EXPECT_EQ(tree.GetItemData(other), 0);
    image = selected = -5;
    EXPECT_FALSE(tree.GetItemImage(other, image, selected));
    EXPECT_EQ(image, -5);
    EXPECT_EQ(selected, -5);
}

TEST_F(Controls, ATreeObjectOutlivingItsWindowIsUnboundOnce)
{
    struct CCountingTree : CTreeCtrl
    {
        int postNcDestroy = 0;
        void PostNcDestroy() override { ++postNcDestroy; }
    } tree;
    ASSERT_TRUE(tree.Create(0, m_rect, &m_parent, 9));
    HWND window = tree;
    tree.InsertItem(L"item");
    ASSERT_EQ(CWindow::FromHandlePermanent(window), &tree);
    m_parent.DestroyWindow();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(CWindow::FromHandlePermanent(window), nullptr) << "no dangling binding in the handle map";
    EXPECT_EQ(tree.GetHandle(), nullptr);
    EXPECT_EQ(tree.postNcDestroy, 1);
    EXPECT_EQ(tree.GetCount(), 0u);
    // A new window on the same thread never reaches the old object.
    CTestWindow later;
    ASSERT_TRUE(later.CreateHidden());
    EXPECT_EQ(tree.postNcDestroy, 1);
}

TEST_F(Controls, HeaderOrderArrays)
{
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(0, m_rect, &m_parent, 10));
    for (int i = 0; i < 3; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = 40;
        ASSERT_EQ(header.InsertItem(i, item), i);
    }
    int order[3] = {-1, -1, -1};
    ASSERT_TRUE(header.GetOrderArray(order, -1));
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[2], 2);
    const int reversed[3] = {2, 1, 0};
    ASSERT_TRUE(header.SetOrderArray(3, reversed));
    ASSERT_TRUE(header.GetOrderArray(order, 3));
    EXPECT_EQ(std::memcmp(order, reversed, sizeof(order)), 0);
}

TEST_F(Controls, ToolTipIsTopmost)
{
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(WS_POPUP, m_parent));
    EXPECT_TRUE(tips.GetExStyle() & WS_EX_TOPMOST);
    tips.DestroyWindow();
}

// A tool-tip of a child window is owned by the top-level window, so the
// child's end leaves it; it must go with its object, or the next message
// for it (WM_ACTIVATEAPP reaches every top-level window) meets a freed one.
TEST_F(Controls, AToolTipGoesWithItsObjectWhateverItsParent)
{
    HWND child =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, m_parent, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    HWND tip = nullptr;
    {
        CToolTipCtrl tips;
        ASSERT_TRUE(tips.Create(WS_POPUP, child));
        tip = tips.GetHandle();
        EXPECT_EQ(::GetWindow(tip, GW_OWNER), m_parent.GetHandle());
    }
    EXPECT_FALSE(::IsWindow(tip));
}

TEST_F(Controls, RichEditStreamsRtfFromTheStreamsPosition)
{
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, m_rect, m_parent, 11));
    char rtf[] = "skip{\\rtf1\\ansi Hello {\\b bold} world}";
    CMemoryStream stream(rtf, static_cast<uint32_t>(std::strlen(rtf)));
    ASSERT_TRUE(stream.Seek(4, 0, nullptr));
    EXPECT_GT(edit.StreamInRtf(&stream), 0);
    CString text;
    ASSERT_TRUE(edit.GetWindowText(text));
    EXPECT_EQ(text, L"Hello bold world");
    EXPECT_EQ(edit.StreamInRtf(nullptr), 0);
    edit.DestroyWindow();
}

} // namespace
