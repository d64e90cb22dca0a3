// The file properties sheet's summary of 10,000 selected items (the folders
// and files among the distinct positions, their total size, and whether their
// types, image sizes and times agree, read as the sheet is given the
// positions) beside a bare loop that adds up the same items' sizes.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "dialogs/properties/DialogFileProperties.h"
#include "services/model/ImageSourceLocalFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cwchar>

namespace file_properties_bench {

constexpr int kSelectedItems = 10000;

// 10,000 items of made-up files with sizes, every one selected.
class CPropertiesBenchItems
{
public:
    CPropertiesBenchItems()
    {
        for (int i = 0; i < kSelectedItems; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"picture%05d.jpg", i);
            wchar_t uri[64];
            swprintf(uri, 64, L"C:\\pictures\\%ls", name);
            auto* source = new CImageSourceLocalFile(nullptr);
            source->SetUri(uri);
            source->SetName(name);
            source->SetExtension(L"jpg");
            source->SetFileSize(1000 + i);
            controller.AddItem(new CImageItem(source));
            positions.Add(i);
        }
    }

    CImageController controller;
    CPositionSet positions;
};

CPropertiesBenchItems& BenchItems()
{
    static CPropertiesBenchItems items;
    return items;
}

void BM_FilePropertiesSummaryOf10000(benchmark::State& state)
{
    CPropertiesBenchItems& items = BenchItems();
    for (auto _ : state) {
        CDialogFileProperties sheet(&items.controller, false, nullptr);
        benchmark::DoNotOptimize(sheet.SetPositions(items.positions));
        benchmark::DoNotOptimize(sheet.GetGeneralPage().GetFacts().totalSize.GetText());
    }
    state.SetItemsProcessed(state.iterations() * kSelectedItems);
}
BENCHMARK(BM_FilePropertiesSummaryOf10000)->Unit(benchmark::kMillisecond);

// The floor: each item looked up once and its size added.
void BM_SumOfSizesOf10000(benchmark::State& state)
{
    CPropertiesBenchItems& items = BenchItems();
    for (auto _ : state) {
        uint64_t total = 0;
        for (int i = 0; i < items.positions.GetSize(); ++i) {
            CImageItem* item = items.controller.GetItem(items.positions.GetAt(i));
            const int64_t size = item != nullptr ? item->GetSource()->GetFileSize() : 0;
            if (size > 0)
                total += static_cast<uint64_t>(size);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kSelectedItems);
}
BENCHMARK(BM_SumOfSizesOf10000)->Unit(benchmark::kMillisecond);

} // namespace file_properties_bench
