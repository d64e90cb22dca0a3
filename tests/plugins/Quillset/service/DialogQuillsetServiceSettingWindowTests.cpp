// The brush-set service's settings dialog shown for real through the
// service, as the host's Services entry shows it, and answered from a timer
// on the test's thread; the system colour dialog is replaced through the
// colour box's seam. What confirming stores, and what cancelling either
// dialog leaves alone.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/service/ServiceQuillset.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeServiceManager.h"
#include "support/FakeSettings.h"
#include "window/colors/ColorBox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using quillset::CServiceQuillset;

constexpr COLORREF kQsdStoredColour = 0x00204080;
constexpr COLORREF kQsdChosenColour = 0x00ABCDEF;
constexpr int kQsdCustomCount = 16;

// The colour dialog's stand-in: records what it was opened with (the 16
// custom colours copied at the call) and answers OK with answer when ok is
// set, else cancel. One at a time.
class CQsdColourDialog
{
public:
    CQsdColourDialog() : m_previous(CColorBox::SetChooseColorFunction(&Choose)) { s_current = this; }
    ~CQsdColourDialog()
    {
        CColorBox::SetChooseColorFunction(m_previous);
        s_current = nullptr;
    }
    CQsdColourDialog(const CQsdColourDialog&) = delete;
    CQsdColourDialog& operator=(const CQsdColourDialog&) = delete;

    bool ok = false;
    COLORREF answer = 0;
    int calls = 0;
    COLORREF initial = 0;
    DWORD flags = 0;
    HWND owner = nullptr;
    std::vector<COLORREF> custom;

private:
    static BOOL WINAPI Choose(CHOOSECOLORW* choice)
    {
        CQsdColourDialog* self = s_current;
        ++self->calls;
        self->initial = choice->rgbResult;
        self->flags = choice->Flags;
        self->owner = choice->hwndOwner;
        self->custom.assign(choice->lpCustColors, choice->lpCustColors + kQsdCustomCount);
        if (!self->ok)
            return FALSE;
        choice->rgbResult = self->answer;
        return TRUE;
    }

    static inline CQsdColourDialog* s_current = nullptr;
    CColorBox::ChooseColorFunction m_previous;
};

std::wstring QsdText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

class QuillsetSettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const kit::CApplication* application = kit::GetApplication())
            m_language = application->GetLanguage();
        SetQsdLanguage(0x0409);
    }
    void TearDown() override
    {
        m_service.Reset();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(nullptr);
        SetQsdLanguage(m_language);
    }

    static void SetQsdLanguage(LANGID language)
    {
        if (kit::CApplication* application = kit::GetApplication())
            application->SetLanguage(language);
    }

    std::map<std::wstring, int>& Ints() { return m_settings.sections[L"Quillset"].ints; }

    CServiceQuillset& Start()
    {
        Ints()[L"BrushColor"] = static_cast<int>(kQsdStoredColour);
        m_manager.SetSettings(&m_settings);
        m_service.Attach(new CServiceQuillset());
        EXPECT_EQ(m_service->Initialize(&m_manager), 1);
        m_settings.writes.clear();
        return *m_service;
    }

    test::CFakeSettings m_settings;
    test::CFakeServiceManager m_manager;
    CKnownPtr<CServiceQuillset> m_service;
    LANGID m_language = 0;
};

TEST_F(QuillsetSettingsDialogTest, ConfirmingStoresTheColourAndCancellingLeavesIt)
{
    struct DialogRow
    {
        const char* what;
        bool openColourDialog;
        bool colourChosen;
        int button;
        int result;
        COLORREF colourAfter;
        bool written;
    };
    const DialogRow rows[] = {
        {"OK alone writes the unchanged colour back", false, false, IDOK, 1, kQsdStoredColour, true},
        {"a chosen colour confirmed", true, true, IDOK, 1, kQsdChosenColour, true},
        {"the colour dialog cancelled, then OK", true, false, IDOK, 1, kQsdStoredColour, true},
        {"a chosen colour, then Cancel", true, true, IDCANCEL, 0, kQsdStoredColour, false},
        {"Cancel alone", false, false, IDCANCEL, 0, kQsdStoredColour, false},
    };
    for (const DialogRow& row : rows) {
        SCOPED_TRACE(row.what);
        CServiceQuillset& service = Start();
        CQsdColourDialog colours;
        colours.ok = row.colourChosen;
        colours.answer = kQsdChosenColour;
        // Whatever another dialog left in the shared custom colours.
        for (int i = 0; i < kQsdCustomCount; ++i)
            CColorBox::GetCustomColors()[i] = 0x00010203;

        std::wstring title;
        HWND dialogWindow = nullptr;
        bool hasButton = false;
        CDialogAutoCloser closer([&](HWND window) {
            dialogWindow = window;
            title = QsdText(window);
            hasButton = GetDlgItem(window, IDC_QUILLSET_BRUSH_COLOR) != nullptr;
            if (row.openColourDialog)
                CDialogAutoCloser::Press(window, IDC_QUILLSET_BRUSH_COLOR);
            CDialogAutoCloser::Press(window, row.button);
        });
        EXPECT_EQ(service.ShowSettings(nullptr), row.result);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(title, L"ABR Service Setting");
        EXPECT_TRUE(hasButton);

        EXPECT_EQ(service.GetBrushColor(), row.colourAfter);
        EXPECT_EQ(static_cast<COLORREF>(Ints()[L"BrushColor"]), row.colourAfter);
        EXPECT_EQ(!m_settings.writes.empty(), row.written);

        ASSERT_EQ(colours.calls, row.openColourDialog ? 1 : 0);
        if (row.openColourDialog) {
            EXPECT_EQ(colours.initial, kQsdStoredColour);
            EXPECT_EQ(colours.flags,
                      static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR));
            EXPECT_EQ(colours.owner, dialogWindow);
            EXPECT_EQ(colours.custom, std::vector<COLORREF>(kQsdCustomCount, 0x00FFFFFF));
        }
        TearDown();
        SetUp();
    }
}

} // namespace
