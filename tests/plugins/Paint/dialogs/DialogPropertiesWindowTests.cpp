#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogCanvasProperties.h"
#include "plugins/Paint/dialogs/DialogProperties.h"
#include "plugins/Paint/dialogs/DialogStretch.h"

#include "base/core/HandleOwner.h"
#include "plugins/Paint/PaintDialogsResources.h"
#include "support/DialogAutoCloser.h"
#include "support/PluginLanguage.h"
#include "support/TestWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace paint_size_dialog_tests {

std::wstring TextOf(HWND dialog, int id)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

// The canvas-size dialogs have the width edit; the question box has not.
bool IsSizeDialog(HWND dialog)
{
    return GetDlgItem(dialog, IDC_PAINT_SIZE_WIDTH) != nullptr;
}

// The dialogs' texts are checked in English.
class PaintSizeDialogs : public ::testing::Test
{
protected:
    test::CPluginLanguage m_english{0x0409};
};

// Types the size, presses OK and answers every question with answer; the
// dialog is cancelled if OK did not end it.
struct CSizeRun
{
    int result = 0;
    int questions = 0;
    bool stillOpenAfterOk = false;
};

CSizeRun RunSize(paint::CDialogProperties& dialog, const wchar_t* width, const wchar_t* height, int answer)
{
    CSizeRun run;
    int step = 0;
    CDialogAutoCloser closer(
        [&](HWND window) {
            if (!IsSizeDialog(window)) {
                ++run.questions;
                CDialogAutoCloser::Press(window, answer);
                return;
            }
            if (step++ == 0) {
                SetDlgItemTextW(window, IDC_PAINT_SIZE_WIDTH, width);
                SetDlgItemTextW(window, IDC_PAINT_SIZE_HEIGHT, height);
                CDialogAutoCloser::Press(window, IDOK);
                return;
            }
            // Found again on a later tick: OK did not end it.
            run.stillOpenAfterOk = true;
            CDialogAutoCloser::Press(window, IDCANCEL);
        },
        true);
    run.result = dialog.DoModal();
    return run;
}

TEST_F(PaintSizeDialogs, OkTakesPositiveSizesAndAsksAboutBigOnes)
{
    const struct
    {
        const char* name;
        const wchar_t* width;
        const wchar_t* height;
        int answer;
        int result;
        int questions;
    } cases[] = {
        {"an ordinary size", L"640", L"480", IDOK, IDOK, 0},
        {"just below the question", L"4999", L"5000", IDOK, IDOK, 0},
        {"25 million pixels, confirmed", L"5000", L"5000", IDOK, IDOK, 1},
        {"25 million pixels, declined", L"5000", L"5000", IDCANCEL, IDCANCEL, 1},
        {"a zero width", L"0", L"480", IDOK, IDCANCEL, 0},
        {"an empty height", L"640", L"", IDOK, IDCANCEL, 0},
        {"letters pasted in", L"6x0", L"480", IDOK, IDCANCEL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        paint::CDialogProperties dialog(nullptr);
        dialog.SetSize(10, 20);
        const CSizeRun run = RunSize(dialog, c.width, c.height, c.answer);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.questions, c.questions);
        EXPECT_EQ(run.stillOpenAfterOk, c.result != IDOK)
            << "OK keeps the dialog open unless it takes the size";
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.GetWidth(), _wtoi(c.width));
            EXPECT_EQ(dialog.GetHeight(), _wtoi(c.height));
        } else {
            EXPECT_EQ(dialog.GetWidth(), 10) << "a cancelled dialog leaves the size";
        }
    }
}

