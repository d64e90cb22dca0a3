// The file properties sheet over a controller of made-up items, run for real
// and read back by a test-side closer that then presses OK or Cancel.
#include "base/core/Platform.h"

#include "program/operations/BrowserItemOperations.h"
#include "base/core/Result.h"
#include "base/text/DateTime.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "dialogs/properties/DialogFileProperties.h"
#include "appcore/messages/MessageBoxes.h"
#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "browser/listview/ImageListView.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "operations/storage/StorageRoutines.h"
#include "services/basic/StorageProviderBasic.h"
#include "services/model/ImageSourceLocalFile.h"
#include "support/DialogAutoCloser.h"
#include "support/FakeStorageServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <prsht.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace file_properties_tests {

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
    EXPECT_EQ(seen.values[Page::kCountId], L"3 file(s)");
    EXPECT_EQ(seen.values[Page::kAddressId], L"Multiple addresses");
    EXPECT_EQ(seen.values[Page::kTypeId], L"Multiple image types");
    EXPECT_EQ(seen.values[Page::kTotalSizeId], L"3.50 KB (3,584 bytes)");
    EXPECT_EQ(seen.values[Page::kImageSizeId], L"640 * 480 (Partial Unknown)");
    EXPECT_EQ(seen.values[Page::kModifiedId], L"Unknown");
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
    EXPECT_EQ(seen.values[Page::kCountId], L"2 file(s)");
    EXPECT_EQ(ShowPropertiesOfPositions(&controller, Positions({1, 7})), kResultFail);
    EXPECT_FALSE(controller.IsLocked());
    SetFilePropertiesSheetRunner(previous);
}

// ---- Summaries

struct SummaryItemSpec
{
    bool folder;
    const wchar_t* extension;
    int width;
    int height;
    uint64_t modified;
    uint64_t created;
};

struct SummaryCase
{
    const char* what;
    std::vector<SummaryItemSpec> items;
    const wchar_t* count;
    const wchar_t* type; // null: not checked
    const wchar_t* imageSize;
    const wchar_t* modified; // null: the local text of kModified
    const wchar_t* created;  // null: the local text of kCreated
};

