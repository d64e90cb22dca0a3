// Templates read from a module's classic dialog resource, changed and run as
// real dialogs; each run is driven by a CDialogAutoCloser.
#include "base/core/Platform.h"

#include "window/dialogs/Dialog.h"
#include "window/dialogs/DlgTemplate.h"
#include "support/DialogAutoCloser.h"
#include "DlgTemplateTests.h"
#include "TestDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<WORD> Text(const wchar_t* text)
{
    std::vector<WORD> words(text, text + wcslen(text));
    words.push_back(0);
    return words;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

// Ends itself with the button's id, as the application's dialogs do.
class CEndingDialog : public CDialog
{
public:
    CEndingDialog() : CDialog(nullptr, 0, nullptr, true) {}

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            EndDialog(m_window, LOWORD(wParam));
            return 0;
        }
        return CDialog::HandleMessage(message, wParam, lParam);
    }
};

TEST(DlgTemplateResource, AClassicResourceParsesIntoItsFields)
{
    CDlgTemplate dialog;
    ASSERT_TRUE(dialog.LoadFromResource(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CLASSIC)));
    const DLGTEMPLATE& header = dialog.GetHeader();
    EXPECT_EQ(10, header.x);
    EXPECT_EQ(20, header.y);
    EXPECT_EQ(180, header.cx);
    EXPECT_EQ(90, header.cy);
    EXPECT_EQ(4, header.cdit);
    EXPECT_NE(0u, header.style & DS_SETFONT);
    EXPECT_EQ(Text(L"Classic"), dialog.GetTitle());
    EXPECT_EQ(Text(L"MS Shell Dlg"), dialog.GetFontFace());
    EXPECT_EQ(8, dialog.GetFontPointSize());
    EXPECT_EQ(std::vector<WORD>{0}, dialog.GetMenu());

    struct Expected
    {
        WORD id;
        WORD atom;
        const wchar_t* title;
    };
    const Expected items[] = {{IDC_CLASSIC_LABEL, 0x82, L"Label"},
                              {IDC_CLASSIC_EDIT, 0x81, L""},
                              {IDOK, 0x80, L"OK"},
                              {IDCANCEL, 0x80, L"Cancel"}};
    ASSERT_EQ(4, dialog.GetItemCount());
    for (int i = 0; i < 4; ++i) {
        const CDlgTemplate::CDlgItemTemplate* item = dialog.GetItemAt(i);
        EXPECT_EQ(items[i].id, item->GetHeader().id) << i;
        EXPECT_EQ((std::vector<WORD>{0xFFFF, items[i].atom}), item->GetClass()) << i;
        EXPECT_EQ(Text(items[i].title), item->GetTitle()) << i;
    }
}

TEST(DlgTemplateResource, MissingExtendedOrNoModuleGivesFalse)
{
    CDlgTemplate dialog;
    EXPECT_FALSE(dialog.LoadFromResource(nullptr, MAKEINTRESOURCEW(IDD_CLASSIC)));
    EXPECT_FALSE(dialog.LoadFromResource(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MISSING)));
    // The extended form is not the classic template this reads.
    EXPECT_FALSE(dialog.LoadFromResource(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ITEMS)));
    EXPECT_EQ(0, dialog.GetItemCount());
}

TEST(DlgTemplateRun, AChangedResourceTemplateRunsWithItsChanges)
{
    CDlgTemplate dialog;
    ASSERT_TRUE(dialog.LoadFromResource(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CLASSIC)));
    ASSERT_TRUE(dialog.SetTitle(L"Changed"));
    ASSERT_TRUE(
        dialog.AddItem(8, 40, 80, 10, IDC_CLASSIC_ADDED, WS_CHILD | WS_VISIBLE, WORD(0x82), L"Added"));
    ASSERT_TRUE(dialog.RemoveItem(IDC_CLASSIC_LABEL, false, true));
    ASSERT_TRUE(dialog.MoveItem(IDC_CLASSIC_ADDED, false, 0));
    const DLGTEMPLATE* built = dialog.Build();
    ASSERT_NE(nullptr, built);

    std::wstring title;
    std::wstring added;
    bool labelGone = false;
    HWND firstChild = nullptr;
    CDialogAutoCloser closer([&](HWND window) {
        title = WindowText(window);
        added = WindowText(GetDlgItem(window, IDC_CLASSIC_ADDED));
        labelGone = GetDlgItem(window, IDC_CLASSIC_LABEL) == nullptr;
        firstChild = GetWindow(window, GW_CHILD);
        firstChild = firstChild == GetDlgItem(window, IDC_CLASSIC_ADDED) ? firstChild : nullptr;
        CDialogAutoCloser::Press(window, IDOK);
    });
    CEndingDialog runner;
    EXPECT_EQ(IDOK, runner.DoModalIndirect(built));
    dialog.Release();
    EXPECT_TRUE(closer.Ran());
    EXPECT_EQ(L"Changed", title);
    EXPECT_EQ(L"Added", added);
    EXPECT_TRUE(labelGone);
    // The moved item is created first.
    EXPECT_NE(nullptr, firstChild);
}

} // namespace
