// The main frame's operations without its window: the exports with their
// file dialog and messages, the settings sheets one at a time and what
// follows their OK, the transformation, processor and editor runs on the
// current image, hiding folders, and the sort order the sort commands keep.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/startup/StartupOption.h"
#include "browser/modified/ModifiedImageItem.h"
#include "browser/sorting/ItemSort.h"
#include "image/data/ImageDataMemory.h"
#include "mainwindow/frame/FrameOpenSupport.h"
#include "mainwindow/frame/FrameOperationsSupport.h"
#include "support/FakeImageItems.h"
#include "support/SettingsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::SourceSpec;

std::vector<uint8_t> ReadBytes(const std::wstring& path)
{
    std::vector<uint8_t> bytes;
    HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    CKernelHandle owner(file);
    uint8_t buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.insert(bytes.end(), buffer, buffer + read);
    return bytes;
}

std::vector<uint8_t> ReadExpected(const char* name)
{
    std::ifstream file(std::string(PIXAVON_TEST_DATA) + "/lists/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class FrameOperations : public ::testing::Test
{
protected:
    FrameOperations()
    {
        m_environment.settings = &m_store.Settings();
        m_environment.host = &m_host;
        m_environment.operations = &m_operations;
        m_operations.controller = &m_controller;
        m_frame = std::make_unique<test::COperationsFrame>(&m_controller, m_environment);
    }
    void SetUp() override { ASSERT_EQ(m_controller.Initialize(), 0); }
    void TearDown() override
    {
        m_frame.reset();
        m_controller.Uninitialize();
    }

    void AddItem(const SourceSpec& spec) { ASSERT_TRUE(m_controller.AddItem(test::MakeItem(spec))); }
    std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < m_controller.GetCount(); ++i)
            names.emplace_back(m_controller.GetItem(i)->GetSource()->GetName());
        return names;
    }
    int StoredSortOrder()
    {
        int value = -1;
        m_store.Settings().ReadInt(nullptr, L"SortOrder", &value);
        return value;
    }

    test::CSettingsStore m_store{L"FrameOperations"};
    test::CTempFolder m_folder;
    test::CQuietController m_controller;
    test::CFakeFrameHost m_host;
    test::CFrameRecordingOperations m_operations;
    test::CMessageRecorder m_boxes;
    CMainFrame::Environment m_environment;
    std::unique_ptr<test::COperationsFrame> m_frame;
};

// --- exports ---

TEST_F(FrameOperations, TheBrowsedItemsExportAsTheHandWrittenListsByteForByte)
{
    // The items the hand-written lists were made for, in list order (the
    // list's item without a source cannot be browsed and writes nothing).
    AddItem({.uri = L"C:\\Pictures\\Beach.jpg", .name = L"Beach.jpg", .fileSize = 1536});
    AddItem({.uri = L"C:\\Pictures\\\u00C9t\u00E9 \u00E0 Gen\u00E8ve.png",
             .name = L"x7f3.png",
             .decryptedName = L"Secret holiday.png"});
    AddItem({.uri = L"C:\\Pictures\\Empty.gif", .name = L"Empty.gif", .fileSize = 0});
    AddItem({.uri = L"", .name = L"No address.bmp", .fileSize = 512});
    AddItem({.uri = L"C:\\Pictures\\Huge.tif", .name = L"Huge.tif", .fileSize = 3221225472LL});

    const struct
    {
        bool withPaths;
        const char* expected;
    } cases[] = {{true, "ExportedPaths.lst"}, {false, "ExportedNames.lst"}};
    for (const auto& c : cases) {
        const CString path = m_folder / (c.withPaths ? L"paths.lst" : L"names.lst");
        ASSERT_EQ(m_frame->ExportList(path, c.withPaths), 0) << c.expected;
        const std::vector<uint8_t> expected = ReadExpected(c.expected);
        ASSERT_FALSE(expected.empty()) << c.expected;
        EXPECT_EQ(ReadBytes(path.GetText()), expected) << c.expected;
    }
}

