#include "base/core/Platform.h"

#include "program/operations/ReplacePrompt.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Whether a child of the box shows exactly the text.
bool HasChildText(HWND box, const std::wstring& wanted)
{
    struct Search
    {
        const std::wstring* wanted;
        bool found;
    } search{&wanted, false};
    EnumChildWindows(
        box,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (WindowText(child) == *s->wanted)
                s->found = true;
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(AskReplaceFileTest, EachButtonOfTheBoxGivesItsAnswer)
{
    struct Case
    {
        int button;
        int answer;
    };
    // Yes, No, the box's own "Yes to All" (19) and "No to All" (20), Cancel.
    const Case cases[] = {{IDYES, 1}, {IDNO, 2}, {19, 4}, {20, 5}, {IDCANCEL, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::wstring caption;
        bool question = false;
        bool toAllTexts = false;
        CDialogAutoCloser closer([&](HWND box) {
            caption = WindowText(box);
            question = HasChildText(box, L"The folder already contains file named 'x.jpg'.\n\nWould you like "
                                         L"to replace the existing file?");
            toAllTexts = HasChildText(box, L"Y&es to All") && HasChildText(box, L"N&o to All");
            CDialogAutoCloser::Press(box, c.button);
        });
        int answer = 0;
        EXPECT_EQ(AskReplaceFile(nullptr, L"x.jpg", true, answer), 0);
        EXPECT_TRUE(closer.Ran());
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(caption, L"Confirm File Replace");
        EXPECT_TRUE(question);
        EXPECT_TRUE(toAllTexts);
    }
}

TEST(AskReplaceFileTest, WithoutTheToAllOfferTheBoxHasNoToAllButtons)
{
    bool hasToAll = true;
    CDialogAutoCloser closer([&](HWND box) {
        hasToAll = GetDlgItem(box, 19) != nullptr || GetDlgItem(box, 20) != nullptr;
        CDialogAutoCloser::Press(box, IDNO);
    });
    int answer = 0;
    AskReplaceFile(nullptr, L"y.jpg", false, answer);
    EXPECT_FALSE(hasToAll);
    EXPECT_EQ(answer, 2);
}

} // namespace
