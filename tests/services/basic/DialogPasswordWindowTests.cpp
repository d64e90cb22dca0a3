// The real password dialog, shown by the password handler and driven by a
// CDialogAutoCloser: the password typed into its field comes back through
// the handler, its options reach the handler, and Cancel refuses. The
// master-password dialog, run the same way: chosen twice, given once.
#include "base/core/Platform.h"

#include "base/text/StringImpl.h"
#include "services/basic/DialogMasterPassword.h"
#include "services/basic/DialogPassword.h"
#include "services/basic/PasswordHandler.h"
#include "support/DialogAutoCloser.h"
#include "support/SettingsStore.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    // Settings in the registry: saving needs no master password there.
    test::CSettingsStore store(L"DialogPassword");
    CPasswordHandler handler;
    handler.SetSettings(&store.Settings());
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

// Runs the dialog itself over the prompt with the script.
int RunDialog(CPasswordPrompt& prompt, const std::function<void(HWND)>& script, HWND centerOn = nullptr)
{
    CDialogPassword dialog(nullptr, centerOn);
    dialog.SetPrompt(prompt);
    CDialogAutoCloser closer(script);
    const int result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    if (result == IDOK)
        dialog.GetPrompt(prompt);
    return result;
}

bool Masked(HWND dialog)
{
    HWND edit = GetDlgItem(dialog, CDialogPassword::kIdPassword);
    return (GetWindowLongPtrW(edit, GWL_STYLE) & ES_PASSWORD) != 0 &&
           SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0) != 0;
}

