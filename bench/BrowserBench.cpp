#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "base/text/Compare.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/sorting/ItemSort.h"
#include "image/metadata/ImageAttribute.h"
#include "image/metadata/ImageAttributes.h"
#include "support/FakeImageItems.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

// The browsed item list at the size of a large photo folder: sorting by name,
// by time and by a metadata attribute beside std::stable_sort of the same keys
// in a plain array, and the two URI searches the monitor and the views use.

namespace {

constexpr int kItemCount = 100000;
constexpr int kTagAttribute = 20;

struct Corpus
{
    std::vector<std::wstring> names;
    std::vector<std::wstring> uris;
    std::vector<uint64_t> times;
    std::vector<int> tags;
};

const Corpus& GetCorpus()
{
    static const Corpus corpus = [] {
        Corpus c;
        CRandom random(4711);
        for (int i = 0; i < kItemCount; ++i) {
            // Camera names with long digit runs, in mixed case.
            const wchar_t* stem = random.NextBool() ? L"IMG_" : L"img_";
            c.names.push_back(stem + std::to_wstring(20230000 + random.NextInt(99999)) + L"_" +
                              std::to_wstring(random.NextInt(9999)));
            c.uris.push_back(L"C:\\Photos\\2023\\" + c.names.back() + L".jpg");
            c.times.push_back(133000000000000000ull + static_cast<uint64_t>(random.NextInt(2000000000)));
            c.tags.push_back(random.NextInt(5000));
        }
        return c;
    }();
    return corpus;
}

// The container is filled once; each iteration restores the original order
// outside the timing.
class CItemList
{
public:
    CItemList()
    {
        const Corpus& c = GetCorpus();
        for (int i = 0; i < kItemCount; ++i) {
            test::SourceSpec spec;
            spec.name = c.names[static_cast<size_t>(i)].c_str();
            spec.uri = c.uris[static_cast<size_t>(i)].c_str();
            spec.extension = L"jpg";
            spec.modified = c.times[static_cast<size_t>(i)];
            CImageItem* item = test::MakeItem(spec);
            CImageAttributes* attributes = new CImageAttributes;
            attributes->Add(new CImageAttributeInteger(kTagAttribute, c.tags[static_cast<size_t>(i)]));
            item->SetSourceAttributes(attributes);
            m_container.Add(item);
        }
        m_original = m_container.GetArray().GetItems();
    }

    CImageItemContainer& Container() { return m_container; }
    void Restore() { m_container.GetArray().GetItems() = m_original; }

private:
    CImageItemContainer m_container;
    std::vector<CImageItem*> m_original;
};

CItemList& GetList()
{
    static CItemList list;
    return list;
}

void SortItems(benchmark::State& state, int kind, int attribute)
{
    CItemList& list = GetList();
    for (auto _ : state) {
        state.PauseTiming();
        list.Restore();
        state.ResumeTiming();
        list.Container().Sort(kind, attribute, true, true);
        benchmark::DoNotOptimize(list.Container().GetItem(0));
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}

void BM_SortByName(benchmark::State& state)
{
    SortItems(state, kSortName, 0);
}

void BM_SortByModifiedTime(benchmark::State& state)
{
    SortItems(state, kSortModifiedTime, 0);
}

void BM_SortByAttribute(benchmark::State& state)
{
    SortItems(state, kSortAttribute, kTagAttribute);
}

template <typename Key, typename Less>
void StableSortKeys(benchmark::State& state, const std::vector<Key>& keys, Less less)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Key> copy = keys;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), less);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}

void BM_StableSortNames(benchmark::State& state)
{
    std::vector<const wchar_t*> keys;
    for (const std::wstring& name : GetCorpus().names)
        keys.push_back(name.c_str());
    StableSortKeys(state, keys,
                   [](const wchar_t* a, const wchar_t* b) { return CompareNaturalOrder(a, b) < 0; });
}

void BM_StableSortTimes(benchmark::State& state)
{
    StableSortKeys(state, GetCorpus().times, [](uint64_t a, uint64_t b) { return a < b; });
}

void BM_StableSortTags(benchmark::State& state)
{
    StableSortKeys(state, GetCorpus().tags, [](int a, int b) { return a < b; });
}

void BM_FindByUri(benchmark::State& state)
{
    CItemList& list = GetList();
    list.Restore();
    // The last item: the whole list is walked.
    const std::wstring& uri = GetCorpus().uris.back();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Container().FindByUri(uri.c_str()));
    state.SetItemsProcessed(state.iterations() * kItemCount);
}

void BM_FindByUriInLast(benchmark::State& state)
{
    CItemList& list = GetList();
    list.Restore();
    // Absent, as for a newly created file: the whole window is walked.
    const int window = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Container().FindByUriInLast(L"C:\\Photos\\new.jpg", window));
    state.SetItemsProcessed(state.iterations() * window);
}

} // namespace

BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByModifiedTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByAttribute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByUri)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindByUriInLast)->Arg(500)->Arg(kItemCount)->Unit(benchmark::kMicrosecond);
