// The new-image dialog from the program's template: the options as they
// open (empty sizes for 0, the radio button for the bit depth, the swatch),
// the OK rule that refuses sizes below 1, the bit depth given back, the
// colour chooser through a scripted stand-in and once for real, and
// RunNewImageDialog copying back only on OK.
#include "base/core/Platform.h"

#include "services/basic/dialogs/DialogNewImageOption.h"
#include "support/DialogAutoCloser.h"
#include "support/ProgramModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using CDialog233 = CDialogNewImageOption;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;

// The colour chooser replaced by a script: it records what it was given and
// answers as told.
class CScriptedNewImageDialog : public CDialogNewImageOption
{
public:
    using CDialogNewImageOption::CDialogNewImageOption;

    bool answer = true;
    uint32_t chosen = kRed;
    std::vector<uint32_t> offered;

protected:
    bool ChooseBackgroundColor(uint32_t& color) override
    {
        offered.push_back(color);
        if (answer)
            color = chosen;
        return answer;
    }
};

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

void Type(HWND dialog, int id, const wchar_t* text)
{
    SetDlgItemTextW(dialog, id, text);
}

// The position of the checked radio button in group order, -1 for none.
int CheckedDepth(HWND dialog)
{
    int checked = -1;
    for (int index = 0; index < 5; ++index) {
        if (IsDlgButtonChecked(dialog, CDialog233::kBitDepthIds[index]) == BST_CHECKED) {
            if (checked != -1)
                return -2;
            checked = index;
        }
    }
    return checked;
}

bool IsOpen(HWND dialog)
{
    return IsWindow(dialog) && IsWindowVisible(dialog);
}

struct CShown
{
    std::wstring title;
    std::wstring width;
    std::wstring height;
    int depth = -1;
    LRESULT widthLimit = 0;
    LRESULT heightLimit = 0;
    uint32_t swatch = 0;
};

CShown RunDialog(CDialog233& dialog, const std::function<void(HWND)>& script, int* result)
{
    CShown shown;
    CDialogAutoCloser closer([&](HWND window) {
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        shown.title = title;
        shown.width = Text(window, CDialog233::kWidthId);
        shown.height = Text(window, CDialog233::kHeightId);
        shown.depth = CheckedDepth(window);
        shown.widthLimit = SendDlgItemMessageW(window, CDialog233::kWidthId, EM_GETLIMITTEXT, 0, 0);
        shown.heightLimit = SendDlgItemMessageW(window, CDialog233::kHeightId, EM_GETLIMITTEXT, 0, 0);
        shown.swatch = dialog.GetSwatch().GetColor();
        script(window);
    });
    *result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return shown;
}

CNewImageOptions ExplorerStart()
{
    CNewImageOptions options;
    options.width = 0;
    options.height = 0;
    options.bitsPerPixel = 24;
    options.backgroundColor = kWhite;
    return options;
}

TEST(DialogNewImageOption, TheExplorersStartShowsEmptySizes24BitsAndAWhiteSwatchAndRefusesOk)
{
    CDialog233 dialog(nullptr, 0, &test::ProgramModule());
    dialog.m_options = ExplorerStart();
    bool openAfterOk = false;
    int result = 0;
    const CShown shown = RunDialog(
        dialog,
        [&](HWND window) {
            CDialogAutoCloser::Press(window, IDOK);
            openAfterOk = IsOpen(window);
            CDialogAutoCloser::Press(window, IDCANCEL);
        },
        &result);
    EXPECT_EQ(shown.title, L"New Image");
    EXPECT_EQ(shown.width, L"");
    EXPECT_EQ(shown.height, L"");
    EXPECT_EQ(shown.depth, 3) << "24 bit";
    EXPECT_EQ(shown.swatch, kWhite);
    EXPECT_EQ(shown.widthLimit, 5);
    EXPECT_EQ(shown.heightLimit, 5);
    EXPECT_TRUE(openAfterOk) << "OK without a size does nothing";
    EXPECT_EQ(result, IDCANCEL);
}