TEST_F(FrameOperations, TheListExportCommandAsksForAFileAndReportsEitherWay)
{
    AddItem({.uri = L"C:\\Pictures\\Beach.jpg", .name = L"Beach.jpg", .fileSize = 1536});
    // Without an open location the command does nothing at all.
    m_frame->exportPath = (m_folder / L"list.lst").GetText();
    EXPECT_FALSE(m_frame->RunExportList());
    EXPECT_TRUE(m_frame->exportFilters.empty());

    ASSERT_EQ(m_controller.Open(COpenRequest(L"C:\\Pictures"), nullptr), 0);
    ASSERT_TRUE(m_controller.AddItem(test::MakeItem({.uri = L"C:\\Pictures\\Sea.jpg", .name = L"Sea.jpg"})));

    // Cancelled: no file, no message.
    m_frame->exportPath.clear();
    EXPECT_FALSE(m_frame->RunExportList());
    EXPECT_EQ(m_frame->exportFilters, (std::vector<UINT>{1145}));
    EXPECT_TRUE(m_boxes.texts.empty());

    const std::wstring good = (m_folder / L"list.lst").GetText();
    const std::wstring bad = (m_folder / L"missing\\list.lst").GetText();
    const struct
    {
        std::wstring path;
        bool done;
        std::wstring message;
    } cases[] = {
        {good, true, L"Successfully export list to file " + good + L"."},
        {bad, false, L"Failed to export list to file " + bad + L"."},
    };
    for (const auto& c : cases) {
        m_boxes.texts.clear();
        m_frame->exportPath = c.path;
        EXPECT_EQ(m_frame->RunExportList(), c.done);
        EXPECT_EQ(m_boxes.texts, (std::vector<std::wstring>{c.message}));
        // The dialog ran while the controller was held, and let go after.
        EXPECT_FALSE(m_controller.IsLocked());
    }
    EXPECT_FALSE(ReadBytes(good).empty());
    m_controller.Close();
}

TEST_F(FrameOperations, TheSettingsExportLeavesTheSavedPasswordsOutAndReportsEitherWay)
{
    m_store.Settings().WriteString(nullptr, L"Password", L"enciphered");
    m_store.Settings().WriteInt(nullptr, L"SortOrder", 66050);
    const std::wstring good = (m_folder / L"Pixavon.xml").GetText();
    const std::wstring bad = (m_folder / L"missing\\Pixavon.xml").GetText();

    m_frame->exportPath = good;
    EXPECT_TRUE(m_frame->RunExportSettings());
    EXPECT_EQ(m_frame->exportFilters, (std::vector<UINT>{1932}));
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_EQ(m_boxes.texts[0],
              L"Successfully exported the settings to " + good +
                  L". \n\nThe program will search for its config file with the same name in "
                  L"its folder.");
    const std::vector<uint8_t> bytes = ReadBytes(good);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("SortOrder"), std::string::npos);
    EXPECT_EQ(text.find("enciphered"), std::string::npos);
    EXPECT_EQ(text.find("Password"), std::string::npos);

    m_boxes.texts.clear();
    m_frame->exportPath = bad;
    EXPECT_FALSE(m_frame->RunExportSettings());
    EXPECT_EQ(m_boxes.texts,
              (std::vector<std::wstring>{L"Error happended while exporting the settings to " + bad + L"."}));
}

// --- sheets ---

TEST_F(FrameOperations, ASecondSliderSheetWhileOneIsOpenIsRefusedAndTheFirstEndsNormally)
{
    bool nested = true;
    m_operations.whileSheetOpen = [&] { nested = m_frame->ShowWallpaperSliderSettings(1); };
    EXPECT_TRUE(m_frame->ShowWallpaperSliderSettings(0));
    EXPECT_FALSE(nested);
    EXPECT_EQ(m_operations.sheets, (std::vector<std::string>{"slider"}));
    EXPECT_EQ(m_operations.startPages, (std::vector<int>{0}));
    EXPECT_FALSE(m_frame->IsWallpaperSheetOpen());
    // Once it is closed the next one opens, on its own start page.
    EXPECT_TRUE(m_frame->ShowWallpaperSliderSettings(1));
    EXPECT_EQ(m_operations.startPages, (std::vector<int>{0, 1}));
}

