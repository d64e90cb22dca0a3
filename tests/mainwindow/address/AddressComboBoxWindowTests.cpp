// The address box over the real ComboBoxEx control: pushing addresses (a
// case variant moves to the top), the list filled once from the history with
// each source's picture, "." and ".\" against the program's folder, and what
// its subclassed edit reports: Enter, focus loss (not while the list is
// open), dropped files, hover, and the wheel that must not change the choice.
#include "base/core/Platform.h"

#include "appcore/histories/OpenHistory.h"
#include "base/graphics/GdiOwners.h"
#include "mainwindow/address/AddressBoxHandler.h"
#include "mainwindow/address/AddressComboBox.h"
#include "mainwindow/address/AddressProviderSource.h"
#include "support/ProgramModule.h"
#include "support/TestWindows.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class CRecordingHandler : public CAddressBoxHandler, public CAddressEditObserver
{
public:
    int enters = 0;
    int killFocus = 0;
    std::vector<int> hovers;
    std::vector<HDROP> drops;
    std::vector<UINT> droppedCounts;

    int OnEnter() override { return ++enters; }
    int OnEditKillFocus() override { return ++killFocus; }
    int OnHover(int hover) override
    {
        hovers.push_back(hover);
        return 0;
    }
    int OnDropFiles(HDROP drop) override
    {
        drops.push_back(drop);
        droppedCounts.push_back(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
        return 1;
    }
};

// Two sources: "one:" and "two:" addresses, each with an icon of its own.
class CFakeProviders : public CAddressProviderSource
{
public:
    CFakeProviders()
    {
        for (auto& icon : m_icons)
            icon = CIcon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
    }
    int GetProviderCount() override { return 2; }
    const void* GetProviderKey(int index) override
    {
        return index >= 0 && index < 2 ? &m_keys[index] : nullptr;
    }
    HICON GetProviderIcon(int index, int) override { return m_icons[index].Get(); }
    const void* FindProviderKey(const wchar_t* text) override
    {
        if (wcsncmp(text, L"one:", 4) == 0)
            return &m_keys[0];
        if (wcsncmp(text, L"two:", 4) == 0)
            return &m_keys[1];
        return nullptr;
    }
    const void* Key(int index) const { return &m_keys[index]; }

private:
    int m_keys[2]{};
    CIcon m_icons[2];
};

class CTestBox : public CAddressComboBox
{
public:
    ~CTestBox() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

class AddressComboBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Create(L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 300, nullptr, nullptr, nullptr));
        ShowWindow(m_frame, SW_SHOWNA);
        CAddressComboBox::Sources sources;
        sources.providers = &m_providers;
        sources.history = &m_history;
        sources.resources = &test::ProgramModule();
        sources.programFolder = L"C:\\prog";
        m_box.SetSources(sources);
        m_box.SetHandler(&m_handler);
        m_box.SetDropTarget(&m_handler);
        ASSERT_TRUE(m_box.Create(m_frame, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                 RECT{0, 0, 400, 200}, 105));
    }
    void TearDown() override
    {
        m_box.DestroyWindow();
        m_frame.DestroyWindow();
        DrainThreadQueue();
    }
    std::vector<std::wstring> Entries()
    {
        std::vector<std::wstring> entries;
        for (int i = 0; i < m_box.GetEntryCount(); ++i) {
            CString text;
            m_box.GetEntry(i, text);
            entries.push_back(text.GetText());
            // The control holds the same text in the same place.
            wchar_t shown[260]{};
            COMBOBOXEXITEMW item{};
            item.mask = CBEIF_TEXT;
            item.iItem = i;
            item.pszText = shown;
            item.cchTextMax = 260;
            m_box.GetItem(item);
            EXPECT_STREQ(shown, text);
        }
        return entries;
    }
    int CurSel() { return static_cast<int>(SendMessageW(m_box, CB_GETCURSEL, 0, 0)); }
    void DropDown() { m_box.OnChildNotify(WM_COMMAND, MAKEWPARAM(105, CBN_DROPDOWN), 0, nullptr); }
    // Runs what the box posted to itself; the paints its changes asked for
    // go through the windows as well.
    static void DispatchQueue()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    CTestWindow m_frame;
    CTestBox m_box;
    CRecordingHandler m_handler;
    CFakeProviders m_providers;
    COpenHistory m_history;
};

TEST_F(AddressComboBox, SubclassesItsEditAndInnerComboAndHasTheDefaultPicture)
{
    EXPECT_EQ(m_box.GetEdit().GetHandle(), m_box.GetEditControl());
    EXPECT_EQ(m_box.GetInnerCombo().GetHandle(), m_box.GetComboControl());
    EXPECT_NE(GetWindowLongW(m_box.GetEditControl(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    EXPECT_EQ(m_box.GetImageIndexFor(nullptr), 0);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(m_box, CBEM_GETIMAGELIST, 0, 0)),
              m_box.GetImageMap().GetImageList());
}

TEST_F(AddressComboBox, PushingACaseVariantMovesItToTheTopSelected)
{
    EXPECT_EQ(m_box.PushAddress(L""), 0);
    EXPECT_EQ(m_box.PushAddress(nullptr), 0);
    EXPECT_EQ(m_box.PushAddress(L"C:\\Pictures"), 1);
    EXPECT_EQ(m_box.PushAddress(L"D:\\x"), 1);
    EXPECT_EQ(m_box.PushAddress(L"E:\\y"), 1);
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"E:\\y", L"D:\\x", L"C:\\Pictures"}));
    EXPECT_EQ(m_box.PushAddress(L"c:\\PICTURES"), 1);
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"c:\\PICTURES", L"E:\\y", L"D:\\x"}));
    EXPECT_EQ(CurSel(), 0);
    EXPECT_EQ(SendMessageW(m_box, CB_GETCOUNT, 0, 0), 3);
}

