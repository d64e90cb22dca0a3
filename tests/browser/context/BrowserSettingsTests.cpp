// The thumbnail list's settings and the details list's columns, against the
// registry store.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "browser/context/ImageListViewContext.h"
#include "browser/context/ListHeaderColumnContext.h"
#include "support/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

using test::CSettingsStore;

TEST(ThumbnailSettingsTest, AnEmptyStoreGivesScrollModeOneAndStyleZeroAndKeepsTheRest)
{
    CSettingsStore store(L"thumbnail-groups");
    CImageListViewContext context;
    context.SetScrollMode(4);
    context.SetThumbnailStyle(4);
    context.SetThumbnailSize(100);
    context.SetCaptionSize(100);
    context.SetShowExif(4);
    EXPECT_EQ(store.Settings().LoadThumbnailSettings(context), 1);
    EXPECT_EQ(context.GetScrollMode(), 1);
    EXPECT_EQ(context.GetThumbnailStyle(), 0);
    EXPECT_EQ(context.GetThumbnailSize(), 100);
    EXPECT_EQ(context.GetCaptionSize(), 100);
    EXPECT_EQ(context.GetShowExif(), 4);
}

TEST(ThumbnailSettingsTest, StoredValuesLoadUnderTheirNames)
{
    CSettingsStore store(L"thumbnail-groups");
    const struct
    {
        const wchar_t* name;
        DWORD value;
    } stored[] = {{L"ThumbnailScrollMode", 0},  {L"ThumbnailShowURI", 1}, {L"ThumbnailShowExif", 2},
                  {L"ThumbnailShowEncrypt", 3}, {L"ShowExtension", 4},    {L"HideKnownExtension", 5},
                  {L"ThumbnailStyle", 4},       {L"ThumbnailSize", 160},  {L"CaptionSize", 80}};
    for (const auto& s : stored)
        ASSERT_TRUE(store.SetInt(s.name, s.value));
    CImageListViewContext context;
    store.Settings().LoadThumbnailSettings(context);
    EXPECT_EQ(context.GetScrollMode(), 0);
    EXPECT_EQ(context.GetShowUri(), 1);
    EXPECT_EQ(context.GetShowExif(), 2);
    EXPECT_EQ(context.GetShowEncrypt(), 3);
    EXPECT_EQ(context.GetShowExtension(), 4);
    EXPECT_EQ(context.GetHideKnownExtension(), 5);
    EXPECT_EQ(context.GetThumbnailStyle(), 4);
    EXPECT_EQ(context.GetThumbnailSize(), 160);
    EXPECT_EQ(context.GetCaptionSize(), 80);
}

// A hand-edited store goes through the same limits as the view's setters.
TEST(ThumbnailSettingsTest, StoredValuesOutsideTheLimitsLoadAsTheDefaults)
{
    const struct
    {
        DWORD style, size, caption;
        int wantStyle, wantSize, wantCaption;
    } cases[] = {
        {5, 47, 63, 0, 196, 240},   {0xFFFFFFFF, 481, 513, 0, 196, 240},      {3, 48, 64, 3, 48, 64},
        {4, 480, 512, 4, 480, 512}, {0x80000000, 0x7FFFFFFF, 0, 0, 196, 240},
    };
    for (const auto& c : cases) {
        CSettingsStore store(L"thumbnail-limits");
        ASSERT_TRUE(store.SetInt(L"ThumbnailStyle", c.style));
        ASSERT_TRUE(store.SetInt(L"ThumbnailSize", c.size));
        ASSERT_TRUE(store.SetInt(L"CaptionSize", c.caption));
        CImageListViewContext context;
        store.Settings().LoadThumbnailSettings(context);
        EXPECT_EQ(context.GetThumbnailStyle(), c.wantStyle) << c.style;
        EXPECT_EQ(context.GetThumbnailSize(), c.wantSize) << c.size;
        EXPECT_EQ(context.GetCaptionSize(), c.wantCaption) << c.caption;
    }
}