TEST(FilePropertiesSummaryTest, TheSummaryTellsWhatTheItemsShareAndWhereTheyDiffer)
{
    constexpr uint64_t kOther = kModified + 10000000ull;
    const SummaryCase cases[] = {
        {"three folders",
         {{true, L"", 0, 0, kModified, kCreated},
          {true, L"", 0, 0, kModified, kCreated},
          {true, L"", 0, 0, kModified, kCreated}},
         L"3 folder(s)",
         nullptr,
         L"Unknown",
         nullptr,
         nullptr},
        {"two folders and five files",
         {{true, L"", 0, 0, 0, 0},
          {true, L"", 0, 0, 0, 0},
          {false, L"jpg", 8, 6, 0, 0},
          {false, L"jpg", 8, 6, 0, 0},
          {false, L"jpg", 8, 6, 0, 0},
          {false, L"jpg", 8, 6, 0, 0},
          {false, L"jpg", 8, 6, 0, 0}},
         L"2 folder(s), 5 file(s)",
         L"Multiple image types",
         L"8 * 6 (Partial Unknown)",
         L"Unknown",
         L"Unknown"},
        {"two sizes after an unknown one",
         {{false, L"png", 0, 0, kModified, kCreated},
          {false, L"PNG", 800, 600, kModified, kOther},
          {false, L"png", 640, 480, kModified, kCreated}},
         L"3 file(s)",
         nullptr,
         L"Multiple image sizes",
         nullptr,
         L"Multiple created times"},
        {"one size, one time",
         {{false, L"gif", 800, 600, kModified, kCreated}, {false, L"gif", 800, 600, kModified, kCreated}},
         L"2 file(s)",
         nullptr,
         L"800 * 600",
         nullptr,
         nullptr},
        {"times that differ",
         {{false, L"gif", 800, 600, kModified, kCreated}, {false, L"gif", 800, 600, kOther, kCreated}},
         L"2 file(s)",
         nullptr,
         L"800 * 600",
         L"Multiple modified times",
         nullptr},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.what);
        CImageController controller;
        CPositionSet positions;
        for (const SummaryItemSpec& spec : c.items) {
            CImageItem* item =
                MakeItem(L"C:\\pictures\\x", L"x", spec.extension, 100, spec.width, spec.height);
            if (spec.folder)
                item->GetSource()->SetItemFlags(kItemFlagContainer);
            if (spec.modified != 0)
                item->GetSource()->SetModifiedTime(&spec.modified);
            if (spec.created != 0)
                item->GetSource()->SetCreatedTime(&spec.created);
            positions.Add(controller.GetCount());
            controller.AddItem(item);
        }
        CDialogFileProperties sheet(&controller, false, nullptr);
        ASSERT_TRUE(sheet.SetPositions(positions));
        const FilePropertiesFacts& facts = sheet.GetGeneralPage().GetFacts();
        EXPECT_EQ(std::wstring(facts.count.GetText()), c.count);
        EXPECT_EQ(std::wstring(facts.address.GetText()), L"Multiple addresses");
        if (c.type != nullptr) {
            EXPECT_EQ(std::wstring(facts.type.GetText()), c.type);
        }
        EXPECT_EQ(std::wstring(facts.imageSize.GetText()), c.imageSize);
        EXPECT_EQ(std::wstring(facts.modified.GetText()),
                  c.modified != nullptr ? c.modified : LocalTime(kModified));
        EXPECT_EQ(std::wstring(facts.created.GetText()),
                  c.created != nullptr ? c.created : LocalTime(kCreated));
        const std::wstring total = facts.totalSize.GetText();
        EXPECT_NE(total.find(std::to_wstring(100 * c.items.size())), std::wstring::npos) << total;
    }

    // One type shared, ignoring case, is named once; so is the folders' own.
    CImageController controller;
    controller.AddItem(MakeItem(L"C:\\a.gif", L"a.gif", L"gif", 1));
    controller.AddItem(MakeItem(L"C:\\b.GIF", L"b.GIF", L"GIF", 1));
    CDialogFileProperties sheet(&controller, false, nullptr);
    ASSERT_TRUE(sheet.SetPositions(Positions({0, 1})));
    const std::wstring type = sheet.GetGeneralPage().GetFacts().type.GetText();
    EXPECT_TRUE(type == L".gif" || type.ends_with(L" (.gif)")) << type;
}

// ---- The Advanced page

std::vector<std::pair<std::wstring, std::wstring>> AdvancedRows(HWND page)
{
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    HWND list = GetDlgItem(page, CFilePropertiesAdvancedPage::kListId);
    const int count = list != nullptr ? ListView_GetItemCount(list) : 0;
    for (int i = 0; i < count; ++i) {
        wchar_t name[256] = {};
        wchar_t value[256] = {};
        ListView_GetItemText(list, i, 0, name, 256);
        ListView_GetItemText(list, i, 1, value, 256);
        rows.emplace_back(name, value);
    }
    return rows;
}

int PageCount(HWND sheet)
{
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
    return tabs != nullptr ? TabCtrl_GetItemCount(tabs) : 0;
}