TEST_F(FrameOperations, ASecondOptionsSheetWhileOneIsOpenIsRefusedAndNothingOfTheFirstIsLost)
{
    m_operations.optionsOutcome.associationsFailed = true;
    bool nested = true;
    m_operations.whileSheetOpen = [&] { nested = m_frame->ShowOptions(2); };
    EXPECT_TRUE(m_frame->ShowOptions(4));
    EXPECT_FALSE(nested);
    EXPECT_EQ(m_operations.sheets, (std::vector<std::string>{"options"}));
    EXPECT_EQ(m_operations.startPages, (std::vector<int>{4}));
    // The first sheet's follow-up ran in full.
    EXPECT_EQ(m_boxes.texts.size(), 1u);
}

TEST_F(FrameOperations, WhatFollowsTheOptionsSheetDependsOnWhatItChanged)
{
    const struct
    {
        const char* name;
        bool answer;
        IFrameOperations::COptionsOutcome outcome;
        bool result;
        int iconRefreshes;
        size_t messages;
    } cases[] = {
        {"cancelled", false, {true, true, true}, false, 0, 0},
        {"nothing changed", true, {}, true, 0, 0},
        {"icons changed", true, {true, false, false}, true, 1, 0},
        {"associations failed", true, {false, true, false}, true, 0, 1},
        {"mode switch failed", true, {false, false, true}, true, 0, 1},
        {"both failed", true, {false, true, true}, true, 0, 2},
    };
    for (const auto& c : cases) {
        m_operations.iconRefreshes = 0;
        m_boxes.texts.clear();
        m_operations.sheetAnswer = c.answer;
        m_operations.optionsOutcome = c.outcome;
        EXPECT_EQ(m_frame->ShowOptions(0), c.result) << c.name;
        EXPECT_EQ(m_operations.iconRefreshes, c.iconRefreshes) << c.name;
        EXPECT_EQ(m_boxes.texts.size(), c.messages) << c.name;
    }
    m_boxes.texts.clear();
    m_operations.sheetAnswer = true;
    m_operations.optionsOutcome = {false, true, true};
    m_frame->ShowOptions(0);
    ASSERT_EQ(m_boxes.texts.size(), 2u);
    EXPECT_NE(m_boxes.texts[0].find(L"file associations"), std::wstring::npos);
    EXPECT_NE(m_boxes.texts[1].find(L"setting mode"), std::wstring::npos);
}

TEST_F(FrameOperations, TheOptionsSheetsOkCommitsTheStoreInEveryRunMode)
{
    CAppContext& settings = m_store.Settings();
    ASSERT_EQ(settings.SetSettingMode(kSettingModeLocal), 1);
    const CString file = settings.GetSettingsFilePath();
    for (const int runMode :
         {CStartupOption::kNormalProgram, CStartupOption::kImagePackage, CStartupOption::kScreenSaver}) {
        CStartupOption startup;
        startup.SetRunMode(runMode);
        CMainFrame::Environment environment = m_environment;
        environment.startup = &startup;
        test::COperationsFrame frame(&m_controller, environment);
        // What a page stored on OK reaches the file only with the commit.
        settings.SetEncodingQuality(40 + runMode);
        EXPECT_TRUE(frame.ShowOptions(0)) << runMode;
        CAppContext reader(file);
        ASSERT_EQ(reader.OpenStore(), 1) << runMode;
        int stored = -1;
        reader.ReadInt(nullptr, L"EncodingQuality", &stored);
        EXPECT_EQ(stored, 40 + runMode) << runMode;
    }
}

