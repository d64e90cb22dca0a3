#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "program/update/DialogUpdateOption.h"
#include "program/update/UpdateResourceIds.h"
#include "base/graphics/GdiOwners.h"
#include "base/system/Module.h"
#include "dialogs/information/DialogInformation.h"
#include "base/text/Compare.h"

#include "support/ProgramModule.h"
#include "support/DialogAutoCloser.h"
#include "support/TempFolder.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

CUpdateComponent Component(const wchar_t* id, const wchar_t* dependency = L"", int flags = 0)
{
    CUpdateComponent component;
    component.id = id;
    component.name = L"Name of ";
    component.name += id;
    component.version = ParseVersion(L"2.1.0.12");
    component.localVersion = ParseVersion(L"2.1.0.5");
    component.dependency = dependency;
    component.flags = flags;
    return component;
}

// Answers the turn-off question as the test says and counts the questions.
class CTestDialog : public CDialogUpdateOption
{
public:
    CTestDialog(CUpdateComponentList* components, CAppContext* settings)
        : CDialogUpdateOption(&test::ProgramModule(), components, nullptr, settings)
    {}
    bool AskDisableCheck() override
    {
        ++questions;
        return answerYes;
    }
    bool answerYes = false;
    int questions = 0;
};

class UpdateDialog : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&init);
    }

    UpdateDialog() { EXPECT_EQ(m_settings.CreateStore(kSettingModeLocal), 1); }

    // Runs the dialog over components; script acts on the open dialog and
    // ends it. Answers DoModal's result.
    int Run(CUpdateComponentList& components, std::function<void(HWND, CTestDialog&)> script,
            CTestDialog** out = nullptr)
    {
        CTestDialog dialog(&components, &m_settings);
        dialog.releaseNotes = L"What is new";
        // Every script ends the dialog with one of its buttons.
        CDialogAutoCloser closer([&](HWND window) { script(window, dialog); });
        const int result = dialog.DoModal();
        EXPECT_TRUE(closer.Ran());
        m_questions = dialog.questions;
        return result;
    }

    static void Check(HWND dialog, int row, bool checked)
    {
        ListView_SetCheckState(GetDlgItem(dialog, IDC_UPDATE_LIST), row, checked);
    }
    static bool IsContinueEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }
    static std::wstring CellText(HWND dialog, int row, int column)
    {
        wchar_t text[128] = {};
        ListView_GetItemText(GetDlgItem(dialog, IDC_UPDATE_LIST), row, column, text, 128);
        return text;
    }
    static std::vector<bool> Selected(const CUpdateComponentList& components)
    {
        std::vector<bool> flags;
        for (const CUpdateComponent& component : components)
            flags.push_back(component.IsFlagSet(CUpdateComponent::kSelected));
        return flags;
    }

    test::CTempFolder m_folder;
    CAppContext m_settings{m_folder / L"Pixavon.xml"};
    int m_questions = 0;
};

TEST_F(UpdateDialog, TheListShowsTheComponentsAndContinueFollowsTheSelection)
{
    CUpdateComponentList components = {Component(L"A.dll", L"", CUpdateComponent::kNotInstalled),
                                       Component(L"B.dll")};
    const int result = Run(components, [&](HWND dialog, CTestDialog&) {
        EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog, IDC_UPDATE_LIST)), 2);
        EXPECT_EQ(CellText(dialog, 0, 0), L"Name of A.dll");
        EXPECT_EQ(CellText(dialog, 0, 2), L"2.1.0.12");
        EXPECT_EQ(CellText(dialog, 0, 3), L"Not Installed");
        EXPECT_EQ(CellText(dialog, 1, 3), L"2.1.0.5");
        wchar_t notes[64] = {};
        GetDlgItemTextW(dialog, IDC_UPDATE_NOTES, notes, 64);
        EXPECT_EQ(std::wstring(notes), L"What is new");
        // Nothing selected: Continue is off until one row is checked.
        EXPECT_FALSE(IsContinueEnabled(dialog));
        Check(dialog, 1, true);
        EXPECT_TRUE(IsContinueEnabled(dialog));
        // The licence not accepted: off again.
        CDialogAutoCloser::Press(dialog, IDC_UPDATE_ACCEPT);
        EXPECT_FALSE(IsContinueEnabled(dialog));
        CDialogAutoCloser::Press(dialog, IDC_UPDATE_ACCEPT);
        EXPECT_TRUE(IsContinueEnabled(dialog));
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Selected(components), (std::vector<bool>{false, true}));
}

