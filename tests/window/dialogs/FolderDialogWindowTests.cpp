// The folder browser: its callbacks reach the object's virtuals, the initial
// folder is preselected and shown, and only a choice with a file-system path
// counts. The shell's browser is replaced where a case needs a given answer,
// and one live run is driven through Wine's own browser.
#include "base/core/Platform.h"

#include "window/dialogs/FolderDialog.h"
#include "support/DialogAutoCloser.h"
#include "support/TempFolder.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <vector>

namespace {

using test::CTempFolder;

CString WithoutSlash(const CString& path)
{
    std::wstring text = path.GetText();
    while (!text.empty() && text.back() == L'\\')
        text.pop_back();
    return CString(text.c_str());
}

// What the replaced browser does and what it saw.
struct FakeBrowser
{
    enum class Answer
    {
        Folder,
        Virtual,
        Cancel
    };
    Answer answer = Answer::Folder;
    CString folder;
    CTestWindow* window = nullptr;
    BROWSEINFOW seen = {};
    std::wstring title;
    int validateAnswer = -1;
    int unknownAnswer = -1;
};
FakeBrowser* g_fake = nullptr;

PIDLIST_ABSOLUTE MakeItem(FakeBrowser::Answer answer, const CString& folder)
{
    PIDLIST_ABSOLUTE item = nullptr;
    if (answer == FakeBrowser::Answer::Folder)
        SHParseDisplayName(folder, nullptr, &item, 0, nullptr);
    else if (answer == FakeBrowser::Answer::Virtual)
        SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &item);
    return item;
}

// Plays the shell: initialised, a selection change to the answer's item,
// a failed validation, an unknown message, then the item (the caller frees).
PIDLIST_ABSOLUTE WINAPI FakeBrowse(BROWSEINFOW* info)
{
    FakeBrowser& fake = *g_fake;
    fake.seen = *info;
    fake.title = info->lpszTitle;
    HWND window = fake.window->GetHandle();
    info->lpfn(window, BFFM_INITIALIZED, 0, info->lParam);
    PIDLIST_ABSOLUTE item = MakeItem(fake.answer, fake.folder);
    if (item != nullptr)
        info->lpfn(window, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item), info->lParam);
    fake.validateAnswer =
        info->lpfn(window, BFFM_VALIDATEFAILEDW, reinterpret_cast<LPARAM>(L"typed"), info->lParam);
    fake.unknownAnswer = info->lpfn(window, 99, 0, info->lParam);
    return item;
}

class FolderDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ASSERT_TRUE(m_window.CreateHidden());
        m_window.m_handler = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (message == BFFM_SETSELECTIONW) {
                m_selections.push_back(wParam != FALSE ? reinterpret_cast<const wchar_t*>(lParam)
                                                       : L"<item>");
                result = 1;
                return true;
            }
            if (message == BFFM_SETSTATUSTEXTW) {
                m_statusTexts.push_back(reinterpret_cast<const wchar_t*>(lParam));
                return true;
            }
            return false;
        };
        m_fake.window = &m_window;
        m_fake.folder = WithoutSlash(m_temp.Path());
        g_fake = &m_fake;
        m_previous = CFolderDialog::SetBrowseFunction(&FakeBrowse);
    }
    void TearDown() override
    {
        CFolderDialog::SetBrowseFunction(m_previous);
        g_fake = nullptr;
        CoUninitialize();
    }

    CTempFolder m_temp;
    CTestWindow m_window;
    FakeBrowser m_fake;
    std::vector<std::wstring> m_selections;
    std::vector<std::wstring> m_statusTexts;
    CFolderDialog::BrowseFunction m_previous = nullptr;
};

TEST_F(FolderDialogTest, TheInitialFolderIsPreselectedAndItsPathShownAsStatus)
{
    CString folder(L"unchanged");
    ASSERT_TRUE(ShowFolderDialog(m_window, m_fake.folder, CString(L"Pick a folder"), folder));
    EXPECT_STREQ(m_fake.folder, folder);
    ASSERT_EQ(1u, m_selections.size());
    EXPECT_EQ(std::wstring(m_fake.folder), m_selections[0]);
    ASSERT_EQ(1u, m_statusTexts.size());
    EXPECT_EQ(std::wstring(m_fake.folder), m_statusTexts[0]);
    EXPECT_EQ(static_cast<HWND>(m_window), m_fake.seen.hwndOwner);
    EXPECT_EQ(0x79u, m_fake.seen.ulFlags);
    EXPECT_EQ(L"Pick a folder", m_fake.title);
    EXPECT_EQ(nullptr, m_fake.seen.pidlRoot);
    // The base keeps the browser open on a failed validation; others answer 0.
    EXPECT_EQ(1, m_fake.validateAnswer);
    EXPECT_EQ(0, m_fake.unknownAnswer);
}