TEST(DialogNewImageOption, EachBitDepthOpensItsButtonAndComesBackAsOneTheDialogOffers)
{
    struct Case
    {
        int in;
        int button;
        int out;
    };
    const Case cases[] = {
        {1, 0, 1},
        {4, 1, 4},
        {8, 2, 8},
        {24, 3, 24},
        {32, 4, 32},
        // Depths the dialog does not offer open as 32 bits.
        {16, 4, 32},
        {0, 4, 32},
        {-8, 4, 32},
        {2, 4, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        CDialog233 dialog(nullptr, 0, &test::ProgramModule());
        dialog.m_options.width = 640;
        dialog.m_options.height = 480;
        dialog.m_options.bitsPerPixel = c.in;
        int result = 0;
        const CShown shown = RunDialog(
            dialog, [](HWND window) { CDialogAutoCloser::Press(window, IDOK); }, &result);
        EXPECT_EQ(shown.width, L"640");
        EXPECT_EQ(shown.height, L"480");
        EXPECT_EQ(shown.depth, c.button);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.m_options.bitsPerPixel, c.out);
        EXPECT_EQ(dialog.m_options.width, 640);
        EXPECT_EQ(dialog.m_options.height, 480);
    }
}

TEST(DialogNewImageOption, ChoosingAnotherButtonGivesItsDepth)
{
    const int depths[5] = {1, 4, 8, 24, 32};
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        CDialog233 dialog(nullptr, 0, &test::ProgramModule());
        dialog.m_options = ExplorerStart();
        int result = 0;
        RunDialog(
            dialog,
            [&](HWND window) {
                Type(window, CDialog233::kWidthId, L"3");
                Type(window, CDialog233::kHeightId, L"2");
                CDialogAutoCloser::Press(window, CDialog233::kBitDepthIds[index]);
                CDialogAutoCloser::Press(window, IDOK);
            },
            &result);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.m_options.bitsPerPixel, depths[index]);
    }
}

TEST(DialogNewImageOption, SizesBelowOneKeepTheDialogOpen)
{
    struct Case
    {
        const wchar_t* width;
        const wchar_t* height;
        bool accepted;
        int outWidth;
        int outHeight;
    };
    const Case cases[] = {
        {L"", L"5", false, 0, 0},  {L"5", L"", false, 0, 0},         {L"0", L"5", false, 0, 0},
        {L"5", L"0", false, 0, 0}, {L"00000", L"7", false, 0, 0},    {L"", L"", false, 0, 0},
        {L"1", L"1", true, 1, 1},  {L"99999", L"1", true, 99999, 1}, {L"007", L"12", true, 7, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.width) << " " << c.accepted);
        CDialog233 dialog(nullptr, 0, &test::ProgramModule());
        dialog.m_options = ExplorerStart();
        bool open = false;
        int result = 0;
        RunDialog(
            dialog,
            [&](HWND window) {
                Type(window, CDialog233::kWidthId, c.width);
                Type(window, CDialog233::kHeightId, c.height);
                CDialogAutoCloser::Press(window, IDOK);
                open = IsOpen(window);
                if (open)
                    CDialogAutoCloser::Press(window, IDCANCEL);
            },
            &result);
        EXPECT_EQ(open, !c.accepted);
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(dialog.m_options.width, c.outWidth);
        EXPECT_EQ(dialog.m_options.height, c.outHeight);
    }
}

TEST(DialogNewImageOption, TheColourChooserGetsTheCurrentColourAndTheSwatchShowsTheChoice)
{
    CScriptedNewImageDialog dialog(nullptr, 1, &test::ProgramModule());
    dialog.m_options = ExplorerStart();
    uint32_t swatchAfter = 0;
    int result = 0;
    RunDialog(
        dialog,
        [&](HWND window) {
            CDialogAutoCloser::Press(window, CDialog233::kColorId);
            swatchAfter = dialog.GetSwatch().GetColor();
            Type(window, CDialog233::kWidthId, L"16");
            Type(window, CDialog233::kHeightId, L"16");
            CDialogAutoCloser::Press(window, IDOK);
        },
        &result);
    EXPECT_EQ(dialog.offered, (std::vector<uint32_t>{kWhite}));
    EXPECT_EQ(swatchAfter, kRed);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_options.backgroundColor, kRed);
}