TEST_F(FrameOperations, WithoutTheOperationsTheSheetsAndRunsDoNothing)
{
    CMainFrame::Environment bare = m_environment;
    bare.operations = nullptr;
    test::COperationsFrame frame(&m_controller, bare);
    test::CFakeProcessorService service;
    test::CFrameFakeProcessor processor;
    processor.service = &service;
    EXPECT_FALSE(frame.ShowOptions(0));
    EXPECT_FALSE(frame.ShowWallpaperSliderSettings(0));
    EXPECT_FALSE(frame.RunTransformation(0));
    EXPECT_FALSE(frame.RunProcessor(&processor));
    EXPECT_EQ(service.optionsShown, 0);
    EXPECT_EQ(frame.SetTransitionTheme(3), 1);
    EXPECT_FALSE(frame.SaveAllToFolder(L"C:\\Out"));
    EXPECT_TRUE(m_operations.sheets.empty());
}

// --- the current image ---

TEST_F(FrameOperations, TheTransformationIsAppliedOnlyWhenTheSheetEndsWithAnActiveSetting)
{
    const struct
    {
        const char* name;
        bool canTransform;
        bool answer;
        int rotation;
        int applyResult;
        bool result;
        size_t sheets;
        size_t applied;
    } cases[] = {
        {"nothing to transform", false, true, 90, 0, false, 0, 0},
        {"cancelled", true, false, 90, 0, false, 1, 0},
        {"nothing chosen", true, true, 0, 0, false, 1, 0},
        {"rotated", true, true, 90, 0, true, 1, 1},
        {"failed", true, true, 270, -1, false, 1, 1},
    };
    for (const auto& c : cases) {
        test::CFrameRecordingOperations operations;
        operations.canTransform = c.canTransform;
        operations.sheetAnswer = c.answer;
        operations.transformationResult = c.applyResult;
        const int rotation = c.rotation;
        operations.chooseTransformation = [rotation](CTransformationSetting& setting) {
            setting.SetRotation(rotation);
        };
        CMainFrame::Environment environment = m_environment;
        environment.operations = &operations;
        test::COperationsFrame frame(&m_controller, environment);
        EXPECT_EQ(frame.RunTransformation(2), c.result) << c.name;
        EXPECT_EQ(operations.sheets.size(), c.sheets) << c.name;
        EXPECT_EQ(operations.transformedIndexes.size(), c.applied) << c.name;
        if (c.sheets > 0) {
            EXPECT_EQ(operations.startPages[0], 2) << c.name;
            EXPECT_TRUE(operations.previewGiven) << c.name;
        }
        if (c.applied > 0) {
            EXPECT_EQ(operations.transformedRotations[0], c.rotation) << c.name;
        }
    }
}

TEST_F(FrameOperations, ATransformationWithoutAPreviewImageStillOpensTheSheet)
{
    m_operations.hasImage = false;
    m_operations.chooseTransformation = [](CTransformationSetting& setting) { setting.SetFlipVertical(1); };
    EXPECT_TRUE(m_frame->RunTransformation(0));
    EXPECT_FALSE(m_operations.previewGiven);
    EXPECT_EQ(m_operations.transformedIndexes.size(), 1u);
}

TEST_F(FrameOperations, AProcessorRunsItsOptionsThenItsChainAndEveryServiceIsReleased)
{
    const struct
    {
        const char* name;
        bool withService;
        int opensDialog;
        int optionsAnswer;
        bool result;
        int optionsShown;
        size_t chains;
        int encodes;
    } cases[] = {
        {"no service", false, 1, 1, false, 0, 0, 0},
        {"options refused", true, 1, 0, false, 1, 0, 1},
        {"applied with its data asked for", true, 1, 1, true, 1, 1, 1},
        {"applied without a dialog", true, 0, 1, true, 1, 1, 0},
    };
    for (const auto& c : cases) {
        int releases = 0;
        test::CFakeProcessorService service;
        service.optionsAnswer = c.optionsAnswer;
        service.releases = &releases;
        test::CFrameFakeProcessor processor;
        processor.service = c.withService ? &service : nullptr;
        processor.opensDialog = c.opensDialog;
        m_operations.processorChainLengths.clear();
        m_operations.encodes = 0;
        EXPECT_EQ(m_frame->RunProcessor(&processor), c.result) << c.name;
        EXPECT_EQ(service.optionsShown, c.optionsShown) << c.name;
        EXPECT_EQ(m_operations.processorChainLengths.size(), c.chains) << c.name;
        if (c.chains > 0) {
            EXPECT_EQ(m_operations.processorChainLengths[0], 1) << c.name;
        }
        EXPECT_EQ(m_operations.encodes, c.encodes) << c.name;
        EXPECT_EQ(releases, c.withService ? 1 : 0) << c.name;
        EXPECT_FALSE(m_controller.IsLocked()) << c.name;
    }
    EXPECT_FALSE(m_frame->RunProcessor(nullptr));
}

