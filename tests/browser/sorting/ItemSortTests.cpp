#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/system/Random.h"
#include "base/text/Compare.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/sorting/ItemSort.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "support/FakeImageItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using test::MakeItem;
using test::SourceSpec;

namespace {

constexpr int kTagAttribute = 20;

// What the reference order is computed from: the generated facts, never the
// item or its accessors.
struct Facts
{
    std::wstring name;
    std::wstring decrypted;
    std::wstring extension;
    std::wstring uri;
    int flags = 0;
    int width = 0;
    int height = 0;
    int64_t size = -1;
    uint64_t modified = 0;
    uint64_t created = 0;
    bool timeless = false;
    bool hasTag = false;
    int tag = 0;

    bool IsFolder() const { return (flags & 4) != 0 && (flags & 8) == 0; }
    const wchar_t* DisplayName() const { return decrypted.empty() ? name.c_str() : decrypted.c_str(); }
};

std::vector<Facts> GenerateFacts(int count, int seed)
{
    CRandom random(seed);
    const wchar_t* stems[] = {L"IMG_", L"img_", L"Photo", L"photo", L"a", L"DSC", L"z"};
    const wchar_t* extensions[] = {L"jpg", L"JPG", L"png", L"gif", L""};
    std::vector<Facts> facts;
    for (int i = 0; i < count; ++i) {
        Facts f;
        f.name = stems[random.NextInt(6)];
        switch (random.NextInt(3)) {
        case 0:
            // A timestamp far beyond 32 bits.
            f.name += L"2023122415304" + std::to_wstring(random.NextInt(9)) + L"123456789";
            break;
        case 1:
            f.name += std::to_wstring(random.NextInt(12));
            break;
        case 2:
            f.name += L"0" + std::to_wstring(random.NextInt(3)) + L"b";
            break;
        default:
            break;
        }
        if (random.NextInt(9) == 0)
            f.decrypted = L"secret" + std::to_wstring(random.NextInt(5));
        f.extension = extensions[random.NextInt(4)];
        f.uri = L"C:\\p\\" + f.name + L"." + f.extension + std::to_wstring(random.NextInt(3));
        const int kind = random.NextInt(5);
        f.flags = kind == 0 ? 4 : kind == 1 ? 12 : 0;
        if (random.NextInt(4) != 0) {
            f.width = 1 + random.NextInt(60000);
            f.height = 1 + random.NextInt(60000);
        }
        f.size = random.NextInt(6) == 0 ? -1 : static_cast<int64_t>(random.NextInt(1000)) * 5000000;
        f.modified =
            random.NextInt(4) == 0 ? 0 : 130000000000000000ull + static_cast<uint64_t>(random.NextInt(20));
        f.created =
            random.NextInt(2) == 0 ? 0 : 130000000000000000ull + static_cast<uint64_t>(random.NextInt(20));
        f.timeless = random.NextInt(7) == 0;
        f.hasTag = random.NextInt(3) != 0;
        f.tag = random.NextInt(6) - 3;
        facts.push_back(f);
    }
    return facts;
}

CImageItem* MakeItemFrom(const Facts& f)
{
    SourceSpec spec;
    spec.uri = f.uri.c_str();
    spec.name = f.name.c_str();
    spec.decryptedName = f.decrypted.c_str();
    spec.extension = f.extension.c_str();
    spec.flags = f.flags;
    spec.width = f.width;
    spec.height = f.height;
    spec.fileSize = f.size;
    spec.modified = f.modified;
    spec.created = f.created;
    spec.timeless = f.timeless;
    CImageItem* item = MakeItem(spec);
    if (f.hasTag) {
        CImageAttributes* attributes = new CImageAttributes;
        attributes->Add(new CImageAttributeInteger(kTagAttribute, f.tag));
        item->SetSourceAttributes(attributes);
    }
    return item;
}

// -1 absent, else the time the kind sorts by.
bool TimeOf(const Facts& f, int kind, uint64_t& time)
{
    if (f.timeless)
        return false;
    time = kind == kSortCreationTime && f.created != 0 ? f.created : f.modified;
    return true;
}

int NameOrder(const Facts& a, const Facts& b)
{
    return CompareNaturalOrder(a.DisplayName(), b.DisplayName());
}

// The ascending key order, written from the rules, not from the code.
bool ReferenceKeyLess(const Facts& a, const Facts& b, int kind, int attribute)
{
    switch (kind) {
    case kSortName:
        return NameOrder(a, b) < 0;
    case kSortFileSize:
        return a.size < b.size;
    case kSortExtension:
        return ::lstrcmpW(a.extension.c_str(), b.extension.c_str()) < 0;
    case kSortUri:
        return ::lstrcmpW(a.uri.c_str(), b.uri.c_str()) < 0;
    case kSortPixelCount: {
        const uint64_t pa = a.width > 0 && a.height > 0 ? uint64_t(a.width) * uint64_t(a.height) : 0;
        const uint64_t pb = b.width > 0 && b.height > 0 ? uint64_t(b.width) * uint64_t(b.height) : 0;
        return pa < pb;
    }
    case kSortModifiedTime:
    case kSortCreationTime: {
        uint64_t ta = 0, tb = 0;
        const bool ha = TimeOf(a, kind, ta), hb = TimeOf(b, kind, tb);
        if (ha != hb)
            return !ha;
        return ha && ta < tb;
    }
    case kSortAttribute: {
        bool ha, hb;
        int va, vb;
        if (attribute == 0) {
            ha = a.width > 0, hb = b.width > 0, va = a.width, vb = b.width;
        } else {
            ha = a.hasTag, hb = b.hasTag, va = a.tag, vb = b.tag;
        }
        if (ha && hb)
            return va < vb;
        if (!ha && !hb)
            return NameOrder(a, b) < 0;
        return !ha;
    }
    default:
        return false;
    }
}

std::vector<std::wstring> ReferenceOrder(const std::vector<Facts>& facts, int kind, int attribute,
                                         bool ascending, bool folderFirst)
{
    std::vector<const Facts*> order;
    for (const Facts& f : facts)
        order.push_back(&f);
    std::stable_sort(order.begin(), order.end(), [&](const Facts* a, const Facts* b) {
        if (folderFirst && a->IsFolder() != b->IsFolder())
            return a->IsFolder();
        return ascending ? ReferenceKeyLess(*a, *b, kind, attribute)
                         : ReferenceKeyLess(*b, *a, kind, attribute);
    });
    std::vector<std::wstring> uris;
    for (const Facts* f : order)
        uris.push_back(f->uri);
    return uris;
}

std::vector<std::wstring> UrisOf(const CImageItemContainer& container)
{
    std::vector<std::wstring> uris;
    for (int i = 0; i < container.GetCount(); ++i)
        uris.push_back(container.GetItem(i)->GetSource()->GetUri());
    return uris;
}

void Fill(CImageItemContainer& container, const std::vector<Facts>& facts)
{
    for (const Facts& f : facts)
        container.Add(MakeItemFrom(f));
}

TEST(ItemSort, EveryKindInBothOrdersWithAndWithoutFoldersFirst)
{
    const std::vector<Facts> facts = GenerateFacts(160, 12345);
    struct Kind
    {
        int kind;
        int attribute;
    };
    const Kind kinds[] = {
        {kSortName, 0},        {kSortFileSize, 0}, {kSortExtension, 0}, {kSortModifiedTime, 0},
        {kSortPixelCount, 0},  {kSortUri, 0},      {kSortAttribute, 0}, {kSortAttribute, kTagAttribute},
        {kSortCreationTime, 0}};
    for (const Kind& k : kinds) {
        for (bool ascending : {true, false}) {
            for (bool folderFirst : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "kind " << k.kind << " attribute " << k.attribute << " ascending "
                             << ascending << " folders first " << folderFirst);
                CImageItemContainer container;
                Fill(container, facts);
                container.Sort(k.kind, k.attribute, ascending, folderFirst);
                EXPECT_EQ(UrisOf(container),
                          ReferenceOrder(facts, k.kind, k.attribute, ascending, folderFirst));
            }
        }
    }
}