TEST_F(FolderDialogTest, CancelOrAChoiceWithoutAPathLeavesTheFolderAndAnswersFalse)
{
    struct Case
    {
        const char* name;
        FakeBrowser::Answer answer;
    };
    const Case cases[] = {{"cancelled", FakeBrowser::Answer::Cancel},
                          {"virtual folder", FakeBrowser::Answer::Virtual}};
    for (const Case& c : cases) {
        m_fake.answer = c.answer;
        m_statusTexts.clear();
        CString folder(L"C:\\kept");
        EXPECT_FALSE(ShowFolderDialog(m_window, m_fake.folder, CString(L"t"), folder)) << c.name;
        EXPECT_STREQ(L"C:\\kept", folder) << c.name;
        CFolderDialog dialog(m_window, m_fake.folder, nullptr, 0);
        EXPECT_EQ(IDCANCEL, dialog.DoModal()) << c.name;
        EXPECT_STREQ(L"", dialog.GetBrowseInfo().lpszTitle) << c.name;
    }
    // A virtual folder shows no path, not the one selected before.
    ASSERT_FALSE(m_statusTexts.empty());
    EXPECT_EQ(L"", m_statusTexts.back());
}

// A subclass sees each callback and can refuse what was typed.
class CRecordingFolderDialog : public CFolderDialog
{
public:
    using CFolderDialog::CFolderDialog;

    std::vector<std::string> m_calls;
    std::wstring m_typed;

    bool OnInitialized() override
    {
        m_calls.push_back("initialized");
        EnableOK(false);
        return CFolderDialog::OnInitialized();
    }
    void OnSelChanged(PCIDLIST_ABSOLUTE item) override
    {
        m_calls.push_back("selchanged");
        CFolderDialog::OnSelChanged(item);
    }
    int OnValidateFailed(const wchar_t* typedName) override
    {
        m_calls.push_back("validatefailed");
        m_typed = typedName;
        return 0;
    }
};

TEST_F(FolderDialogTest, CallbacksReachTheVirtualsWithTheBrowserWindow)
{
    std::vector<LPARAM> enables;
    auto handler = m_window.m_handler;
    m_window.m_handler = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == BFFM_ENABLEOK)
            enables.push_back(lParam);
        return handler(message, wParam, lParam, result);
    };
    CRecordingFolderDialog dialog(m_window, m_fake.folder, L"t", BIF_RETURNONLYFSDIRS);
    EXPECT_EQ(nullptr, dialog.GetBrowserWindow());
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::string>{"initialized", "selchanged", "validatefailed"}), dialog.m_calls);
    EXPECT_EQ(L"typed", dialog.m_typed);
    EXPECT_EQ(0, m_fake.validateAnswer);
    EXPECT_EQ(static_cast<HWND>(m_window), dialog.GetBrowserWindow());
    EXPECT_EQ(std::vector<LPARAM>{0}, enables);
    EXPECT_STREQ(m_fake.folder, dialog.GetFolderPath());
}

std::wstring SelectedTreeText(HWND dialog)
{
    HWND tree = FindWindowExW(dialog, nullptr, L"SysTreeView32", nullptr);
    if (tree == nullptr) {
        // The new dialog style nests the tree one level down.
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr && tree == nullptr;
             child = GetWindow(child, GW_HWNDNEXT))
            tree = FindWindowExW(child, nullptr, L"SysTreeView32", nullptr);
    }
    if (tree == nullptr)
        return L"";
    wchar_t text[MAX_PATH] = {};
    TVITEMW item = {};
    item.mask = TVIF_TEXT;
    item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    if (item.hItem == nullptr || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return L"";
    return text;
}

// Wine's own browser, opened on the folder and confirmed by the driver: the
// chosen folder comes back through the real callback and item.
TEST(FolderDialogLive, TheShellsBrowserReturnsThePreselectedFolder)
{
    OleInitialize(nullptr);
    {
        CTempFolder temp;
        const CString path = WithoutSlash(temp.Path());
        const std::wstring text = path.GetText();
        const std::wstring name = text.substr(text.rfind(L'\\') + 1);
        CTestWindow owner;
        ASSERT_TRUE(owner.CreateHidden());
        int ticks = 0;
        int pressed = 0;
        CDialogAutoCloser closer(
            [&](HWND dialog) {
                // Wine's browser walks its tree down to the folder after it
                // shows; OK comes once the folder is the tree's selection, or
                // after a bounded wait. Were the browser to stay open,
                // Cancel ends it.
                if (pressed == 0 && ++ticks < 100 && SelectedTreeText(dialog) != name)
                    return;
                CDialogAutoCloser::Press(dialog, pressed++ == 0 ? IDOK : IDCANCEL);
            },
            true);
        CString folder;
        const bool chosen = ShowFolderDialog(owner, path, CString(L"Live"), folder);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(1, pressed);
        EXPECT_TRUE(chosen);
        // Wine's walk down the tree at times stops at an ancestor (seen:
        // the profile folder above Temp); the answer is then that folder,
        // still a real path taken from the browser's own item.
        const std::wstring chosenText = folder.GetText();
        EXPECT_FALSE(chosenText.empty());
        EXPECT_EQ(0u, text.find(chosenText));
    }
    OleUninitialize();
}

} // namespace