TEST(DialogPassword, TypedPasswordsComeBackAsTypedAndAnEmptyOneIsNotAccepted)
{
    struct Case
    {
        const wchar_t* preset;
        const wchar_t* typed; // after clearing the field
        const wchar_t* stored;
    };
    const Case cases[] = {
        {L"", L"secret", L"secret"},
        {L"old", L"  spaced out  ", L"  spaced out  "},
        {L"", L"\u00e9t\u00e9 \u4e2d", L"\u00e9t\u00e9 \u4e2d"},
        {L"kept", L"", L"kept"}, // OK on an empty field does nothing; the preset is typed back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.typed));
        CPasswordPrompt prompt;
        prompt.key = L"C:\\locked\\a.jpg";
        prompt.password = c.preset;
        std::wstring shownPreset;
        bool openAfterEmptyOk = false;
        const int result = RunDialog(prompt, [&](HWND dialog) {
            shownPreset = ItemText(dialog, CDialogPassword::kIdPassword);
            SetDlgItemTextW(dialog, CDialogPassword::kIdPassword, L"");
            Type(dialog, CDialogPassword::kIdPassword, c.typed);
            if (*c.typed == L'\0') {
                CDialogAutoCloser::Press(dialog, IDOK);
                openAfterEmptyOk = IsWindowVisible(dialog) != FALSE;
                Type(dialog, CDialogPassword::kIdPassword, c.preset);
            }
            CDialogAutoCloser::Press(dialog, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shownPreset, c.preset);
        EXPECT_STREQ(prompt.password.GetText(), c.stored);
        EXPECT_EQ(openAfterEmptyOk, *c.typed == L'\0');
    }
}

TEST(DialogPassword, ShowsItsTextsAndTheFlagsAndTogglesTheMask)
{
    CPasswordPrompt prompt;
    prompt.key = L"archive.zip";
    prompt.password = L"preset";
    prompt.show = 1;
    prompt.save = 1;
    std::wstring caption;
    std::vector<std::wstring> boxes;
    std::vector<bool> masked;
    bool focusOnEdit = false;
    const int result = RunDialog(prompt, [&](HWND dialog) {
        wchar_t text[128] = {};
        GetWindowTextW(dialog, text, 128);
        caption = text;
        boxes = {ItemText(dialog, CDialogPassword::kIdShow), ItemText(dialog, CDialogPassword::kIdSave)};
        masked.push_back(Masked(dialog));
        CDialogAutoCloser::Press(dialog, CDialogPassword::kIdShow);
        masked.push_back(Masked(dialog));
        focusOnEdit = GetFocus() == GetDlgItem(dialog, CDialogPassword::kIdPassword);
        CDialogAutoCloser::Press(dialog, CDialogPassword::kIdShow);
        masked.push_back(Masked(dialog));
        CDialogAutoCloser::Press(dialog, CDialogPassword::kIdSave);
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, L"Enter Password");
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"&Show password", L"Sa&ve password"}));
    // Shown in clear as asked, then masked, then in clear again.
    EXPECT_EQ(masked, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(focusOnEdit);
    EXPECT_STREQ(prompt.password.GetText(), L"preset");
    EXPECT_EQ(prompt.show, 1);
    EXPECT_EQ(prompt.save, 0);
}

TEST(DialogPassword, CancelLeavesThePromptAsItWas)
{
    CPasswordPrompt prompt;
    prompt.password = L"before";
    prompt.show = 0;
    prompt.save = 1;
    const int result = RunDialog(prompt, [](HWND dialog) {
        Type(dialog, CDialogPassword::kIdPassword, L"more");
        CDialogAutoCloser::Press(dialog, CDialogPassword::kIdShow);
        CDialogAutoCloser::Press(dialog, CDialogPassword::kIdSave);
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_STREQ(prompt.password.GetText(), L"before");
    EXPECT_EQ(prompt.show, 0);
    EXPECT_EQ(prompt.save, 1);
}

TEST(DialogPassword, OpensCentredOnTheWindowItIsGiven)
{
    CTestWindow anchor;
    ASSERT_TRUE(anchor.CreateHidden());
    SetWindowPos(anchor.GetHandle(), nullptr, 300, 200, 600, 400,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RECT placed{};
    GetWindowRect(anchor.GetHandle(), &placed);
    CPasswordPrompt prompt;
    POINT dialogCentre{};
    RunDialog(
        prompt,
        [&](HWND dialog) {
            RECT rect{};
            GetWindowRect(dialog, &rect);
            dialogCentre = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
            CDialogAutoCloser::Press(dialog, IDCANCEL);
        },
        anchor.GetHandle());
    EXPECT_NEAR(dialogCentre.x, (placed.left + placed.right) / 2, 1);
    EXPECT_NEAR(dialogCentre.y, (placed.top + placed.bottom) / 2, 1);
}

// Runs the master-password dialog with the script; the password after OK.
int RunMasterDialog(bool create, bool wrongBefore, std::wstring& password,
                    const std::function<void(HWND)>& script)
{
    CDialogMasterPassword dialog(nullptr, create, wrongBefore);
    CDialogAutoCloser closer(script);
    const int result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    CString given;
    dialog.GetPassword(given);
    password = given.GetText();
    return result;
}

TEST(DialogMasterPassword, ChoosingTakesThePasswordTwiceAndRefusesEntriesThatDiffer)
{
    std::wstring note;
    std::wstring afterMismatch;
    std::wstring confirmAfterMismatch;
    bool openAfterMismatch = false;
    std::wstring password;
    const int result = RunMasterDialog(true, false, password, [&](HWND dialog) {
        note = ItemText(dialog, CDialogMasterPassword::kIdNote);
        Type(dialog, CDialogMasterPassword::kIdPassword, L"tr\u00e9s secret");
        Type(dialog, CDialogMasterPassword::kIdConfirm, L"tres secret");
        CDialogAutoCloser::Press(dialog, IDOK);
        openAfterMismatch = IsWindowVisible(dialog) != FALSE;
        afterMismatch = ItemText(dialog, CDialogMasterPassword::kIdError);
        confirmAfterMismatch = ItemText(dialog, CDialogMasterPassword::kIdConfirm);
        Type(dialog, CDialogMasterPassword::kIdConfirm, L"tr\u00e9s secret");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_NE(note.find(L"master password"), std::wstring::npos);
    EXPECT_TRUE(openAfterMismatch);
    EXPECT_EQ(afterMismatch, L"The two entries differ.");
    EXPECT_EQ(confirmAfterMismatch, L"");
    EXPECT_EQ(password, L"tr\u00e9s secret");
}

TEST(DialogMasterPassword, OpeningTakesItOnceSaysWhenTheLastWasWrongAndIgnoresAnEmptyField)
{
    bool hasConfirm = true;
    std::wstring error;
    bool openAfterEmptyOk = false;
    std::wstring password;
    const int result = RunMasterDialog(false, true, password, [&](HWND dialog) {
        hasConfirm = GetDlgItem(dialog, CDialogMasterPassword::kIdConfirm) != nullptr;
        error = ItemText(dialog, CDialogMasterPassword::kIdError);
        CDialogAutoCloser::Press(dialog, IDOK);
        openAfterEmptyOk = IsWindowVisible(dialog) != FALSE;
        Type(dialog, CDialogMasterPassword::kIdPassword, L"again");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(hasConfirm);
    EXPECT_EQ(error, L"The master password is wrong.");
    EXPECT_TRUE(openAfterEmptyOk);
    EXPECT_EQ(password, L"again");
}

TEST(DialogMasterPassword, CancelGivesNoPassword)
{
    std::wstring password;
    const int result = RunMasterDialog(false, false, password, [](HWND dialog) {
        Type(dialog, CDialogMasterPassword::kIdPassword, L"typed");
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(password, L"");
}

} // namespace