TEST(ItemSort, TheFolderRuleComesFromTheSetting)
{
    const std::vector<Facts> facts = GenerateFacts(40, 777);
    CAppContext* context = GetAppContext();
    const int saved = context->GetFolderFirstSort();
    for (int setting : {0, 1}) {
        context->SetFolderFirstSort(setting);
        CImageItemContainer container;
        Fill(container, facts);
        container.Sort(kSortName, 0, false);
        EXPECT_EQ(UrisOf(container), ReferenceOrder(facts, kSortName, 0, false, setting != 0));
    }
    context->SetFolderFirstSort(saved);
}

TEST(ItemSort, NaturalNamesLongDigitRunsAndEqualKeysKeepTheirOrder)
{
    const wchar_t* names[] = {L"img10",
                              L"IMG9",
                              L"img9",
                              L"a01b",
                              L"a1b",
                              L"photo",
                              L"Photo",
                              L"x20231224153045999",
                              L"x20231224153046000",
                              L"x9999999999"};
    CImageItemContainer container;
    int i = 0;
    for (const wchar_t* name : names) {
        SourceSpec spec;
        spec.name = name;
        const std::wstring uri = std::to_wstring(i++);
        spec.uri = uri.c_str();
        container.Add(MakeItem(spec));
    }
    container.Sort(kSortName, 0, true, true);
    std::vector<std::wstring> sorted;
    for (int p = 0; p < container.GetCount(); ++p)
        sorted.push_back(container.GetItem(p)->GetSource()->GetName());
    const std::vector<std::wstring> expected = {L"a01b",
                                                L"a1b",
                                                L"IMG9",
                                                L"img9",
                                                L"img10",
                                                L"photo",
                                                L"Photo",
                                                L"x9999999999",
                                                L"x20231224153045999",
                                                L"x20231224153046000"};
    EXPECT_EQ(sorted, expected);
}