TEST_F(AddressComboBox, FillsOnceFromTheHistoryNewestFirstWithEachSourcesPicture)
{
    m_history.Add(L"one:a");
    m_history.Add(L"C:\\b");
    m_history.Add(L"two:c");
    DropDown();
    EXPECT_TRUE(m_box.IsFilled());
    EXPECT_TRUE(m_box.IsDropped());
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"two:c", L"C:\\b", L"one:a"}));
    const int one = m_box.GetImageIndexFor(m_providers.Key(0));
    const int two = m_box.GetImageIndexFor(m_providers.Key(1));
    ASSERT_GT(one, 0);
    ASSERT_GT(two, 0);
    EXPECT_NE(one, two);
    EXPECT_EQ(m_box.GetEntryImage(0), two);
    EXPECT_EQ(m_box.GetEntryImage(1), 0);
    EXPECT_EQ(m_box.GetEntryImage(2), one);
    m_box.OnChildNotify(WM_COMMAND, MAKEWPARAM(105, CBN_CLOSEUP), 0, nullptr);
    EXPECT_FALSE(m_box.IsDropped());
    // Later drop-downs keep the list as the pushes left it.
    m_box.PushAddress(L"one:new");
    m_history.Add(L"ignored");
    DropDown();
    EXPECT_EQ(Entries(), (std::vector<std::wstring>{L"one:new", L"two:c", L"C:\\b", L"one:a"}));
}

TEST_F(AddressComboBox, DotsResolveAgainstTheProgramFolderAndOtherTextsStayAsTyped)
{
    const struct
    {
        const wchar_t* typed;
        const wchar_t* read;
    } cases[] = {
        {L".", L"C:\\prog\\"},
        {L".\\", L"C:\\prog\\"},
        {L".\\pictures", L"C:\\prog\\pictures"},
        {L".\\a\\..\\b", L"C:\\prog\\b"},
        {L"..\\x", L"..\\x"},
        {L".pictures", L".pictures"},
        {L"D:\\photos", L"D:\\photos"},
        {L"", L""},
        // Climbing above the drive cannot be resolved: the text stays.
        {L".\\..\\..\\..\\x", L".\\..\\..\\..\\x"},
    };
    for (const auto& c : cases) {
        m_box.SetText(c.typed);
        CString text;
        m_box.GetText(text);
        EXPECT_STREQ(text, c.read) << c.typed;
    }
}

TEST_F(AddressComboBox, TheEditReportsEnterFocusLossAndHover)
{
    HWND edit = m_box.GetEditControl();
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(m_handler.enters, 1);

    // The report is posted, so it must be dispatched, not drained.
    SendMessageW(edit, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(m_handler.killFocus, 0);
    DispatchQueue();
    EXPECT_EQ(m_handler.killFocus, 1);
    // Not while the list is open: the focus went into the list.
    DropDown();
    SendMessageW(edit, WM_KILLFOCUS, 0, 0);
    DispatchQueue();
    EXPECT_EQ(m_handler.killFocus, 1);

    SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageW(edit, WM_MOUSELEAVE, 0, 0);
    SendMessageW(m_box.GetComboControl(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageW(m_box.GetComboControl(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(m_handler.hovers, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_FALSE(m_box.GetEdit().IsTracking());
}

TEST_F(AddressComboBox, TheWheelOverTheEditLeavesTheChoiceAlone)
{
    m_box.PushAddress(L"C:\\a");
    m_box.PushAddress(L"C:\\b");
    m_box.PushAddress(L"C:\\c");
    SendMessageW(m_box, CB_SETCURSEL, 1, 0);
    for (int delta : {-WHEEL_DELTA, WHEEL_DELTA, -3 * WHEEL_DELTA})
        EXPECT_EQ(SendMessageW(m_box.GetEditControl(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0), 0);
    EXPECT_EQ(CurSel(), 1);
}

TEST_F(AddressComboBox, DroppedFilesGoToTheDropTarget)
{
    const wchar_t files[] = L"C:\\a.jpg\0C:\\b.jpg\0";
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + sizeof(files));
    ASSERT_NE(memory, nullptr);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    memcpy(header + 1, files, sizeof(files));
    GlobalUnlock(memory);
    // The edit releases the drop after its report, as a drop target must.
    EXPECT_EQ(SendMessageW(m_box.GetEditControl(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0), 1);
    ASSERT_EQ(m_handler.drops.size(), 1u);
    EXPECT_EQ(m_handler.drops[0], static_cast<HDROP>(memory));
    EXPECT_EQ(m_handler.droppedCounts[0], 2u);
}

} // namespace
