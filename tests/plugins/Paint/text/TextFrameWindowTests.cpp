#include "base/core/Platform.h"

#include "plugins/Paint/text/TextFrame.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/PaintTextFrameResources.h"
#include "plugins/Paint/text/FontEnumerator.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeSettings.h"
#include "support/TestWindows.h"
#include "window/core/CmdUI.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CTextAttributes;
using paint::CTextFrame;

// The fonts the window lists, whatever the machine has: Wine's differ from
// Windows'.
constexpr const wchar_t* kTextFrameFontNames[] = {L"Alpha Sans", L"Beta Serif", L"Gamma Mono"};

bool ListTextFrameFonts(paint::FontEnumCallback callback, void* context)
{
    for (const wchar_t* name : kTextFrameFontNames) {
        LOGFONTW logFont{};
        wcsncpy(logFont.lfFaceName, name, LF_FACESIZE - 1);
        logFont.lfHeight = -16;
        TEXTMETRICW metrics{};
        if (!callback(logFont, metrics, TRUETYPE_FONTTYPE, context))
            return false;
    }
    return true;
}

// What each notification saw of the window's attributes.
struct STextFrameNotice
{
    std::wstring text;
    std::wstring font;
    int size;
    int style;
    int alignment;
    int lineAngle;
    int charAngle;
};

class CTextFrameRecorder : public paint::CTextFrameObserver
{
public:
    void OnTextChanged(CTextFrame* frame) override
    {
        const CTextAttributes& attributes = frame->GetAttributes();
        notices.push_back({attributes.GetText().GetText(), attributes.GetSystemFont().GetName().GetText(),
                           attributes.GetSize(), attributes.GetStyle(), attributes.GetAlignment(),
                           attributes.GetLineAngle(), attributes.GetCharAngle()});
    }

    std::vector<STextFrameNotice> notices;
};

// An owner standing in for the paint view's top-level window: it eats every
// key it is offered before translation, as the paint editor's accelerators
// would eat its tool letters, and logs them.
class CTextFrameOwner : public CTestWindow
{
public:
    bool PreTranslateMessage(MSG* message) override
    {
        if (message->message != WM_KEYDOWN && message->message != WM_CHAR)
            return false;
        eatenKeys.push_back(static_cast<wchar_t>(message->wParam));
        return true;
    }

    std::wstring eatenKeys;
};

// A command-update record that keeps what the target answered.
class CTextFrameCmdUI : public CCmdUI
{
public:
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
    void SetCheck(int state) override { checked = state; }

    int enabled = -1;
    int checked = -1;
};

class TextFrameWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
        ASSERT_NE(settings, nullptr);
        m_previousStore = settings->GetStore();
        settings->SetStore(&m_settings);
        m_previousEnumerator = paint::SetFontEnumerator(&ListTextFrameFonts);
        paint::CSystemFonts::ResetSystemFonts();
        ASSERT_TRUE(m_owner.CreateHidden());
    }
    void TearDown() override
    {
        // The font list's entries point into the process's font list: the
        // window goes before the list is dropped.
        m_frame.reset();
        m_owner.DestroyWindow();
        paint::SetFontEnumerator(m_previousEnumerator);
        paint::CSystemFonts::ResetSystemFonts();
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(m_previousStore);
    }

    CTextFrame& Open(POINT point = POINT{100, 120})
    {
        if (!m_frame)
            m_frame = std::make_unique<CTextFrame>();
        EXPECT_TRUE(m_frame->CreateInputWindow(m_owner.GetHandle(), point));
        m_frame->AddObserver(&m_recorder);
        return *m_frame;
    }

    HWND Edit() { return m_frame->GetTextView().GetEdit().GetHandle(); }
    HWND SizeEdit() { return m_frame->GetTextBar().GetToolBar().GetSizeBox().GetEdit().GetHandle(); }
    HWND FontList() { return m_frame->GetTextBar().GetToolBar().GetFontList().GetHandle(); }

    int StoredInt(const wchar_t* key) const
    {
        const auto section = m_settings.sections.find(kit::GetSettingsSection());
        if (section == m_settings.sections.end())
            return -1;
        const auto found = section->second.ints.find(key);
        return found == section->second.ints.end() ? -1 : found->second;
    }

    // Pumps what is queued the way the editor's loop does: offered to the
    // windows from the target up to the owner first, translated and
    // dispatched only when none of them took it.
    void PumpLikeTheEditor()
    {
        // Posted keys are queued already; the characters translation posts
        // come in the next rounds.
        for (int round = 0; round < 5; ++round) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (WalkPreTranslateTree(m_owner.GetHandle(), &message))
                    continue;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    static void PostKey(HWND window, UINT key)
    {
        const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
        PostMessageW(window, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
        PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
    }
    static void TypeChars(HWND window, const wchar_t* text)
    {
        for (const wchar_t* at = text; *at != 0; ++at)
            SendMessageW(window, WM_CHAR, *at, 1);
    }
    static std::wstring TextOf(HWND window)
    {
        wchar_t buffer[256] = {};
        GetWindowTextW(window, buffer, 256);
        return buffer;
    }
    static RECT WindowRect(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }
    void Command(UINT id) { SendMessageW(m_frame->GetHandle(), WM_COMMAND, id, 0); }

    test::CFakeSettings m_settings;
    IPersistentKeyService* m_previousStore = nullptr;
    paint::FontEnumerator m_previousEnumerator = nullptr;
    CTextFrameOwner m_owner;
    CTextFrameRecorder m_recorder;
    std::unique_ptr<CTextFrame> m_frame;
};

TEST_F(TextFrameWindowTest, OpensBesideThePointAtTheDefaultSizeThenAtTheLastSize)
{
    CTextFrame& frame = Open(POINT{100, 120});
    ASSERT_NE(frame.GetHandle(), nullptr);
    EXPECT_EQ(frame.IsShown(), 1);
    EXPECT_TRUE(IsWindowVisible(frame.GetHandle()));
    EXPECT_EQ(GetWindow(frame.GetHandle(), GW_OWNER), m_owner.GetHandle());
    RECT rect = WindowRect(frame.GetHandle());
    EXPECT_EQ(rect.left, 110);
    EXPECT_EQ(rect.top, 130);
    EXPECT_EQ(rect.right - rect.left, CTextFrame::kDefaultWidth);
    EXPECT_EQ(rect.bottom - rect.top, CTextFrame::kDefaultHeight);
    EXPECT_EQ(TextOf(frame.GetHandle()), [] {
        CString title;
        kit::LoadLibraryText(IDS_TEXTFRAME_TITLE, title);
        return std::wstring(title.GetText());
    }());

    frame.MoveWindow(rect.left, rect.top, 520, 360);
    frame.Close();
    EXPECT_EQ(frame.GetHandle(), nullptr);
    EXPECT_EQ(frame.IsShown(), 0);
    EXPECT_EQ(StoredInt(L"TextFrame.Width"), 520);
    EXPECT_EQ(StoredInt(L"TextFrame.Height"), 360);

    Open(POINT{200, 150});
    rect = WindowRect(frame.GetHandle());
    EXPECT_EQ(rect.left, 210);
    EXPECT_EQ(rect.top, 160);
    EXPECT_EQ(rect.right - rect.left, 520);
    EXPECT_EQ(rect.bottom - rect.top, 360);
}

TEST_F(TextFrameWindowTest, AStoredSizeThatCouldShowNoWindowFallsBackToTheDefault)
{
    m_settings.sections[kit::GetSettingsSection()].ints[L"TextFrame.Width"] = 0;
    m_settings.sections[kit::GetSettingsSection()].ints[L"TextFrame.Height"] = -40;
    CTextFrame& frame = Open();
    const RECT rect = WindowRect(frame.GetHandle());
    EXPECT_EQ(rect.right - rect.left, CTextFrame::kDefaultWidth);
    EXPECT_EQ(rect.bottom - rect.top, CTextFrame::kDefaultHeight);
}

TEST_F(TextFrameWindowTest, ASecondWindowIsRefusedWhileOneIsOpen)
{
    CTextFrame& frame = Open();
    const HWND first = frame.GetHandle();
    EXPECT_FALSE(frame.CreateInputWindow(m_owner.GetHandle(), POINT{0, 0}));
    EXPECT_EQ(frame.GetHandle(), first);
}

TEST_F(TextFrameWindowTest, TypingNotifiesAfterEveryKeystroke)
{
    Open();
    TypeChars(Edit(), L"abc");
    ASSERT_EQ(m_recorder.notices.size(), 3u);
    EXPECT_EQ(m_recorder.notices[0].text, L"a");
    EXPECT_EQ(m_recorder.notices[1].text, L"ab");
    EXPECT_EQ(m_recorder.notices[2].text, L"abc");
}

TEST_F(TextFrameWindowTest, LineBreaksReachTheAttributesAsLineFeeds)
{
    Open();
    TypeChars(Edit(), L"ab\rc");
    EXPECT_EQ(std::wstring(m_frame->GetAttributes().GetText().GetText()), L"ab\nc");
}

TEST_F(TextFrameWindowTest, ShortcutLettersTypedIntoTheEditInsertLetters)
{
    Open();
    // The owner eats keys sent to itself, as the editor's accelerators do.
    PostKey(m_owner.GetHandle(), 'Z');
    PumpLikeTheEditor();
    ASSERT_EQ(m_owner.eatenKeys, L"Z");

    m_owner.eatenKeys.clear();
    for (const UINT key : {UINT('T'), UINT('B'), UINT('M')})
        PostKey(Edit(), key);
    PumpLikeTheEditor();
    EXPECT_EQ(m_owner.eatenKeys, L"");
    EXPECT_EQ(TextOf(Edit()), L"tbm");
    ASSERT_FALSE(m_recorder.notices.empty());
    EXPECT_EQ(m_recorder.notices.back().text, L"tbm");
}

TEST_F(TextFrameWindowTest, TheSizeBoxTakesATypedSizeAtOnceAndRefusesLettersAndAFourthDigit)
{
    Open();
    const HWND sizeEdit = SizeEdit();
    ASSERT_NE(sizeEdit, nullptr);
    EXPECT_EQ(TextOf(sizeEdit), L"12");
    SendMessageW(sizeEdit, EM_SETSEL, 0, -1);
    TypeChars(sizeEdit, L"13");
    EXPECT_EQ(TextOf(sizeEdit), L"13");
    EXPECT_EQ(m_frame->GetAttributes().GetSize(), 13);
    ASSERT_FALSE(m_recorder.notices.empty());
    EXPECT_EQ(m_recorder.notices.back().size, 13);
    const size_t afterThirteen = m_recorder.notices.size();

    TypeChars(sizeEdit, L"x");
    EXPECT_EQ(TextOf(sizeEdit), L"13");
    TypeChars(sizeEdit, L"5");
    TypeChars(sizeEdit, L"7");
    EXPECT_EQ(TextOf(sizeEdit), L"135");
    EXPECT_EQ(m_frame->GetAttributes().GetSize(), 135);
    EXPECT_EQ(m_recorder.notices.size(), afterThirteen + 1);

    // Enter applies what is typed and adds nothing to the box.
    PostKey(sizeEdit, VK_RETURN);
    PumpLikeTheEditor();
    EXPECT_EQ(TextOf(sizeEdit), L"135");
    EXPECT_EQ(m_recorder.notices.size(), afterThirteen + 1);
}

TEST_F(TextFrameWindowTest, ChoosingASizeFromTheListAppliesIt)
{
    Open();
    HWND sizeBox = m_frame->GetTextBar().GetToolBar().GetSizeBox().GetHandle();
    const int index = static_cast<int>(
        SendMessageW(sizeBox, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"36")));
    ASSERT_GE(index, 0);
    SendMessageW(sizeBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(GetParent(sizeBox), WM_COMMAND, MAKEWPARAM(paint::CFontSizeComboBox::kId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(sizeBox));
    EXPECT_EQ(m_frame->GetAttributes().GetSize(), 36);
    ASSERT_EQ(m_recorder.notices.size(), 1u);
    EXPECT_EQ(m_recorder.notices[0].size, 36);
}

TEST_F(TextFrameWindowTest, TheFontListShowsTheFontsOfTheSeamAndAChoiceNotifies)
{
    Open();
    HWND fonts = FontList();
    ASSERT_EQ(SendMessageW(fonts, CB_GETCOUNT, 0, 0), 3);
    for (int index = 0; index < 3; ++index) {
        wchar_t text[64] = {};
        SendMessageW(fonts, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, kTextFrameFontNames[index]);
    }
    SendMessageW(fonts, CB_SETCURSEL, 1, 0);
    SendMessageW(GetParent(fonts), WM_COMMAND, MAKEWPARAM(paint::CFontComboBox::kId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(fonts));
    ASSERT_EQ(m_recorder.notices.size(), 1u);
    EXPECT_EQ(m_recorder.notices[0].font, L"Beta Serif");
}

TEST_F(TextFrameWindowTest, SetAttributesRefreshesTheControlsWithoutNotifying)
{
    Open();
    const paint::CSystemFont* gamma = paint::CSystemFonts::GetSystemFonts()->FindFont(L"Gamma Mono");
    ASSERT_NE(gamma, nullptr);
    const struct
    {
        int size;
        const wchar_t* shown;
        int selected;
    } cases[] = {{14, L"14", 8}, {13, L"13", -1}, {288, L"288", 25}};
    for (const auto& entry : cases) {
        CTextAttributes attributes;
        attributes.SetSystemFont(*gamma);
        attributes.SetText(L"one\ntwo");
        attributes.SetSize(entry.size);
        m_frame->SetAttributes(attributes);
        HWND sizeBox = m_frame->GetTextBar().GetToolBar().GetSizeBox().GetHandle();
        EXPECT_EQ(TextOf(SizeEdit()), entry.shown) << entry.size;
        EXPECT_EQ(SendMessageW(sizeBox, CB_GETCURSEL, 0, 0), entry.selected) << entry.size;
        EXPECT_EQ(SendMessageW(FontList(), CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(TextOf(Edit()), L"one\r\ntwo");
    }
    EXPECT_TRUE(m_recorder.notices.empty());
}

TEST_F(TextFrameWindowTest, StyleAndAlignmentButtonsChangeTheAttributesAndTheirChecks)
{
    Open();
    const struct
    {
        UINT command;
        int style;
        int alignment;
    } steps[] = {
        {ID_TEXTFRAME_BOLD, 1, 0},       {ID_TEXTFRAME_ITALIC, 3, 0},       {ID_TEXTFRAME_UNDERLINE, 7, 0},
        {ID_TEXTFRAME_BOLD, 6, 0},       {ID_TEXTFRAME_ALIGN_CENTER, 6, 1}, {ID_TEXTFRAME_ALIGN_RIGHT, 6, 2},
        {ID_TEXTFRAME_ALIGN_LEFT, 6, 0},
    };
    HWND toolBar = m_frame->GetTextBar().GetToolBar().GetHandle();
    size_t expectedNotices = 0;
    for (const auto& step : steps) {
        Command(step.command);
        ++expectedNotices;
        ASSERT_EQ(m_recorder.notices.size(), expectedNotices) << step.command;
        EXPECT_EQ(m_recorder.notices.back().style, step.style) << step.command;
        EXPECT_EQ(m_recorder.notices.back().alignment, step.alignment) << step.command;
        const struct
        {
            UINT id;
            bool checked;
        } checks[] = {{ID_TEXTFRAME_BOLD, (step.style & 1) != 0},
                      {ID_TEXTFRAME_ITALIC, (step.style & 2) != 0},
                      {ID_TEXTFRAME_UNDERLINE, (step.style & 4) != 0},
                      {ID_TEXTFRAME_ALIGN_LEFT, step.alignment == 0},
                      {ID_TEXTFRAME_ALIGN_CENTER, step.alignment == 1},
                      {ID_TEXTFRAME_ALIGN_RIGHT, step.alignment == 2}};
        for (const auto& check : checks)
            EXPECT_EQ(SendMessageW(toolBar, TB_ISBUTTONCHECKED, check.id, 0) != 0, check.checked)
                << step.command << " button " << check.id;
    }
}

TEST_F(TextFrameWindowTest, VerticalTwiceNotifiesOnceAndHorizontalTurnsBack)
{
    Open();
    Command(ID_TEXTFRAME_VERTICAL);
    Command(ID_TEXTFRAME_VERTICAL);
    ASSERT_EQ(m_recorder.notices.size(), 1u);
    EXPECT_EQ(m_recorder.notices[0].lineAngle, 270);
    EXPECT_EQ(m_recorder.notices[0].charAngle, 0);
    Command(ID_TEXTFRAME_HORIZONTAL);
    Command(ID_TEXTFRAME_HORIZONTAL);
    ASSERT_EQ(m_recorder.notices.size(), 2u);
    EXPECT_EQ(m_recorder.notices[1].lineAngle, 0);
}

TEST_F(TextFrameWindowTest, TheAngleDialogTakesItsFieldsModulo360)
{
    Open();
    bool ownerDisabled = false;
    std::wstring shownLine;
    HWND frameWindow = m_frame->GetHandle();
    CDialogAutoCloser closer([&](HWND dialog) {
        ownerDisabled = !IsWindowEnabled(frameWindow);
        wchar_t text[16] = {};
        GetDlgItemTextW(dialog, IDC_TEXTFRAME_LINE_ANGLE, text, 16);
        shownLine = text;
        SetDlgItemTextW(dialog, IDC_TEXTFRAME_LINE_ANGLE, L"400");
        SetDlgItemTextW(dialog, IDC_TEXTFRAME_CHAR_ANGLE, L"15");
        CDialogAutoCloser::Press(dialog, IDOK);
    });
    Command(ID_TEXTFRAME_TEXT_ANGLE);
    ASSERT_TRUE(closer.Ran());
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(frameWindow));
    EXPECT_EQ(shownLine, L"0");
    EXPECT_EQ(m_frame->GetAttributes().GetLineAngle(), 40);
    EXPECT_EQ(m_frame->GetAttributes().GetCharAngle(), 15);
    ASSERT_EQ(m_recorder.notices.size(), 1u);
    EXPECT_EQ(m_recorder.notices[0].lineAngle, 40);
}

TEST_F(TextFrameWindowTest, CancellingTheAngleDialogChangesNothing)
{
    Open();
    CDialogAutoCloser closer([](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_TEXTFRAME_LINE_ANGLE, L"90");
        CDialogAutoCloser::Press(dialog, IDCANCEL);
    });
    Command(ID_TEXTFRAME_TEXT_ANGLE);
    ASSERT_TRUE(closer.Ran());
    EXPECT_EQ(m_frame->GetAttributes().GetLineAngle(), 0);
    EXPECT_TRUE(m_recorder.notices.empty());
}

// Closes the first popup menu it finds, from a timer the menu's own loop
// dispatches; gives up after a bounded number of ticks.
class CTextFrameMenuCloser
{
public:
    CTextFrameMenuCloser()
    {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 10, &Tick);
    }
    ~CTextFrameMenuCloser()
    {
        if (m_timer != 0)
            KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    CTextFrameMenuCloser(const CTextFrameMenuCloser&) = delete;
    CTextFrameMenuCloser& operator=(const CTextFrameMenuCloser&) = delete;

    int items = -1;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CTextFrameMenuCloser* self = s_current;
        if (self == nullptr || self->items >= 0)
            return;
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu == nullptr || !IsWindowVisible(menu)) {
            if (++self->m_ticks > 500)
                EndMenu();
            return;
        }
        HMENU shown = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
        self->items = shown != nullptr ? GetMenuItemCount(shown) : 0;
        EndMenu();
    }

    static inline CTextFrameMenuCloser* s_current = nullptr;
    UINT_PTR m_timer = 0;
    int m_ticks = 0;
};

TEST_F(TextFrameWindowTest, TheAngleDropDownShowsItsMenuAndLeavesTheWindowAsItWas)
{
    Open();
    TypeChars(Edit(), L"kept");
    const size_t before = m_recorder.notices.size();
    paint::CTextToolBar& toolBar = m_frame->GetTextBar().GetToolBar();
    NMTOOLBARW dropDown{};
    dropDown.hdr.hwndFrom = toolBar.GetHandle();
    dropDown.hdr.idFrom = paint::CTextBar::kToolBarId;
    dropDown.hdr.code = TBN_DROPDOWN;
    dropDown.iItem = ID_TEXTFRAME_TEXT_ANGLE;
    {
        CTextFrameMenuCloser closer;
        const LRESULT answer = SendMessageW(m_frame->GetHandle(), WM_NOTIFY, paint::CTextBar::kToolBarId,
                                            reinterpret_cast<LPARAM>(&dropDown));
        EXPECT_EQ(answer, TBDDRET_DEFAULT);
        EXPECT_EQ(closer.items, 2);
    }
    ASSERT_NE(m_frame->GetHandle(), nullptr);
    EXPECT_EQ(m_frame->IsShown(), 1);
    EXPECT_EQ(TextOf(Edit()), L"kept");
    EXPECT_EQ(m_recorder.notices.size(), before);

    // A colour change the tool hands in afterwards still reaches the window.
    CTextAttributes changed = m_frame->GetAttributes();
    changed.SetTextColor(0xFF2040C0u);
    m_frame->SetAttributes(changed);
    EXPECT_EQ(m_frame->GetAttributes().GetTextColor(), 0xFF2040C0u);
    EXPECT_EQ(TextOf(Edit()), L"kept");
}

TEST_F(TextFrameWindowTest, TheCloseBoxKeepsTheAttributesAndTellsNobody)
{
    Open();
    TypeChars(Edit(), L"hi");
    Command(ID_TEXTFRAME_BOLD);
    const size_t before = m_recorder.notices.size();
    SendMessageW(m_frame->GetHandle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(m_frame->GetHandle(), nullptr);
    EXPECT_EQ(m_frame->IsShown(), 0);
    EXPECT_EQ(m_recorder.notices.size(), before);
    EXPECT_EQ(std::wstring(m_frame->GetAttributes().GetText().GetText()), L"hi");
    EXPECT_TRUE(m_frame->GetAttributes().HasStyleFlag(CTextAttributes::kStyleBold));
    EXPECT_EQ(StoredInt(L"TextFrame.Width"), CTextFrame::kDefaultWidth);

    // Opened again, the window shows the text it kept.
    Open();
    EXPECT_EQ(TextOf(Edit()), L"hi");
}

TEST_F(TextFrameWindowTest, ClosingWithTheFocusInsideHandsItToTheOwnersTopLevelWindow)
{
    Open();
    ShowWindow(m_owner.GetHandle(), SW_SHOWNA);
    SetFocus(Edit());
    if (GetFocus() != Edit())
        GTEST_SKIP() << "the desktop gave the window no focus";
    m_frame->Close();
    EXPECT_EQ(GetFocus(), m_owner.GetHandle());
}

TEST_F(TextFrameWindowTest, CommandUpdateEnablesTheWindowsCommandsAndChecksTheCurrentOnes)
{
    Open();
    Command(ID_TEXTFRAME_ITALIC);
    Command(ID_TEXTFRAME_ALIGN_RIGHT);
    const struct
    {
        UINT id;
        int enabled;
        int checked;
    } cases[] = {
        {ID_TEXTFRAME_BOLD, 1, 0},         {ID_TEXTFRAME_ITALIC, 1, 1},
        {ID_TEXTFRAME_UNDERLINE, 1, 0},    {ID_TEXTFRAME_ALIGN_LEFT, 1, 0},
        {ID_TEXTFRAME_ALIGN_CENTER, 1, 0}, {ID_TEXTFRAME_ALIGN_RIGHT, 1, 1},
        {ID_TEXTFRAME_HORIZONTAL, 1, -1},  {ID_TEXTFRAME_VERTICAL, 1, -1},
        {ID_TEXTFRAME_TEXT_ANGLE, 1, -1},  {12345, 0, -1},
    };
    for (const auto& entry : cases) {
        CTextFrameCmdUI record;
        record.m_id = entry.id;
        m_frame->OnUpdateCmdUI(&record);
        EXPECT_EQ(record.enabled, entry.enabled) << entry.id;
        EXPECT_EQ(record.checked, entry.checked) << entry.id;
    }
}

TEST_F(TextFrameWindowTest, ToolTipsComeFromTheirStringsAndOnlyForPairedCommands)
{
    Open();
    const struct
    {
        UINT command;
        UINT text;
    } pairs[] = {{ID_TEXTFRAME_BOLD, IDS_TEXTFRAME_TIP_BOLD},
                 {ID_TEXTFRAME_ITALIC, IDS_TEXTFRAME_TIP_ITALIC},
                 {ID_TEXTFRAME_UNDERLINE, IDS_TEXTFRAME_TIP_UNDERLINE},
                 {ID_TEXTFRAME_ALIGN_LEFT, IDS_TEXTFRAME_TIP_ALIGN_LEFT},
                 {ID_TEXTFRAME_ALIGN_CENTER, IDS_TEXTFRAME_TIP_ALIGN_CENTER},
                 {ID_TEXTFRAME_ALIGN_RIGHT, IDS_TEXTFRAME_TIP_ALIGN_RIGHT},
                 {ID_TEXTFRAME_TEXT_ANGLE, IDS_TEXTFRAME_TIP_TEXT_ANGLE}};
    for (const auto& pair : pairs) {
        CString expected;
        ASSERT_TRUE(kit::LoadLibraryText(pair.text, expected));
        CString tip;
        ASSERT_TRUE(m_frame->GetToolTipText(pair.command, tip)) << pair.command;
        EXPECT_EQ(std::wstring(tip.GetText()), std::wstring(expected.GetText()));
    }
    for (const UINT command : {UINT(ID_TEXTFRAME_FONT), UINT(ID_TEXTFRAME_HORIZONTAL), UINT(301)}) {
        CString tip = L"untouched";
        EXPECT_FALSE(m_frame->GetToolTipText(command, tip)) << command;
        EXPECT_EQ(std::wstring(tip.GetText()), L"untouched");
    }
}

TEST_F(TextFrameWindowTest, TheToolBarHoldsTheBoxesAndTheAngleDropDown)
{
    Open();
    CTextFrame& frame = *m_frame;
    paint::CTextToolBar& toolBar = frame.GetTextBar().GetToolBar();
    ASSERT_EQ(SendMessageW(toolBar.GetHandle(), TB_BUTTONCOUNT, 0, 0), paint::CTextToolBar::kButtonCount);
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_STYLE;
    ASSERT_GE(SendMessageW(toolBar.GetHandle(), TB_GETBUTTONINFOW, ID_TEXTFRAME_TEXT_ANGLE,
                           reinterpret_cast<LPARAM>(&info)),
              0);
    EXPECT_NE(info.fsStyle & BTNS_DROPDOWN, 0);
    // The boxes sit over the first and third separators, inside the bar.
    RECT first{};
    RECT third{};
    SendMessageW(toolBar.GetHandle(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(toolBar.GetHandle(), TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&third));
    EXPECT_EQ(first.right - first.left, paint::CTextToolBar::kFontListWidth);
    EXPECT_EQ(third.right - third.left, paint::CTextToolBar::kSizeBoxWidth);
    RECT fontBox = WindowRect(FontList());
    MapWindowPoints(nullptr, toolBar.GetHandle(), reinterpret_cast<POINT*>(&fontBox), 2);
    EXPECT_EQ(fontBox.left, first.left);
    RECT bar{};
    GetClientRect(toolBar.GetHandle(), &bar);
    EXPECT_GE(fontBox.top, 0);
    EXPECT_LE(fontBox.bottom, bar.bottom);
    // The edit fills the rest of the window below the bar.
    RECT client{};
    GetClientRect(frame.GetHandle(), &client);
    RECT view = WindowRect(frame.GetTextView().GetHandle());
    MapWindowPoints(nullptr, frame.GetHandle(), reinterpret_cast<POINT*>(&view), 2);
    EXPECT_EQ(view.top, frame.GetTextBar().GetBarHeight());
    EXPECT_EQ(view.bottom, client.bottom);
    EXPECT_EQ(view.right, client.right);
}

TEST_F(TextFrameWindowTest, ObserversRemovedHearNothing)
{
    Open();
    CTextFrameRecorder second;
    m_frame->AddObserver(&second);
    TypeChars(Edit(), L"a");
    m_frame->RemoveObserver(&second);
    TypeChars(Edit(), L"b");
    EXPECT_EQ(second.notices.size(), 1u);
    EXPECT_EQ(m_recorder.notices.size(), 2u);
}

TEST_F(TextFrameWindowTest, DeletingTheObjectDestroysAnOpenWindowAndSavesItsSize)
{
    Open();
    const HWND window = m_frame->GetHandle();
    m_frame.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(StoredInt(L"TextFrame.Height"), CTextFrame::kDefaultHeight);
}

} // namespace