TEST(ItemSort, UnknownKindsAndTinyListsKeepTheOrder)
{
    const std::vector<Facts> facts = GenerateFacts(12, 5);
    for (int kind : {0, -1, 10, 1000}) {
        CImageItemContainer container;
        Fill(container, facts);
        const std::vector<std::wstring> before = UrisOf(container);
        container.Sort(kind, 0, true, true);
        EXPECT_EQ(UrisOf(container), before);
    }
    CImageItemContainer empty;
    empty.Sort(kSortName, 0, true, true);
    EXPECT_EQ(empty.GetCount(), 0);
}

// An attribute whose comparison answers at random: no order at all.
class CInconsistentAttribute : public CImageAttributeInteger
{
public:
    explicit CInconsistentAttribute(CRandom* random)
        : CImageAttributeInteger(kTagAttribute, 0), m_random(random)
    {}
    int Compare(IAttribute*) const override { return m_random->NextInt(2) - 1; }

private:
    CRandom* m_random;
};

TEST(ItemSort, AnInconsistentComparisonNeitherLosesNorDoublesItems)
{
    CRandom answers(99);
    for (int count : {2, 3, 17, 64, 1000}) {
        CImageItemContainer container;
        for (int i = 0; i < count; ++i) {
            SourceSpec spec;
            const std::wstring uri = std::to_wstring(i);
            spec.uri = uri.c_str();
            CImageItem* item = MakeItem(spec);
            CImageAttributes* attributes = new CImageAttributes;
            attributes->Add(new CInconsistentAttribute(&answers));
            item->SetSourceAttributes(attributes);
            container.Add(item);
        }
        std::set<CImageItem*> before;
        for (int i = 0; i < count; ++i)
            before.insert(container.GetItem(i));
        for (bool ascending : {true, false}) {
            container.Sort(kSortAttribute, kTagAttribute, ascending, true);
            std::set<CImageItem*> after;
            for (int i = 0; i < container.GetCount(); ++i)
                after.insert(container.GetItem(i));
            EXPECT_EQ(container.GetCount(), count);
            EXPECT_EQ(after, before);
        }
    }
}

TEST(ItemShuffle, EveryPositionTheLastIncludedCanMove)
{
    constexpr int kCount = 6;
    CImageItemContainer container;
    std::vector<CImageItem*> original;
    for (int i = 0; i < kCount; ++i) {
        original.push_back(new CImageItem);
        container.Add(original.back());
    }
    std::vector<bool> moved(kCount, false);
    CRandom random(2024);
    for (int round = 0; round < 200; ++round) {
        std::vector<CImageItem*> before = container.GetArray().GetItems();
        container.Shuffle(random);
        const std::vector<CImageItem*>& after = container.GetArray().GetItems();
        for (int p = 0; p < kCount; ++p) {
            if (after[static_cast<size_t>(p)] != before[static_cast<size_t>(p)])
                moved[static_cast<size_t>(p)] = true;
        }
        EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), original.begin()));
    }
    for (int p = 0; p < kCount; ++p)
        EXPECT_TRUE(moved[static_cast<size_t>(p)]) << "position " << p;
}

TEST(ItemShuffle, TwoItemsSwapSometimesAndOneOrNoneStay)
{
    CRandom random(7);
    CImageItemContainer pair;
    CImageItem* first = new CImageItem;
    pair.Add(first);
    pair.Add(new CImageItem);
    int swapped = 0;
    for (int round = 0; round < 100; ++round) {
        pair.Shuffle(random);
        if (pair.GetItem(0) != first)
            ++swapped;
        first = pair.GetItem(0);
    }
    EXPECT_GT(swapped, 10);

    CImageItemContainer one;
    CImageItem* only = new CImageItem;
    one.Add(only);
    one.Shuffle(random);
    one.Sort(kSortRandom, 0, true, true);
    EXPECT_EQ(one.GetItem(0), only);
    CImageItemContainer none;
    none.Shuffle(random);
    none.Shuffle();
    EXPECT_EQ(none.GetCount(), 0);
}

} // namespace
