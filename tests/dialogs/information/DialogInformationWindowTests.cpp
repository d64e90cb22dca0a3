// The information dialog: an RTF document streamed in as rich text, or the
// plain text without one, under the caller's title; Close ends it with
// IDCANCEL and an IDOK command with IDOK.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "dialogs/information/DialogInformation.h"
#include "support/DialogAutoCloser.h"
#include "support/WindowText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test::WindowText;

struct CSeen
{
    std::wstring caption;
    std::wstring text;
    std::wstring button;
    bool readOnly = false;
};

CSeen RunDialog(CDialogInformation& dialog, int close, int* result)
{
    CSeen seen;
    CDialogAutoCloser closer([&](HWND window) {
        seen.caption = WindowText(window);
        HWND edit = GetDlgItem(window, CDialogInformation::kTextId);
        seen.text = WindowText(edit);
        seen.readOnly = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0;
        seen.button = WindowText(GetDlgItem(window, IDCANCEL));
        if (close == IDCANCEL)
            CDialogAutoCloser::Press(window, IDCANCEL);
        else
            PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(close), 0);
    });
    *result = dialog.DoModal();
    EXPECT_TRUE(closer.Ran());
    return seen;
}

TEST(DialogInformationTest, ShowsTheRtfAsRichTextOrElseThePlainText)
{
    struct Case
    {
        const char* name;
        const char* rtf;      // null: no stream
        const wchar_t* plain; // null: no text
        std::wstring shown;
    };
    const Case cases[] = {
        {"rtf", R"({\rtf1\ansi {\b Terms} of use\par})", nullptr, L"Terms of use"},
        {"plain", nullptr, L"Line one\r\nLine two", L"Line one\r\nLine two"},
        {"both: the rtf wins", R"({\rtf1\ansi Rich\par})", L"Plain", L"Rich"},
        {"neither", nullptr, nullptr, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryStream stream;
        if (c.rtf != nullptr) {
            stream.Write(c.rtf, static_cast<uint32_t>(std::strlen(c.rtf)));
            stream.Seek(0, 0, nullptr);
        }
        const CString plain(c.plain != nullptr ? c.plain : L"");
        CDialogInformation dialog(L"License Terms", c.plain != nullptr ? &plain : nullptr,
                                  c.rtf != nullptr ? &stream : nullptr, nullptr);
        int result = 0;
        const CSeen seen = RunDialog(dialog, IDCANCEL, &result);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(seen.caption, L"License Terms");
        // The rich edit may end the last paragraph with its own break.
        std::wstring text = seen.text;
        while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
            text.pop_back();
        EXPECT_EQ(text, c.shown);
        EXPECT_TRUE(seen.readOnly);
        EXPECT_EQ(seen.button, L"Close");
    }
}

TEST(DialogInformationTest, AnOkCommandEndsItWithOk)
{
    const CString plain(L"text");
    CDialogInformation dialog(L"Note", &plain, nullptr, nullptr);
    int result = 0;
    RunDialog(dialog, IDOK, &result);
    EXPECT_EQ(result, IDOK);
}

} // namespace
