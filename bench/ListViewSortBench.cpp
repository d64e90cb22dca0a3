// A header click on the name column of a 50,000-item details view (the view
// remembers the current item, the controller sorts, the view lays out again
// and finds the item) beside the controller's Sort of the same items alone,
// with no view subscribed. Each click turns the order round, so both sides
// alternate between ascending and descending.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/listview/ImageListLoading.h"
#include "browser/listview/ImageListView.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "support/FakeImageItems.h"
#include "support/TestWindows.h"
#include "support/QuietController.h"

#include <benchmark/benchmark.h>

#include <commctrl.h>

#include <memory>
#include <string>

namespace {

using test::CNoLoading;
using test::CQuietController;

constexpr int kItemCount = 50000;
constexpr int kNameKind = 2;

// Names in a scrambled order with shared prefixes, as camera files have.
void FillController(CImageController& controller, test::CFakeSourceManager& manager)
{
    manager.provider.resolvedText = L"C:\\Bench";
    controller.SetServiceManager(&manager);
    controller.Open(COpenRequest(L"fake:bench"), nullptr);
    unsigned state = 12345;
    for (int i = 0; i < kItemCount; ++i) {
        state = state * 1103515245u + 12345u;
        const std::wstring name = L"IMG_" + std::to_wstring((state >> 8) % 1000000) + L".jpg";
        const std::wstring uri = L"C:\\Bench\\" + name;
        test::SourceSpec spec;
        spec.uri = uri.c_str();
        spec.name = name.c_str();
        spec.extension = L"jpg";
        spec.flags = CImageItem::kFlagImage;
        controller.AddItem(test::MakeItem(spec));
    }
}

void BM_HeaderClickSort(benchmark::State& state)
{
    test::CFakeSourceManager manager;
    CQuietController controller;
    FillController(controller, manager);
    CTestWindow parent;
    parent.Create(L"bench", WS_POPUP, 0, 0, 1280, 960, nullptr, nullptr, nullptr);
    CNoLoading loading;
    CImageListView view(&controller);
    view.SetLoading(&loading);
    view.Create(parent);
    ::MoveWindow(view, 0, 0, 1280, 960, FALSE);
    view.ApplyStyle(kListStyleDetails, 240);
    view.MakeCurrentAndShow(kItemCount / 2, false);

    NMHEADERW click{};
    click.hdr.hwndFrom = view.GetHeader().GetHandle();
    click.hdr.idFrom = CImageListView::kHeaderId;
    click.hdr.code = HDN_ITEMCLICKW;
    click.iItem = view.GetHeader().FindHeaderItem(0);
    if (click.hdr.hwndFrom == nullptr || click.iItem < 0) {
        state.SkipWithError("no details header");
        return;
    }
    for (auto _ : state)
        ::SendMessageW(view, WM_NOTIFY, CImageListView::kHeaderId, reinterpret_cast<LPARAM>(&click));
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_HeaderClickSort)->Unit(benchmark::kMillisecond);

void BM_ControllerSortAlone(benchmark::State& state)
{
    test::CFakeSourceManager manager;
    CQuietController controller;
    FillController(controller, manager);
    bool ascending = true;
    for (auto _ : state) {
        controller.Sort(kNameKind, 0, ascending);
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_ControllerSortAlone)->Unit(benchmark::kMillisecond);

} // namespace