TEST_F(FrameOperations, AnEditorSessionRunsUnderTheLockWithTheFrameAsItsControllerAndIsReleased)
{
    test::CFakeEditorSession session;
    test::CFrameFakeEditor editor;
    editor.session = &session;
    m_operations.editorResult = 7;
    EXPECT_EQ(m_frame->RunEditor(&editor), 7);
    EXPECT_EQ(session.controller, static_cast<IEditorServiceController*>(m_frame.get()));
    EXPECT_EQ(m_operations.editorSessions, (std::vector<IEditorService*>{&session}));
    EXPECT_TRUE(m_operations.lockedWhileEditing);
    EXPECT_FALSE(m_controller.IsLocked());
    EXPECT_EQ(session.releases, 1);

    // An editor that gives no session answers 0 and runs nothing.
    test::CFrameFakeEditor empty;
    EXPECT_EQ(m_frame->RunEditor(&empty), 0);
    EXPECT_EQ(m_frame->RunEditor(nullptr), 0);
    EXPECT_EQ(m_operations.editorSessions.size(), 1u);
}

TEST_F(FrameOperations, AThemeIsMadeCurrentOnlyWhenItDiffers)
{
    m_operations.transitionTheme = 2;
    EXPECT_EQ(m_frame->SetTransitionTheme(2), 1);
    EXPECT_TRUE(m_operations.themesSet.empty());
    EXPECT_EQ(m_frame->SetTransitionTheme(5), 1);
    EXPECT_EQ(m_operations.themesSet, (std::vector<int>{5}));
}

TEST_F(FrameOperations, TheThumbnailViewsPrintPreviewReachesTheProgramsPreview)
{
    CKnownPtr<IImage> image(new test::CFakeImage(8, 6));
    EXPECT_TRUE(m_frame->GetThumbnailHost()->ShowPrintPreview(nullptr, image.Get(), L"Beach.jpg"));
    m_operations.previewAnswer = false;
    EXPECT_FALSE(m_frame->GetThumbnailHost()->ShowPrintPreview(nullptr, image.Get(), L"Sea.jpg"));
    // Nothing to preview asks nobody.
    EXPECT_FALSE(m_frame->ShowPrintPreview(nullptr, nullptr, L"None"));
    EXPECT_EQ(m_operations.previews, (std::vector<std::wstring>{L"Beach.jpg", L"Sea.jpg"}));
}

// --- folders and saves ---

TEST_F(FrameOperations, HidingFoldersRemovesOnlyIdleFoldersAndKeepsFilesAndContainerFiles)
{
    ASSERT_EQ(m_controller.Open(COpenRequest(L"C:\\Pictures"), nullptr), 0);
    const int folder = CImageItem::kFlagContainer;
    const int containerFile = CImageItem::kFlagContainer | CImageItem::kFlagContainerFile;
    AddItem({.uri = L"C:\\Pictures\\Album", .name = L"Album", .flags = folder});
    AddItem({.uri = L"C:\\Pictures\\a.jpg", .name = L"a.jpg"});
    AddItem({.uri = L"C:\\Pictures\\Busy", .name = L"Busy", .flags = folder});
    AddItem({.uri = L"C:\\Pictures\\b.zip", .name = L"b.zip", .flags = containerFile});
    AddItem({.uri = L"C:\\Pictures\\Trip", .name = L"Trip", .flags = folder});
    m_controller.GetItem(2)->SetTaskFlag(1, true);

    EXPECT_TRUE(m_frame->HideAllFolders());
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a.jpg", L"Busy", L"b.zip"}));
    // Nothing left to hide is still done.
    m_controller.GetItem(1)->SetTaskFlag(1, false);
    EXPECT_TRUE(m_frame->HideAllFolders());
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"a.jpg", L"b.zip"}));
    EXPECT_TRUE(m_host.asked.empty());
    m_controller.Close();
}