TEST_F(DialogFilePropertiesTest, TheAdvancedPageListsTheItemsPropertiesAndOnlyForOneItem)
{
    IImageSource* source = controller.GetItem(0)->GetSource();
    CImageAttributes* metadata = new CImageAttributes;
    metadata->Add(new CImageAttributeString(kAttributeCameraModel, L"Model X"));
    source->SetAttributes(metadata);
    static_cast<CImageSourceLocalFile*>(source)->SetDescription(L"A harbour");

    int pages = 0;
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    std::wstring tab;
    CDialogAutoCloser closer([&](HWND sheet) {
        pages = PageCount(sheet);
        SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        rows = AdvancedRows(page);
        TCITEMW item{};
        wchar_t text[64] = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        TabCtrl_GetItem(reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0)), 1, &item);
        tab = text;
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    EXPECT_EQ(RunFilePropertiesSheet(&controller, 0, nullptr, L"Properties", 1, kSheetFlags), IDCANCEL);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(tab, L"Advanced");
    const std::vector<std::pair<std::wstring, std::wstring>> expected{
        {L"Name", L"holiday & sea.jpg"}, {L"Camera Model", L"Model X"}, {L"Description", L"A harbour"}};
    EXPECT_EQ(rows, expected);

    // OK on the Advanced page, the General page never shown, is still OK.
    CDialogAutoCloser okCloser([&](HWND sheet) { PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0); });
    EXPECT_EQ(RunFilePropertiesSheet(&controller, 0, nullptr, L"Properties", 1, kSheetFlags), IDOK);

    // A summary has its General page alone.
    const CPositionSet several = Positions({0, 1});
    CDialogAutoCloser summaryCloser([&](HWND sheet) {
        pages = PageCount(sheet);
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    EXPECT_EQ(RunFilePropertiesSheet(&controller, -1, &several, L"Properties", 1, kSheetFlags), IDCANCEL);
    EXPECT_EQ(pages, 1);
}

// ---- Renaming

// The error boxes the sheet shows, recorded instead of shown.
struct CPropertiesBoxes
{
    static inline std::vector<std::wstring> texts;
    static int WINAPI Box(HWND, LPCWSTR text, LPCWSTR, UINT)
    {
        texts.emplace_back(text != nullptr ? text : L"");
        return IDOK;
    }
};

// The Basic storage of the local disk for every request.
class CPropertiesDiskManager : public test::CFakeStorageManager
{
public:
    CPropertiesDiskManager() : basic(new CStorageProviderBasic(nullptr)) {}
    IStorageProvider* FindStorageProvider(const wchar_t*, const wchar_t*, const GUID*) override
    {
        return basic.Get();
    }
    CKnownPtr<CStorageProviderBasic> basic;
};

class FilePropertiesRenameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"a.jpg", L"b.jpg"}) {
            ASSERT_TRUE(test::CTempFolder::WriteBytes(folder / name, test::CTempFolder::Bytes("picture")));
            test::AddTestItem(controller, folder / name, name);
        }
        MessageBoxSystem system;
        system.messageBox = &CPropertiesBoxes::Box;
        previousBoxes = SetMessageBoxSystem(system);
        CPropertiesBoxes::texts.clear();
    }
    void TearDown() override
    {
        SetOperationServiceManager(nullptr);
        SetMessageBoxSystem(previousBoxes);
    }

    // Types the name and presses OK; when the sheet stays open, Cancel
    // closes it. The sheet's result.
    int TypeAndPressOk(int index, const wchar_t* name, bool& stayedOpen)
    {
        stayedOpen = false;
        CDialogAutoCloser closer([&](HWND sheet) {
            HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            SetDlgItemTextW(page, Page::kNameId, name);
            SendMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
            stayedOpen = IsWindow(sheet) && IsWindowVisible(sheet) &&
                         SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
            if (stayedOpen) {
                std::wstring kept(256, L'\0');
                kept.resize(static_cast<size_t>(GetDlgItemTextW(page, Page::kNameId, kept.data(), 256)));
                keptName = kept;
                PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            }
        });
        return RunFilePropertiesSheet(&controller, index, nullptr, L"Properties", 0, kSheetFlags);
    }

    test::CTempFolder folder;
    CImageController controller;
    MessageBoxSystem previousBoxes;
    std::wstring keptName;
};

