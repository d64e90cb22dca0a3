#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ImageSourceArray.h"
#include "services/model/ImageSourceBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int g_live = 0;

class CLive final : public CImageSourceBase
{
public:
    explicit CLive(const wchar_t* uri) : CImageSourceBase(nullptr)
    {
        SetUri(uri);
        ++g_live;
    }
    ~CLive() override { --g_live; }
};

std::vector<std::wstring> UrisOf(const CImageSourceArray& array)
{
    std::vector<std::wstring> uris;
    for (int i = 0; i < array.GetCount(); ++i)
        uris.push_back(array.GetAt(i)->GetUri());
    return uris;
}

TEST(ImageSourceArray, OwnsItsSourcesAndMovesThemOnTakeAll)
{
    g_live = 0;
    {
        CImageSourceArray array;
        EXPECT_FALSE(array.Add(nullptr));
        EXPECT_TRUE(array.Add(new CLive(L"b")));
        EXPECT_TRUE(array.InsertAt(0, new CLive(L"a")));
        EXPECT_TRUE(array.InsertAt(2, new CLive(L"c")));
        CLive outside(L"x");
        EXPECT_FALSE(array.InsertAt(4, &outside)) << "past the end";
        EXPECT_FALSE(array.InsertAt(-1, &outside));
        EXPECT_FALSE(array.InsertAt(0, nullptr));
        EXPECT_EQ(nullptr, array.GetAt(3));
        EXPECT_EQ(nullptr, array.GetAt(-1));
        EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"c"}), UrisOf(array));

        CKnownPtr<IImageSource> kept(array.GetAt(1));
        EXPECT_TRUE(array.RemoveAt(1)) << "forgets without releasing";
        EXPECT_EQ(4, g_live);
        kept.Reset();
        EXPECT_TRUE(array.ReleaseAt(0));
        EXPECT_FALSE(array.ReleaseAt(5));
        EXPECT_EQ(2, g_live);

        CImageSourceArray other;
        other.Add(new CLive(L"e"));
        other.Add(new CLive(L"d"));
        array.TakeAll(other);
        EXPECT_EQ(0, other.GetCount());
        EXPECT_EQ(4, g_live);
        array.Sort([](IImageSource* a, IImageSource* b) { return wcscmp(a->GetUri(), b->GetUri()) < 0; });
        EXPECT_EQ((std::vector<std::wstring>{L"c", L"d", L"e"}), UrisOf(array));

        other.Add(new CLive(L"f"));
        array.Assign(other);
        EXPECT_EQ((std::vector<std::wstring>{L"f"}), UrisOf(array));
        EXPECT_EQ(2, g_live) << "Assign released the old sources";
    }
    EXPECT_EQ(0, g_live) << "the destructor releases what is left";
}

TEST(ImageSourceSelection, BorrowsItsSources)
{
    g_live = 0;
    CImageSourceArray owned;
    owned.Add(new CLive(L"a"));
    owned.Add(new CLive(L"b"));
    auto* selection = new CImageSourceSelection();
    EXPECT_FALSE(selection->Add(nullptr));
    EXPECT_TRUE(selection->Add(owned.GetAt(0)));
    EXPECT_TRUE(selection->Add(owned.GetAt(1)));
    CKnownPtr<ISelection> asSelection;
    EXPECT_EQ(1, selection->QueryInterface(IID_ISelection, reinterpret_cast<void**>(asSelection.Out())));
    ASSERT_EQ(selection, asSelection.Get());
    EXPECT_EQ(2, asSelection->GetCount());
    EXPECT_STREQ(L"b", asSelection->GetAt(1)->GetUri());
    EXPECT_EQ(nullptr, asSelection->GetAt(2));
    EXPECT_EQ(0, selection->QueryInterface(IID_IImageSource, nullptr));
    asSelection.Reset();
    EXPECT_EQ(2, g_live) << "the selection leaves its sources alive";
    owned.ReleaseAll();
    EXPECT_EQ(0, g_live);
}

} // namespace