TEST_F(PaintSizeDialogs, TheEditsStartWithTheSizeAndStayEmptyForNone)
{
    for (const auto& [width, height, shownWidth, shownHeight] :
         {std::tuple{300, 200, L"300", L"200"}, std::tuple{0, -5, L"", L""}}) {
        paint::CDialogProperties dialog(nullptr);
        dialog.SetSize(width, height);
        std::wstring seenWidth, seenHeight;
        LRESULT limit = 0;
        CDialogAutoCloser closer([&](HWND window) {
            seenWidth = TextOf(window, IDC_PAINT_SIZE_WIDTH);
            seenHeight = TextOf(window, IDC_PAINT_SIZE_HEIGHT);
            limit = SendDlgItemMessageW(window, IDC_PAINT_SIZE_WIDTH, EM_GETLIMITTEXT, 0, 0);
            CDialogAutoCloser::Press(window, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(seenWidth, shownWidth);
        EXPECT_EQ(seenHeight, shownHeight);
        EXPECT_EQ(limit, 5);
    }
}

// The keys go through the dialog's own loop, as a user's would: posted to
// the focused edit, seen by the thread's message filter.
struct CKeyRun
{
    std::wstring width;
    std::wstring height;
    std::wstring typed;
};

CKeyRun PressKey(paint::CDialogProperties& dialog, UINT key)
{
    CKeyRun run;
    int step = 0;
    CDialogAutoCloser closer(
        [&](HWND window) {
            if (!IsSizeDialog(window))
                return;
            HWND edit = GetDlgItem(window, IDC_PAINT_SIZE_WIDTH);
            if (step == 0) {
                SetFocus(edit);
                PostMessageW(edit, WM_KEYDOWN, key, 0);
                PostMessageW(edit, WM_CHAR, key | 0x20, 0);
            } else if (step == 3) {
                run.width = TextOf(window, IDC_PAINT_SIZE_WIDTH);
                run.height = TextOf(window, IDC_PAINT_SIZE_HEIGHT);
                CDialogAutoCloser::Press(window, IDCANCEL);
            }
            ++step;
        },
        true);
    dialog.DoModal();
    return run;
}

TEST_F(PaintSizeDialogs, TheSKeyFillsInTheScreenSize)
{
    paint::CDialogProperties dialog(nullptr);
    dialog.SetSize(1, 1);
    const CKeyRun run = PressKey(dialog, 'S');
    EXPECT_EQ(run.width, std::to_wstring(GetSystemMetrics(SM_CXSCREEN)));
    EXPECT_EQ(run.height, std::to_wstring(GetSystemMetrics(SM_CYSCREEN)));
}

TEST_F(PaintSizeDialogs, OtherKeysPassOnToTheEdit)
{
    paint::CDialogProperties dialog(nullptr);
    dialog.SetSize(7, 8);
    // "Q" reaches the edit, which takes digits only: nothing changes.
    const CKeyRun run = PressKey(dialog, 'Q');
    EXPECT_EQ(run.width, L"7");
    EXPECT_EQ(run.height, L"8");
}

// The clipboard's content as the "C" key measures it.
class PaintSizeDialogClipboard : public PaintSizeDialogs
{
protected:
    void SetUp() override
    {
        PaintSizeDialogs::SetUp();
        ASSERT_TRUE(m_owner.CreateHidden());
    }
    void TearDown() override
    {
        Fill(0, {});
        PaintSizeDialogs::TearDown();
    }

    void Fill(UINT format, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(OpenClipboard(m_owner.GetHandle()));
        EmptyClipboard();
        if (format != 0) {
            CGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
            ASSERT_TRUE(block);
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
            if (SetClipboardData(format, block.Get()) != nullptr)
                block.Detach();
        }
        CloseClipboard();
    }
    void FillPicture(int width, int height)
    {
        std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(width) * height * 4, 0xFF);
        BITMAPINFOHEADER header{};
        header.biSize = sizeof(header);
        header.biWidth = width;
        header.biHeight = height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        std::memcpy(dib.data(), &header, sizeof(header));
        Fill(CF_DIB, dib);
    }
    void FillText(const wchar_t* text)
    {
        const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        std::vector<uint8_t> data(bytes);
        std::memcpy(data.data(), text, bytes);
        Fill(CF_UNICODETEXT, data);
    }

    CTestWindow m_owner;
};

TEST_F(PaintSizeDialogClipboard, TheCKeyTakesAPicturesOwnSize)
{
    FillPicture(7, 9);
    paint::CDialogProperties dialog(nullptr);
    dialog.SetSize(1, 1);
    const CKeyRun run = PressKey(dialog, 'C');
    EXPECT_EQ(run.width, L"7");
    EXPECT_EQ(run.height, L"9");
}

TEST_F(PaintSizeDialogClipboard, TheCKeyMeasuresTextOnlyThroughTheCallersMeasure)
{
    FillText(L"Hello");
    {
        paint::CDialogProperties dialog(nullptr);
        dialog.SetSize(1, 2);
        const CKeyRun run = PressKey(dialog, 'C');
        EXPECT_EQ(run.width, L"1") << "no measure: text changes nothing";
        EXPECT_EQ(run.height, L"2");
    }
    paint::CDialogProperties dialog(nullptr);
    dialog.SetSize(1, 2);
    std::wstring measured;
    dialog.SetTextMeasure([&](const CString& text) {
        measured = text.GetText();
        return SIZE{123, 45};
    });
    const CKeyRun run = PressKey(dialog, 'C');
    EXPECT_EQ(measured, L"Hello");
    EXPECT_EQ(run.width, L"123");
    EXPECT_EQ(run.height, L"45");
}

TEST_F(PaintSizeDialogs, AnchorFlagsAndButtonsMapBothWays)
{
    const int flags[paint::CDialogCanvasProperties::kAnchorCount] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int index = 0; index < paint::CDialogCanvasProperties::kAnchorCount; ++index) {
        EXPECT_EQ(paint::CDialogCanvasProperties::AnchorFlagsFromIndex(index), flags[index]) << index;
        EXPECT_EQ(paint::CDialogCanvasProperties::AnchorIndexFromFlags(flags[index]), index) << index;
    }
    // Flags naming no anchor fall back to the top or left of that direction.
    EXPECT_EQ(paint::CDialogCanvasProperties::AnchorIndexFromFlags(3), 0);
    EXPECT_EQ(paint::CDialogCanvasProperties::AnchorIndexFromFlags(12 | 2), 2);
}

TEST_F(PaintSizeDialogs, TheCanvasDialogMarksTheGivenAnchorAndAClickMovesIt)
{
    paint::CDialogCanvasProperties dialog(nullptr);
    dialog.SetSize(100, 50);
    dialog.SetAnchorFlags(6);
    std::vector<bool> marked;
    CDialogAutoCloser closer(
        [&](HWND window) {
            if (!IsSizeDialog(window))
                return;
            for (int id = IDC_PAINT_ANCHOR_FIRST; id <= IDC_PAINT_ANCHOR_LAST; ++id)
                marked.push_back(SendDlgItemMessageW(window, id, BM_GETIMAGE, IMAGE_ICON, 0) != 0);
            CDialogAutoCloser::Press(window, IDC_PAINT_ANCHOR_FIRST + 7);
            CDialogAutoCloser::Press(window, IDOK);
        },
        true);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const std::vector<bool> expected = {false, false, false, false, false, true, false, false, false};
    EXPECT_EQ(marked, expected) << "right middle, and only it";
    EXPECT_EQ(dialog.GetAnchorFlags(), 9) << "bottom centre";
    EXPECT_EQ(dialog.GetWidth(), 100);
}

struct CStretchCase
{
    const char* name;
    bool keep;
    int changed;
    int value;
    int width, height, percentWidth, percentHeight;
};

TEST_F(PaintSizeDialogs, TheImageSizeFieldsFollowEachOther)
{
    const CStretchCase cases[] = {
        {"percent width kept", true, IDC_PAINT_PERCENT_WIDTH, 50, 200, 150, 50, 50},
        {"pixel height kept", true, IDC_PAINT_SIZE_HEIGHT, 600, 800, 600, 200, 200},
        {"pixel width kept", true, IDC_PAINT_SIZE_WIDTH, 100, 100, 75, 25, 25},
        {"percent height kept", true, IDC_PAINT_PERCENT_HEIGHT, 10, 40, 30, 10, 10},
        {"percent width free", false, IDC_PAINT_PERCENT_WIDTH, 50, 200, 300, 50, 100},
        {"pixel height free", false, IDC_PAINT_SIZE_HEIGHT, 150, 400, 150, 100, 50},
    };
    for (const CStretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        paint::CDialogStretch dialog(nullptr);
        dialog.SetStartSize(400, 300);
        dialog.SetKeepProportion(c.keep);
        int shown[4] = {};
        CDialogAutoCloser closer([&](HWND window) {
            SetDlgItemTextW(window, c.changed, std::to_wstring(c.value).c_str());
            const int ids[] = {IDC_PAINT_SIZE_WIDTH, IDC_PAINT_SIZE_HEIGHT, IDC_PAINT_PERCENT_WIDTH,
                               IDC_PAINT_PERCENT_HEIGHT};
            for (int i = 0; i < 4; ++i)
                shown[i] = _wtoi(TextOf(window, ids[i]).c_str());
            CDialogAutoCloser::Press(window, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown[0], c.width);
        EXPECT_EQ(shown[1], c.height);
        EXPECT_EQ(shown[2], c.percentWidth);
        EXPECT_EQ(shown[3], c.percentHeight);
        EXPECT_EQ(dialog.GetWidth(), c.width);
        EXPECT_EQ(dialog.GetHeight(), c.height);
    }
}

TEST_F(PaintSizeDialogs, TheImageSizeDialogStartsAtTheImageAndTurningTheProportionOnRealigns)
{
    paint::CDialogStretch dialog(nullptr);
    dialog.SetStartSize(400, 300);
    dialog.SetKeepProportion(false);
    std::wstring first[4];
    int afterCheck[4] = {};
    CDialogAutoCloser closer([&](HWND window) {
        const int ids[] = {IDC_PAINT_SIZE_WIDTH, IDC_PAINT_SIZE_HEIGHT, IDC_PAINT_PERCENT_WIDTH,
                           IDC_PAINT_PERCENT_HEIGHT};
        for (int i = 0; i < 4; ++i)
            first[i] = TextOf(window, ids[i]);
        SetDlgItemTextW(window, IDC_PAINT_PERCENT_WIDTH, L"50");
        // The height stays at 100 % while the proportion is free; turning it
        // on takes the width's percentage for both.
        CDialogAutoCloser::Press(window, IDC_PAINT_KEEP_PROPORTION);
        for (int i = 0; i < 4; ++i)
            afterCheck[i] = _wtoi(TextOf(window, ids[i]).c_str());
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(first[0], L"400");
    EXPECT_EQ(first[1], L"300");
    EXPECT_EQ(first[2], L"100");
    EXPECT_EQ(first[3], L"100");
    EXPECT_EQ(afterCheck[0], 200);
    EXPECT_EQ(afterCheck[1], 150);
    EXPECT_EQ(afterCheck[3], 50);
}

TEST_F(PaintSizeDialogs, TheImageSizeDialogRefusesAnEmptySize)
{
    paint::CDialogStretch dialog(nullptr);
    dialog.SetStartSize(400, 300);
    bool stillOpen = false;
    CDialogAutoCloser closer([&](HWND window) {
        SetDlgItemTextW(window, IDC_PAINT_SIZE_WIDTH, L"");
        CDialogAutoCloser::Press(window, IDOK);
        stillOpen = IsWindowVisible(window) != FALSE;
        CDialogAutoCloser::Press(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
}

} // namespace paint_size_dialog_tests