TEST_F(FrameOperations, SavingAllGoesIntoTheChosenFolderOnlyWithModifiedImages)
{
    ASSERT_EQ(m_controller.Open(COpenRequest(L"C:\\Pictures"), nullptr), 0);
    AddItem({.uri = L"C:\\Pictures\\a.jpg", .name = L"a.jpg"});
    m_frame->explorerFolders = {L"", L"D:\\Chosen"};
    // Nothing modified: nothing is asked or saved.
    EXPECT_FALSE(m_frame->SaveAllToExplorerFolder(1));
    EXPECT_TRUE(m_frame->explorerRuns.empty());

    // One edit: the picture as it was is in the item's history.
    CModifiedImageItem* record = m_controller.AddModifiedItem(m_controller.GetItem(0));
    ASSERT_NE(record, nullptr);
    CKnownPtr<IImageData> before(new CImageDataMemory());
    const uint8_t bytes[] = {1, 2, 3, 4};
    ASSERT_EQ(before->Write(bytes, sizeof(bytes)), sizeof(bytes));
    ASSERT_TRUE(before->Seek(0, 0, nullptr));
    ASSERT_TRUE(record->AddState(before.Get()));
    ASSERT_TRUE(m_frame->HasModifiedImages());
    EXPECT_FALSE(m_frame->SaveAllToExplorerFolder(0));
    EXPECT_TRUE(m_operations.savedInto.empty());
    EXPECT_TRUE(m_frame->SaveAllToExplorerFolder(1));
    EXPECT_EQ(m_operations.savedInto, (std::vector<std::wstring>{L"D:\\Chosen"}));
    // The folder joined the output-folder history, where the recent entry
    // finds it.
    EXPECT_TRUE(m_frame->SaveAllToRecentFolder(0));
    EXPECT_EQ(m_operations.savedInto.back(), L"D:\\Chosen");
    EXPECT_FALSE(m_frame->SaveAllToRecentFolder(5));
    m_controller.Close();
}

// --- sorting ---

TEST_F(FrameOperations, SortingWithoutABrowseKeepsTheOrderForTheNextOneAndFlipsLikeTheCommands)
{
    EXPECT_EQ(m_frame->SortBy(kSortName, 0), -1);
    const CMainFrameContext* context = m_frame->GetContext();
    EXPECT_EQ(context->GetSortKind(), kSortName);
    EXPECT_TRUE(context->IsSortAscending());
    EXPECT_EQ(StoredSortOrder(), context->GetSortOrder());
    // The same kind again: descending, then ascending again.
    m_frame->SortBy(kSortName, 0);
    EXPECT_FALSE(context->IsSortAscending());
    EXPECT_EQ(StoredSortOrder(), context->GetSortOrder());
    m_frame->SortBy(kSortName, 0);
    EXPECT_TRUE(context->IsSortAscending());
    // Another kind, or the same kind on another attribute, starts ascending.
    m_frame->SortBy(kSortName, 0);
    m_frame->SortBy(kSortAttribute, 3);
    EXPECT_TRUE(context->IsSortAscending());
    EXPECT_EQ(context->GetSortAttribute(), 3);
    m_frame->SortBy(kSortAttribute, 3);
    EXPECT_FALSE(context->IsSortAscending());
    m_frame->SortBy(kSortAttribute, 4);
    EXPECT_TRUE(context->IsSortAscending());
    EXPECT_EQ(StoredSortOrder(), kSortAttribute | (4 << 8) | (1 << 16));
}

} // namespace
