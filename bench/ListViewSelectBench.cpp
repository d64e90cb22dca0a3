// A rubber band across 10,000 items: the list view applying a band that
// covers every item of a small-icons view (100 columns of 100 rows, all in
// view) without keys, with Shift and with Ctrl, beside the band's cell
// arithmetic alone and beside a bare loop that puts 10,000 positions into a
// position set (the least any selection of them costs).
#include "base/core/Platform.h"

#include "base/collections/PositionSet.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListBand.h"
#include "browser/listview/ImageListLoading.h"
#include "browser/listview/ImageListView.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "support/FakeImageItems.h"
#include "support/TestWindows.h"
#include "support/QuietController.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using test::CNoLoading;
using test::CQuietController;

constexpr int kItems = 10000;
constexpr int kColumns = 100;

class CBandView final : public CImageListView
{
public:
    using CImageListView::CImageListView;
    void SetLineHeight(int height) { m_lineHeight = height; }
};

// 10,000 items in a hidden small-icons view large enough to show them all.
class CBandScene
{
public:
    CBandScene()
    {
        m_manager.provider.resolvedText = L"C:\\Resolved";
        m_controller.SetServiceManager(&m_manager);
        m_controller.Open(COpenRequest(L"fake:bench"), nullptr);
        test::SourceSpec spec;
        spec.flags = CImageItem::kFlagImage;
        for (int i = 0; i < kItems; ++i)
            m_controller.AddItem(test::MakeItem(spec));
        m_parent.Create(L"band bench", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr);
        m_view = std::make_unique<CBandView>(&m_controller);
        m_view->SetLoading(&m_loading);
        m_view->GetContext().SetThumbnailStyle(kListStyleSmallIcons);
        m_view->GetContext().SetCaptionSize(64);
        m_view->Create(m_parent);
        m_view->SetIconSizes(SIZE{32, 32}, SIZE{16, 16}, SIZE{48, 48});
        m_view->SetLineHeight(20);
        const CSize cell = m_view->GetCellSize();
        // The client edge and a margin on top of the cells.
        ::MoveWindow(*m_view, 0, 0, cell.cx * kColumns + 8, cell.cy * (kItems / kColumns) + 8, FALSE);
        m_view->ResetFromController();
        m_view->Relayout();
        m_band = RECT{1, 1, cell.cx * kColumns - 1, cell.cy * (kItems / kColumns) - 1};
    }
    ~CBandScene()
    {
        m_view.reset();
        m_controller.Close();
    }
    bool ShowsAll() const
    {
        int first = 0;
        int last = 0;
        return m_view->GetVisibleRange(first, last) && first == 0 && last >= kItems;
    }
    CBandView& View() { return *m_view; }
    const RECT& Band() const { return m_band; }

private:
    test::CFakeSourceManager m_manager;
    CQuietController m_controller;
    CTestWindow m_parent;
    CNoLoading m_loading;
    std::unique_ptr<CBandView> m_view;
    RECT m_band{};
};

void ApplyBand(benchmark::State& state, UINT keys)
{
    CBandScene scene;
    if (!scene.ShowsAll()) {
        state.SkipWithError("the view does not show every item");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        scene.View().SelectSingle(0, true);
        state.ResumeTiming();
        scene.View().ApplyRubberBand(scene.Band(), keys);
        benchmark::DoNotOptimize(scene.View().GetSelection().GetSize());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.counters["selected"] = static_cast<double>(scene.View().GetSelection().GetSize());
}

void BM_BandNoKeys(benchmark::State& state)
{
    ApplyBand(state, 0);
}
BENCHMARK(BM_BandNoKeys)->Unit(benchmark::kMillisecond);

void BM_BandShift(benchmark::State& state)
{
    ApplyBand(state, MK_SHIFT);
}
BENCHMARK(BM_BandShift)->Unit(benchmark::kMillisecond);

void BM_BandCtrl(benchmark::State& state)
{
    ApplyBand(state, MK_CONTROL);
}
BENCHMARK(BM_BandCtrl)->Unit(benchmark::kMillisecond);

void BM_BandCellsOnly(benchmark::State& state)
{
    CBandScene scene;
    if (!scene.ShowsAll()) {
        state.SkipWithError("the view does not show every item");
        return;
    }
    for (auto _ : state) {
        CImageListBand band;
        band.Collect(scene.View().GetLayout(), 0, kItems, scene.Band());
        benchmark::DoNotOptimize(band.GetEndItem());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_BandCellsOnly)->Unit(benchmark::kMillisecond);

void BM_PositionSetFill(benchmark::State& state)
{
    for (auto _ : state) {
        CPositionSet set;
        for (int i = 0; i < kItems; ++i)
            set.Add(i);
        benchmark::DoNotOptimize(set.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_PositionSetFill)->Unit(benchmark::kMillisecond);

} // namespace