TEST(DialogNewImageOption, ADeclinedChoiceKeepsTheColour)
{
    CScriptedNewImageDialog dialog(nullptr, 0, &test::ProgramModule());
    dialog.m_options = ExplorerStart();
    dialog.answer = false;
    int result = 0;
    RunDialog(
        dialog,
        [&](HWND window) {
            CDialogAutoCloser::Press(window, CDialog233::kColorId);
            CDialogAutoCloser::Press(window, CDialog233::kColorId);
            Type(window, CDialog233::kWidthId, L"2");
            Type(window, CDialog233::kHeightId, L"2");
            CDialogAutoCloser::Press(window, IDOK);
        },
        &result);
    EXPECT_EQ(dialog.offered.size(), 2u);
    EXPECT_EQ(dialog.m_options.backgroundColor, kWhite);
    EXPECT_EQ(dialog.GetSwatch().GetColor(), kWhite);
}

TEST(DialogNewImageOption, TheRealColourChooserOpensOverTheDialogAndItsOkKeepsTheColour)
{
    CDialog233 dialog(nullptr, 0, &test::ProgramModule());
    dialog.m_options = ExplorerStart();
    std::wstring chooserTitle;
    int stage = 0;
    int result = 0;
    {
        // The closer sees whichever dialog comes first; the stage says what
        // to do with the one it finds.
        CDialogAutoCloser closer(
            [&](HWND window) {
                wchar_t title[64] = {};
                GetWindowTextW(window, title, 64);
                const bool chooser = GetDlgItem(window, CDialog233::kColorId) == nullptr;
                if (stage == 0 && !chooser) {
                    stage = 1;
                    // Posted: the chooser's own loop runs after this tick.
                    PostMessageW(window, WM_COMMAND, MAKEWPARAM(CDialog233::kColorId, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(window, CDialog233::kColorId)));
                } else if (stage == 1 && chooser) {
                    stage = 2;
                    chooserTitle = title;
                    PostMessageW(window, WM_COMMAND, IDOK, 0);
                } else if (stage == 2 && !chooser) {
                    stage = 3;
                    Type(window, CDialog233::kWidthId, L"4");
                    Type(window, CDialog233::kHeightId, L"4");
                    PostMessageW(window, WM_COMMAND, IDOK, 0);
                }
            },
            true);
        result = dialog.DoModal();
    }
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(chooserTitle, L"Choose Color");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_options.backgroundColor, kWhite);
}

TEST(RunNewImageDialog, OkCopiesTheOptionsBackAndCancelLeavesThemAsTheyWere)
{
    CNewImageOptions options = ExplorerStart();
    int answer = -1;
    {
        CDialogAutoCloser closer([](HWND window) {
            Type(window, CDialog233::kWidthId, L"320");
            Type(window, CDialog233::kHeightId, L"200");
            CDialogAutoCloser::Press(window, CDialog233::kBitDepthIds[0]);
            CDialogAutoCloser::Press(window, IDCANCEL);
        });
        answer = RunNewImageDialog(nullptr, 0, options, &test::ProgramModule());
    }
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(options.width, 0);
    EXPECT_EQ(options.height, 0);
    EXPECT_EQ(options.bitsPerPixel, 24);
    EXPECT_EQ(options.backgroundColor, kWhite);

    {
        CDialogAutoCloser closer([](HWND window) {
            Type(window, CDialog233::kWidthId, L"320");
            Type(window, CDialog233::kHeightId, L"200");
            CDialogAutoCloser::Press(window, CDialog233::kBitDepthIds[0]);
            CDialogAutoCloser::Press(window, IDOK);
        });
        answer = RunNewImageDialog(nullptr, 0, options, &test::ProgramModule());
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 200);
    EXPECT_EQ(options.bitsPerPixel, 1);
    EXPECT_EQ(options.backgroundColor, kWhite);
}

TEST(RunNewImageDialog, AMissingTemplateAnswersZeroAndLeavesTheOptions)
{
    CModule empty;
    empty.Initialize(GetModuleHandleW(L"kernel32.dll"));
    CNewImageOptions options = ExplorerStart();
    EXPECT_EQ(RunNewImageDialog(nullptr, 0, options, &empty), 0);
    EXPECT_EQ(options.bitsPerPixel, 24);
    // No module given and none set for the program's texts.
    EXPECT_EQ(RunNewImageDialog(nullptr, 0, options), 0);
}

} // namespace
