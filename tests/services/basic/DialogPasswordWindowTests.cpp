// The real password dialog, shown by the password handler and driven by a
// CDialogAutoCloser: the password typed into its field comes back through
// the handler, its options reach the handler, and Cancel refuses.
#include "base/core/Platform.h"

#include "base/text/StringImpl.h"
#include "services/basic/DialogPassword.h"
#include "services/basic/PasswordHandler.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CText final : public CStringImpl
{
public:
    ~CText() override = default;
};

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[MAX_PATH] = {};
    GetDlgItemTextW(dialog, id, text, MAX_PATH);
    return text;
}

// Types the text into the control a character at a time, as the keyboard
// would.
void Type(HWND dialog, int id, const wchar_t* text)
{
    HWND edit = GetDlgItem(dialog, id);
    for (; *text != L'\0'; ++text)
        SendMessageW(edit, WM_CHAR, *text, 0);
}

TEST(DialogPassword, OkHandsTheTypedPasswordBackThroughTheHandlerWithTheTickedOptions)
{
    CPasswordHandler handler;
    std::wstring shownFile;
    LRESULT maskBefore = -1;
    LRESULT maskShown = -1;
    CDialogAutoCloser closer([&](HWND dialog) {
        shownFile = ItemText(dialog, CDialogPassword::kIdFile);
        HWND edit = GetDlgItem(dialog, CDialogPassword::kIdPassword);
        maskBefore = SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0);
        Type(dialog, CDialogPassword::kIdPassword, L"Tr0ub4dor&3");
        CDialogAutoCloser::Press(dialog, CDialogPassword::kIdShow);
        maskShown = SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0);
        CDialogAutoCloser::Press(dialog, CDialogPassword::kIdSave);
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    CText answer;
    EXPECT_EQ(handler.AskPassword(nullptr, L"C:\\locked\\holiday.jpg", &answer), 1);
    ASSERT_TRUE(closer.Ran());
    EXPECT_STREQ(answer.GetString(), L"Tr0ub4dor&3");
    EXPECT_EQ(shownFile, L"C:\\locked\\holiday.jpg");
    // Masked until "Show password" is ticked.
    EXPECT_NE(maskBefore, 0);
    EXPECT_EQ(maskShown, 0);

    int show = -1;
    int save = -1;
    CString text;
    handler.GetOptions(show, save, text);
    EXPECT_EQ(show, 1);
    EXPECT_EQ(save, 1);
    // Remembered for the key: a lookup needs no dialog.
    CText found;
    EXPECT_EQ(handler.LookupPassword(L"C:\\locked\\holiday.jpg", &found), 1);
    EXPECT_STREQ(found.GetString(), L"Tr0ub4dor&3");
}

TEST(DialogPassword, CancelRefusesAndLeavesNothingRemembered)
{
    CPasswordHandler handler;
    CDialogAutoCloser closer([](HWND dialog) {
        Type(dialog, CDialogPassword::kIdPassword, L"not this");
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
    CText answer;
    EXPECT_EQ(handler.AskPassword(nullptr, L"C:\\locked\\other.jpg", &answer), 0);
    ASSERT_TRUE(closer.Ran());
    EXPECT_STREQ(answer.GetString(), L"");
    CString password;
    EXPECT_FALSE(handler.Lookup(CString(L"C:\\locked\\other.jpg"), password));
}

} // namespace
