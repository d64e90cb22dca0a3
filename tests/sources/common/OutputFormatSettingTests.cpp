#include "base/core/Platform.h"

#include "sources/common/OutputFormatSetting.h"

#include "support/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct DefaultCase
{
    const CCaptureProfile* profile;
    int format;
    const wchar_t* fileTemplate;
};

TEST(OutputFormatSetting, StartsWithEachServicesDefaults)
{
    const DefaultCase cases[] = {
        {&kClipboardCaptureProfile, 2, L"Clip-<$starttime>-<00>"},
        {&kWindowCaptureProfile, 2, L"Screen-<$starttime>-<00>"},
        {&kAcquireCaptureProfile, 0, L"Picture-<$starttime>-<00>"},
    };
    for (const DefaultCase& c : cases) {
        COutputFormatSetting settings(*c.profile);
        EXPECT_EQ(settings.GetOutputFormat(), c.format);
        EXPECT_EQ(settings.GetFileLocation(), 0);
        EXPECT_EQ(settings.GetTransparentBitmap(), 0);
        EXPECT_TRUE(settings.GetOutputPath().IsEmpty());
        CString text;
        settings.GetFileNameTemplate(text);
        EXPECT_STREQ(text, c.fileTemplate);
        settings.GetFolderNameTemplate(text);
        EXPECT_STREQ(text, L"<$year>-<$month>-<$day>");
        settings.SetFileNameTemplate(L"Mine-<0>");
        settings.GetFileNameTemplate(text);
        EXPECT_STREQ(text, L"Mine-<0>");
    }
}

TEST(OutputFormatSetting, IsStoredInTheServicesSectionAndReadBack)
{
    test::CSettingsStore store(L"OutputFormatRoundTrip");
    COutputFormatSetting written(kClipboardCaptureProfile);
    written.SetFileLocation(1);
    written.SetOutputPath(L"C:\\Captures");
    written.SetOutputFormat(1);
    written.SetTransparentBitmap(1);
    written.SetFileNameTemplate(L"Shot-<00>");
    written.SetFolderNameTemplate(L"Set");
    written.Save(store.Settings());

    COutputFormatSetting read(kClipboardCaptureProfile);
    read.Load(store.Settings());
    EXPECT_EQ(read.GetFileLocation(), 1);
    EXPECT_STREQ(read.GetOutputPath(), L"C:\\Captures");
    EXPECT_EQ(read.GetOutputFormat(), 1);
    EXPECT_EQ(read.GetTransparentBitmap(), 1);
    EXPECT_STREQ(read.GetStoredFileNameTemplate(), L"Shot-<00>");
    EXPECT_STREQ(read.GetStoredFolderNameTemplate(), L"Set");

    // Another service's section is another record.
    COutputFormatSetting other(kAcquireCaptureProfile);
    other.Load(store.Settings());
    EXPECT_EQ(other.GetOutputFormat(), 0);
    EXPECT_EQ(other.GetFileLocation(), 0);
}

TEST(OutputFormatSetting, MissingKeysKeepTheDefaults)
{
    test::CSettingsStore store(L"OutputFormatMissing");
    ASSERT_TRUE(store.SetInt(L"OutputFormat", 1, L"Services\\Window"));
    COutputFormatSetting read(kWindowCaptureProfile);
    read.Load(store.Settings());
    EXPECT_EQ(read.GetOutputFormat(), 1);
    EXPECT_EQ(read.GetFileLocation(), 0);
    EXPECT_TRUE(read.GetStoredFileNameTemplate().IsEmpty());
}

TEST(OutputFormatSetting, OnlyTheClipboardKeepsTransparentBitmap)
{
    test::CSettingsStore store(L"OutputFormatAlpha");
    ASSERT_TRUE(store.SetInt(L"TransparentBitmap", 1, L"Services\\Window"));
    ASSERT_TRUE(store.SetInt(L"TransparentBitmap", 1, L"Services\\Clipboard"));
    COutputFormatSetting window(kWindowCaptureProfile);
    window.Load(store.Settings());
    EXPECT_EQ(window.GetTransparentBitmap(), 0);
    COutputFormatSetting clipboard(kClipboardCaptureProfile);
    clipboard.Load(store.Settings());
    EXPECT_EQ(clipboard.GetTransparentBitmap(), 1);

    COutputFormatSetting acquire(kAcquireCaptureProfile);
    acquire.SetTransparentBitmap(1);
    acquire.Save(store.Settings());
    EXPECT_TRUE(store.Has(L"OutputFormat", L"Services\\Acquire"));
    EXPECT_TRUE(store.Has(L"FolderNameTemplate", L"Services\\Acquire"));
    EXPECT_FALSE(store.Has(L"TransparentBitmap", L"Services\\Acquire"));
}

TEST(OutputFormatSetting, AClonedRecordIsIndependent)
{
    COutputFormatSetting settings(kClipboardCaptureProfile);
    settings.SetOutputPath(L"C:\\A");
    std::unique_ptr<COutputFormatSetting> copy(settings.Clone());
    ASSERT_TRUE(copy != nullptr);
    settings.SetOutputPath(L"C:\\B");
    EXPECT_STREQ(copy->GetOutputPath(), L"C:\\A");
    EXPECT_EQ(&copy->GetProfile(), &kClipboardCaptureProfile);
}

} // namespace
