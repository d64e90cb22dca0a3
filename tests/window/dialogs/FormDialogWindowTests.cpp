// A dialog built in memory from its controls: OK ends it only when the form
// takes its entries, Cancel (the button or Escape) ends it with nothing taken,
// and a form whose controls do not fit never shows.
#include "base/core/Platform.h"

#include "support/DialogAutoCloser.h"
#include "window/dialogs/DlgTemplate.h"
#include "window/dialogs/FormDialog.h"

#include <gtest/gtest.h>

namespace {

constexpr WORD kFormNameEdit = 100;

class CFormDialogNameForm : public CFormDialog
{
public:
    explicit CFormDialogNameForm(bool hasCancel) : CFormDialog(nullptr, 0, L"Brush name", 160, 60, hasCancel)
    {}

    int m_accepts = 0;
    bool m_refuseFirst = false;
    bool m_controlsFit = true;
    CString m_name;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override
    {
        return m_controlsFit &&
               dialogTemplate.AddItem(7, 7, 146, 12, kFormNameEdit,
                                      kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kEdit, L"Round");
    }
    bool Accept() override
    {
        ++m_accepts;
        if (m_refuseFirst && m_accepts == 1)
            return false;
        return GetDlgItemText(kFormNameEdit, m_name);
    }
};

CString FormWindowText(HWND window)
{
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return CString(text);
}

TEST(FormDialog, OkEndsItOnlyWhenTheFormTakesItsEntries)
{
    CFormDialogNameForm form(true);
    form.m_refuseFirst = true;
    bool stayedOpen = false;
    CString title;
    CDialogAutoCloser closer([&](HWND dialog) {
        title = FormWindowText(dialog);
        CDialogAutoCloser::Press(dialog, IDOK);
        stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        SetDlgItemTextW(dialog, kFormNameEdit, L"Soft round");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(form.DoModal(), IDOK);
    EXPECT_TRUE(closer.Ran());
    EXPECT_TRUE(stayedOpen) << "a refused entry keeps the dialog open";
    EXPECT_EQ(form.m_accepts, 2);
    EXPECT_STREQ(form.m_name.GetText(), L"Soft round");
    EXPECT_STREQ(title.GetText(), L"Brush name");
}

TEST(FormDialog, CancelAndEscapeEndItWithNothingTaken)
{
    struct Case
    {
        bool hasCancel;
        bool escape;
    } cases[] = {{true, false}, {true, true}, {false, true}};
    for (const Case& c : cases) {
        CFormDialogNameForm form(c.hasCancel);
        bool cancelButton = false;
        CDialogAutoCloser closer([&](HWND dialog) {
            cancelButton = GetDlgItem(dialog, IDCANCEL) != nullptr;
            if (c.escape)
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
            else
                CDialogAutoCloser::Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(form.DoModal(), IDCANCEL) << c.hasCancel << c.escape;
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(cancelButton, c.hasCancel);
        EXPECT_EQ(form.m_accepts, 0);
    }
}

TEST(FormDialog, AFormWhoseControlsDoNotFitIsCancelledWithoutShowing)
{
    CFormDialogNameForm form(true);
    form.m_controlsFit = false;
    // Closes whatever shows, so a wrongly shown dialog fails instead of hanging.
    bool shown = false;
    CDialogAutoCloser closer([&](HWND dialog) {
        shown = true;
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(form.DoModal(), IDCANCEL);
    EXPECT_FALSE(shown);
}

} // namespace
