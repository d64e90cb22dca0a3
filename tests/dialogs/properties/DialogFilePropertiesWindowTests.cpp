// The file properties sheet over a controller of made-up items, run for real
// and read back by a test-side closer that then presses OK or Cancel.
#include "base/core/Platform.h"

#include "program/operations/BrowserItemOperations.h"
#include "base/core/Result.h"
#include "base/text/DateTime.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "dialogs/properties/DialogFileProperties.h"
#include "services/model/ImageSourceLocalFile.h"
#include "support/DialogAutoCloser.h"

#include <gtest/gtest.h>

#include <prsht.h>

#include <initializer_list>
#include <map>
#include <string>

namespace {

using Page = CFilePropertiesPage;

constexpr DWORD kSheetFlags = PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
constexpr int kApplyButton = 0x3021;
// 2026-03-01 10:20:30 and 2025-12-24 08:00:00 UTC.
constexpr uint64_t kModified = 134168340300000000ull;
constexpr uint64_t kCreated = 134110368000000000ull;

std::wstring WindowText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::wstring LocalTime(uint64_t value)
{
    FILETIME time{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
    return FormatLocalFileTime(time).GetText();
}

CImageItem* MakeItem(const wchar_t* uri, const wchar_t* name, const wchar_t* extension, int64_t fileSize,
                     int width = 0, int height = 0)
{
    CImageSourceLocalFile* source = new CImageSourceLocalFile(nullptr);
    source->SetUri(uri);
    source->SetName(name);
    source->SetExtension(extension);
    source->SetFileSize(fileSize);
    source->SetWidth(width);
    source->SetHeight(height);
    return new CImageItem(source);
}

CPositionSet Positions(std::initializer_list<int> list)
{
    CPositionSet positions;
    for (int position : list)
        positions.Add(position);
    return positions;
}

// What the running sheet showed.
struct CSeen
{
    std::wstring caption;
    bool applyVisible = true;
    std::map<int, std::wstring> values;
};

// Runs the call under a closer that reads the value controls of the sheet's
// page and then presses the button.
template <typename Call> int RunAndRead(Call call, int button, CSeen& seen, bool& shown)
{
    CDialogAutoCloser closer([&](HWND sheet) {
        seen.caption = WindowText(sheet);
        HWND apply = GetDlgItem(sheet, kApplyButton);
        seen.applyVisible = apply != nullptr && IsWindowVisible(apply);
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        for (int id = Page::kNameId; id <= Page::kTotalSizeId; ++id) {
            if (HWND control = GetDlgItem(page, id))
                seen.values[id] = WindowText(control);
        }
        PostMessageW(sheet, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    });
    const int result = call();
    shown = closer.Ran();
    return result;
}

class DialogFilePropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CImageItem* photo =
            MakeItem(L"C:\\pictures\\holiday & sea.jpg", L"holiday & sea.jpg", L"jpg", 1536, 640, 480);
        photo->GetSource()->SetModifiedTime(&kModified);
        photo->GetSource()->SetCreatedTime(&kCreated);
        controller.AddItem(photo);
        controller.AddItem(MakeItem(L"C:\\pictures\\b.png", L"b.png", L"png", 2048));
        controller.AddItem(MakeItem(L"C:\\pictures\\unread.gif", L"unread.gif", L"gif", -1));
    }

    int Run(int index, const CPositionSet* positions, int button, CSeen& seen, bool& shown)
    {
        return RunAndRead(
            [&] {
                return RunFilePropertiesSheet(&controller, index, positions, L"Properties", 0, kSheetFlags);
            },
            button, seen, shown);
    }

    CImageController controller;
};

TEST_F(DialogFilePropertiesTest, OneItemShowsItsFactsUnderTheCaption)
{
    CSeen seen;
    bool shown = false;
    EXPECT_EQ(Run(0, nullptr, PSBTN_OK, seen, shown), IDOK);
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.caption, L"Properties");
    EXPECT_FALSE(seen.applyVisible);
    EXPECT_EQ(seen.values[Page::kNameId], L"holiday & sea.jpg");
    EXPECT_EQ(seen.values[Page::kAddressId], L"C:\\pictures\\holiday & sea.jpg");
    const std::wstring type = seen.values[Page::kTypeId];
    EXPECT_TRUE(type == L".jpg" || type.ends_with(L" (.jpg)")) << type;
    EXPECT_EQ(seen.values[Page::kFileSizeId], L"1.50 KB");
    EXPECT_EQ(seen.values[Page::kImageSizeId], L"640 * 480");
    EXPECT_EQ(seen.values[Page::kModifiedId], LocalTime(kModified));
    EXPECT_EQ(seen.values[Page::kCreatedId], LocalTime(kCreated));
    EXPECT_EQ(seen.values.count(Page::kCountId), 0u) << "no rows of several items";
}