TEST_F(UpdateDialog, DependenciesFollowChecksAndUnchecks)
{
    // B needs A; D and E need each other; F names a component not offered;
    // G names A in other letter case.
    CUpdateComponentList components = {Component(L"A.dll"),           Component(L"B.dll", L"A.dll"),
                                       Component(L"C.dll"),           Component(L"D.dll", L"E.dll"),
                                       Component(L"E.dll", L"D.dll"), Component(L"F.dll", L"Gone.dll|C.dll"),
                                       Component(L"G.dll", L"a.DLL")};
    std::vector<std::vector<bool>> steps;
    Run(components, [&](HWND dialog, CTestDialog&) {
        Check(dialog, 1, true); // B checks A
        steps.push_back(Selected(components));
        Check(dialog, 1, false); // unchecking B leaves A
        steps.push_back(Selected(components));
        Check(dialog, 1, true);
        Check(dialog, 0, false); // unchecking A unchecks B
        steps.push_back(Selected(components));
        Check(dialog, 3, true); // D checks E
        steps.push_back(Selected(components));
        Check(dialog, 4, false); // E unchecks D
        steps.push_back(Selected(components));
        Check(dialog, 5, true); // F: the missing id is ignored, C checked
        steps.push_back(Selected(components));
        Check(dialog, 6, true);  // G checks A despite the case
        Check(dialog, 0, false); // but unchecking A leaves G
        steps.push_back(Selected(components));
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
    const std::vector<std::vector<bool>> expected = {
        {true, true, false, false, false, false, false},   {true, false, false, false, false, false, false},
        {false, false, false, false, false, false, false}, {false, false, false, true, true, false, false},
        {false, false, false, false, false, false, false}, {false, false, true, false, false, true, false},
        {false, false, true, false, false, true, true},
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], expected[i]) << "step " << i;
    // "Later" keeps the flags the user set.
    EXPECT_EQ(Selected(components), expected.back());
}

TEST_F(UpdateDialog, TurningTheCheckOffAsksFirst)
{
    CUpdateComponentList components = {Component(L"A.dll", L"", CUpdateComponent::kSelected)};
    m_settings.WriteInt(nullptr, L"CheckUpdate", 1);
    // Answered No: the dialog stays open and the setting stays.
    int result = Run(components, [&](HWND dialog, CTestDialog& self) {
        self.answerYes = false;
        CDialogAutoCloser::Press(dialog, IDC_UPDATE_DONT_CHECK);
        EXPECT_TRUE(IsWindowVisible(dialog));
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_questions, 1);
    EXPECT_EQ(m_settings.GetCheckUpdate(), 1);
    // Answered Yes: the check is off and the dialog ends as "Later".
    result = Run(components, [&](HWND dialog, CTestDialog& self) {
        self.answerYes = true;
        CDialogAutoCloser::Press(dialog, IDC_UPDATE_DONT_CHECK);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_settings.GetCheckUpdate(), 0);
}

// Red above blue, blue above red, or neither: the banner is red at its
// left and blue at its right.
enum class Hue
{
    kRed,
    kBlue,
    kOther
};

Hue HueOf(COLORREF color)
{
    const int red = GetRValue(color), blue = GetBValue(color);
    return red > blue + 80 ? Hue::kRed : blue > red + 80 ? Hue::kBlue : Hue::kOther;
}

TEST_F(UpdateDialog, TheBannerIsPaintedIntoItsFrameAndTheRowsHaveTheirIcon)
{
    CUpdateComponentList components = {Component(L"A.dll")};
    Run(components, [&](HWND dialog, CTestDialog& self) {
        const CMemDC& banner = self.GetBanner();
        ASSERT_TRUE(banner.IsValid());
        const uint32_t corner = banner.GetPixel(5, 5);
        EXPECT_EQ(HueOf(RGB((corner >> 16) & 0xFF, 0, corner & 0xFF)), Hue::kRed);

        // The picture stretched over the frame's area of the window itself.
        ::RedrawWindow(dialog, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT frame = {};
        GetWindowRect(GetDlgItem(dialog, IDC_UPDATE_BANNER), &frame);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&frame), 2);
        const int middle = (frame.top + frame.bottom) / 2;
        const int width = frame.right - frame.left;
        CClientDC screen(dialog);
        const COLORREF left = GetPixel(screen, frame.left + width / 4, middle);
        const COLORREF right = GetPixel(screen, frame.right - width / 4, middle);
        screen.Release();
        EXPECT_EQ(HueOf(left), Hue::kRed) << std::hex << left;
        EXPECT_EQ(HueOf(right), Hue::kBlue) << std::hex << right;

        // One small icon, shared by every row.
        HWND list = GetDlgItem(dialog, IDC_UPDATE_LIST);
        HIMAGELIST images = ListView_GetImageList(list, LVSIL_SMALL);
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(images, self.GetImageList());
        EXPECT_EQ(ImageList_GetImageCount(images), 1);
        int cx = 0, cy = 0;
        ImageList_GetIconSize(images, &cx, &cy);
        EXPECT_EQ(cx, GetSystemMetrics(SM_CXSMICON));
        EXPECT_EQ(cy, GetSystemMetrics(SM_CYSMICON));
        LVITEMW item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = 0;
        ASSERT_TRUE(ListView_GetItem(list, &item));
        EXPECT_EQ(item.iImage, 0);
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
}

TEST_F(UpdateDialog, LicenseTermsShowTheProgramsLicenceUnderTheirTitle)
{
    CUpdateComponentList components = {Component(L"A.dll", L"", CUpdateComponent::kSelected)};
    CTestDialog dialog(&components, &m_settings);
    HWND update = nullptr;
    bool asked = false;
    std::wstring title, text;
    int infoShown = 0;
    // The information dialog runs its own loop inside the button's click, so
    // everything is posted and the script looks for it on every tick.
    CDialogAutoCloser closer(
        [&](HWND) {
            HWND info = FindWindowW(L"#32770", L"License Terms");
            if (info != nullptr && IsWindowVisible(info)) {
                if (infoShown++ == 0) {
                    wchar_t caption[64] = {};
                    GetWindowTextW(info, caption, 64);
                    title = caption;
                    HWND edit = GetDlgItem(info, CDialogInformation::kTextId);
                    std::wstring buffer(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
                    GetWindowTextW(edit, buffer.data(), static_cast<int>(buffer.size()));
                    text = buffer.c_str();
                    // The update dialog waits under it.
                    EXPECT_FALSE(IsWindowEnabled(update));
                    PostMessageW(info, WM_COMMAND, IDOK, 0);
                }
                return;
            }
            if (update == nullptr)
                update = FindWindowW(L"#32770", L"Software Updates");
            if (update == nullptr)
                return;
            if (!asked) {
                asked = true;
                PostMessageW(update, WM_COMMAND, MAKEWPARAM(IDC_UPDATE_LICENSE, BN_CLICKED), 0);
            } else if (infoShown > 0 && IsWindowEnabled(update)) {
                PostMessageW(update, WM_COMMAND, IDOK, 0);
            }
        },
        true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(infoShown, 1);
    EXPECT_EQ(title, L"License Terms");
    // The RTF came in as rich text: its words without the markup.
    EXPECT_NE(text.find(L"Pixavon License Agreement"), std::wstring::npos);
    EXPECT_EQ(text.find(L"\\rtf1"), std::wstring::npos);
}

TEST(InformationDialog, ShowsPlainTextWhenThereIsNoRtf)
{
    const CString plain = L"Line one\r\nLine two";
    CDialogInformation dialog(L"About the text", &plain, nullptr, nullptr);
    std::wstring shown;
    CDialogAutoCloser closer([&](HWND window) {
        wchar_t buffer[64] = {};
        GetWindowTextW(GetDlgItem(window, CDialogInformation::kTextId), buffer, 64);
        shown = buffer;
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, L"Line one\r\nLine two");
}

} // namespace