TEST(ThumbnailSettingsTest, AnEmptyStoreKeepsTheRecordsDefaults)
{
    CSettingsStore store(L"thumbnail-groups");
    CImageListViewContext context;
    store.Settings().LoadThumbnailSettings(context);
    EXPECT_EQ(context.GetShowUri(), 1);
    EXPECT_EQ(context.GetShowExif(), 1);
    EXPECT_EQ(context.GetShowEncrypt(), 1);
    EXPECT_EQ(context.GetShowExtension(), 1);
    EXPECT_EQ(context.GetHideKnownExtension(), 1);
    EXPECT_EQ(context.GetThumbnailSize(), 196);
    EXPECT_EQ(context.GetCaptionSize(), 240);
}

class ColumnsTest : public ::testing::Test
{
protected:
    CSettingsStore m_store{L"column-groups"};

    void StoreColumn(const wchar_t* name, int id, int order, int width, int visible = -1)
    {
        CString path(L"DetailHeader\\");
        path += name;
        ASSERT_TRUE(m_store.SetInt(L"ID", id, path));
        ASSERT_TRUE(m_store.SetInt(L"Order", order, path));
        if (width >= 0) {
            ASSERT_TRUE(m_store.SetInt(L"Width", width, path));
        }
        if (visible >= 0) {
            ASSERT_TRUE(m_store.SetInt(L"Visible", visible, path));
        }
    }
};

TEST_F(ColumnsTest, AMissingHeaderKeyAnswersZeroAndAddsNothing)
{
    CListHeaderColumnList columns;
    EXPECT_EQ(m_store.Settings().LoadColumns(columns), 0);
    EXPECT_TRUE(columns.empty());
    EXPECT_FALSE(m_store.Root().Exists(L"DetailHeader"));
}

TEST_F(ColumnsTest, AColumnWithoutItsWidthEndsTheLoadingAfterTheColumnsBeforeIt)
{
    StoreColumn(L"1", 10, 0, 100, 1);
    StoreColumn(L"2", 11, 1, -1, 1);
    StoreColumn(L"3", 12, 2, 120, 1);
    CListHeaderColumnList columns;
    EXPECT_EQ(m_store.Settings().LoadColumns(columns), 1);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0]->GetId(), 10);
    EXPECT_EQ(columns[0]->GetWidth(), 100);
}

TEST_F(ColumnsTest, AColumnWithoutVisibleLoadsWithVisibleStateTwo)
{
    StoreColumn(L"1", 3, 2, 80);
    CListHeaderColumnList columns;
    ASSERT_EQ(m_store.Settings().LoadColumns(columns), 1);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0]->GetVisible(), 2);
    EXPECT_EQ(columns[0]->GetOrder(), 2);
}

TEST_F(ColumnsTest, SavingReplacesEveryStoredColumnWithTheListNumberedFromOne)
{
    StoreColumn(L"7", 99, 9, 99, 0);
    CListHeaderColumnList saved;
    for (int i = 0; i < 3; ++i) {
        auto column = std::make_unique<CListHeaderColumnContext>();
        column->SetId(20 + i);
        column->SetOrder(2 - i);
        column->SetWidth(50 + i);
        column->SetVisible(i % 2);
        saved.push_back(std::move(column));
    }
    ASSERT_EQ(m_store.Settings().SaveColumns(saved), 1);
    EXPECT_FALSE(m_store.Root().Exists(L"DetailHeader\\7"));
    for (const wchar_t* name : {L"DetailHeader\\1", L"DetailHeader\\2", L"DetailHeader\\3"})
        EXPECT_TRUE(m_store.Has(L"Visible", name));

    CListHeaderColumnList loaded;
    ASSERT_EQ(m_store.Settings().LoadColumns(loaded), 1);
    ASSERT_EQ(loaded.size(), 3u);
    // Sub-keys come back in the store's order; each column keeps its values.
    for (const auto& column : loaded) {
        const int i = column->GetId() - 20;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, 3);
        EXPECT_EQ(column->GetOrder(), 2 - i);
        EXPECT_EQ(column->GetWidth(), 50 + i);
        EXPECT_EQ(column->GetVisible(), i % 2);
    }
}

TEST_F(ColumnsTest, AWidthStoredAsTextCountsAsMissing)
{
    StoreColumn(L"1", 1, 0, 70);
    StoreColumn(L"2", 2, 1, -1);
    ASSERT_TRUE(m_store.Root().SetText(L"DetailHeader\\2", L"Width", L"70px"));
    CListHeaderColumnList columns;
    ASSERT_EQ(m_store.Settings().LoadColumns(columns), 1);
    EXPECT_EQ(columns.size(), 1u);
}

} // namespace