TEST_F(DialogFilePropertiesTest, UnknownFactsStayEmptyAndCancelIsTold)
{
    CSeen seen;
    bool shown = false;
    // A set of one position is that item's sheet.
    const CPositionSet one = Positions({2});
    EXPECT_EQ(Run(-1, &one, PSBTN_CANCEL, seen, shown), IDCANCEL);
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.values[Page::kNameId], L"unread.gif");
    EXPECT_EQ(seen.values[Page::kFileSizeId], L"");
    EXPECT_EQ(seen.values[Page::kImageSizeId], L"");
    EXPECT_EQ(seen.values[Page::kModifiedId], L"");
}

TEST_F(DialogFilePropertiesTest, SeveralPositionsShowTheCountAndTotalOfDistinctItems)
{
    CSeen seen;
    bool shown = false;
    // Position 1 twice is still one file; the unknown size adds nothing.
    const CPositionSet positions = Positions({0, 1, 2, 1});
    EXPECT_EQ(Run(-1, &positions, PSBTN_OK, seen, shown), IDOK);
    ASSERT_TRUE(shown);
    EXPECT_EQ(seen.values[Page::kCountId], L"3 items");
    EXPECT_EQ(seen.values[Page::kTotalSizeId], L"3.50 KB (3,584 bytes)");
    EXPECT_EQ(seen.values.count(Page::kNameId), 0u);
}

TEST_F(DialogFilePropertiesTest, WhatTheSheetCannotTakeFailsWithoutAWindow)
{
    const CPositionSet empty;
    const CPositionSet withBad = Positions({0, 3});
    const CPositionSet withNegative = Positions({1, -1});
    struct Case
    {
        const char* what;
        CImageController* controller;
        int index;
        const CPositionSet* positions;
    };
    const Case cases[] = {
        {"empty set", &controller, -1, &empty},
        {"negative index", &controller, -1, nullptr},
        {"index past the items", &controller, 3, nullptr},
        {"position past the items", &controller, -1, &withBad},
        {"negative position", &controller, -1, &withNegative},
        {"no controller", nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSeen seen;
        bool shown = true;
        const int result = RunAndRead(
            [&] {
                return RunFilePropertiesSheet(c.controller, c.index, c.positions, L"Properties", 0,
                                              kSheetFlags);
            },
            PSBTN_CANCEL, seen, shown);
        EXPECT_EQ(result, -1);
        EXPECT_FALSE(shown);
    }

    // The sheet's kind decides what it takes, and an empty sheet never runs.
    CDialogFileProperties single(&controller, true, nullptr);
    EXPECT_FALSE(single.SetPositions(Positions({0, 1})));
    EXPECT_EQ(single.DoModal(), -1);
    CDialogFileProperties several(&controller, false, nullptr);
    EXPECT_FALSE(several.SetItem(0));
    EXPECT_FALSE(several.SetPositions(empty));
    EXPECT_FALSE(several.HasContent());
}

TEST_F(DialogFilePropertiesTest, TheOperationsRunTheSheetThroughTheInstalledRunner)
{
    FilePropertiesSheetRunner previous = SetFilePropertiesSheetRunner(&RunFilePropertiesSheet);
    CSeen seen;
    bool shown = false;
    EXPECT_EQ(RunAndRead([&] { return ShowPropertiesOfItem(&controller, 1, 5); }, PSBTN_OK, seen, shown),
              kResultOk);
    EXPECT_TRUE(shown) << "a start page past the pages shows the first";
    EXPECT_EQ(seen.values[Page::kNameId], L"b.png");
    EXPECT_FALSE(controller.IsLocked());

    EXPECT_EQ(RunAndRead(
                  [&] {
                      return ShowPropertiesOfPositions(&controller, Positions({0, 1}));
                  },
                  PSBTN_CANCEL, seen, shown),
              kResultCancelled);
    EXPECT_EQ(seen.values[Page::kCountId], L"2 items");
    EXPECT_EQ(ShowPropertiesOfPositions(&controller, Positions({1, 7})), kResultFail);
    EXPECT_FALSE(controller.IsLocked());
    SetFilePropertiesSheetRunner(previous);
}

} // namespace