TEST_F(FilePropertiesRenameTest, TheGeneralPageShowsTheShellsIconOfTheFile)
{
    bool hasIcon = false;
    CDialogAutoCloser closer([&](HWND sheet) {
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        hasIcon = SendDlgItemMessageW(page, Page::kIconId, STM_GETICON, 0, 0) != 0;
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    EXPECT_EQ(RunFilePropertiesSheet(&controller, 0, nullptr, L"Properties", 0, kSheetFlags), IDCANCEL);
    EXPECT_TRUE(hasIcon);
}

TEST_F(FilePropertiesRenameTest, ANewNameRenamesTheFileThroughTheStorage)
{
    CPropertiesDiskManager manager;
    SetOperationServiceManager(&manager);
    bool stayedOpen = true;
    EXPECT_EQ(TypeAndPressOk(0, L"harbour.jpg", stayedOpen), IDOK);
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(CPropertiesBoxes::texts.empty());
    EXPECT_FALSE(FileExists(folder / L"a.jpg"));
    EXPECT_TRUE(FileExists(folder / L"harbour.jpg"));
    EXPECT_STREQ(controller.GetItem(0)->GetSource()->GetName(), L"harbour.jpg")
        << "the change record is applied";
    EXPECT_FALSE(controller.IsMonitorSuspended());
}

TEST_F(FilePropertiesRenameTest, RefusedNamesKeepTheSheetOpenWithAMessageAndTheFilesAsTheyWere)
{
    CPropertiesDiskManager manager;
    SetOperationServiceManager(&manager);
    struct Case
    {
        const wchar_t* name;
        bool invalidName; // refused before the storage is asked
    };
    const Case cases[] = {
        {L"..\\outside.jpg", true}, {L"x?.jpg", true}, {L"stream.jpg:hidden", true}, {L"", true},
        {L"b.jpg", false}, // another file has the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "name: " << CString(c.name).GetText());
        CPropertiesBoxes::texts.clear();
        bool stayedOpen = false;
        EXPECT_EQ(TypeAndPressOk(0, c.name, stayedOpen), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(keptName, c.name) << "the typed name stays for another try";
        ASSERT_EQ(CPropertiesBoxes::texts.size(), 1u);
        if (c.invalidName) {
            EXPECT_EQ(CPropertiesBoxes::texts[0], CImageListView::GetInvalidNameMessage());
        } else {
            EXPECT_NE(CPropertiesBoxes::texts[0].find(L"b.jpg"), std::wstring::npos)
                << CPropertiesBoxes::texts[0];
        }
        EXPECT_TRUE(FileExists(folder / L"a.jpg"));
        EXPECT_EQ(test::CTempFolder::ReadBytes(folder / L"b.jpg"), test::CTempFolder::Bytes("picture"));
        EXPECT_STREQ(controller.GetItem(0)->GetSource()->GetName(), L"a.jpg");
    }

    // The unsafe name is told apart from the storage's own failures.
    CDialogFileProperties sheet(&controller, true, nullptr);
    ASSERT_TRUE(sheet.SetItem(0));
    EXPECT_EQ(sheet.RenameShownItem(nullptr, L"..\\up.jpg"), kResultUnsafeName);
    EXPECT_LT(sheet.RenameShownItem(nullptr, L"b.jpg"), 0);
    EXPECT_FALSE(controller.IsMonitorSuspended());
}

TEST_F(FilePropertiesRenameTest, OnlyANameTypedDifferentlyAsksTheStorage)
{
    test::CFakeStorageManager manager;
    std::vector<std::wstring> asked;
    manager.storage.script = [&](const GUID& kind, void* request) {
        if (SameGuid(kind, IID_IRenameStorageService))
            asked.emplace_back(static_cast<CRenameStorageParam*>(request)->newFileName);
        return kResultOk;
    };
    SetOperationServiceManager(&manager);
    bool stayedOpen = true;
    EXPECT_EQ(TypeAndPressOk(1, L"b.jpg", stayedOpen), IDOK);
    EXPECT_TRUE(asked.empty()) << "the same name renames nothing";
    EXPECT_EQ(TypeAndPressOk(1, L"B.jpg", stayedOpen), IDOK);
    EXPECT_EQ(asked, std::vector<std::wstring>{L"B.jpg"}) << "a change of letter case is a new name";

    // Without a storage provider the failure is told and the sheet stays.
    manager.hasStorage = false;
    CPropertiesBoxes::texts.clear();
    EXPECT_EQ(TypeAndPressOk(1, L"c.jpg", stayedOpen), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(CPropertiesBoxes::texts.size(), 1u);
}

} // namespace file_properties_tests
