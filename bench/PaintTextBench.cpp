// The text tool's work per keystroke: a placed 40-character line at 72
// points drawn again after its text changed by one character (the old
// block put back, the text and its mask rendered, blended in and the areas
// recomposed). Beside it, CBGRAImage::CreateFromText of the same line
// alone, the least a keystroke must do. Goal: a keystroke under 30 ms.
#include "base/core/Platform.h"

#include "image/raster/BGRAImage.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/text/TextAttributes.h"
#include "plugins/Paint/text/TextTool.h"
#include "support/PaintBenchFrame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kTextBenchWidth = 2400;
constexpr int kTextBenchHeight = 600;
constexpr int kTextBenchSize = 72;
// 40 characters; the keystroke adds a 41st and takes it away again.
constexpr const wchar_t* kTextBenchLine = L"The quick brown fox jumps over a lazy do";
constexpr const wchar_t* kTextBenchLonger = L"The quick brown fox jumps over a lazy dog";

// The tool without its input window: a benchmark has no view to own one.
class CBenchTextTool : public paint::CTextTool
{
public:
    bool OpenInputWindow(POINT) override { return true; }
};

void BM_PaintTextKeystroke(benchmark::State& state)
{
    test::CPaintBenchFrame frame;
    if (!frame.Make(kTextBenchWidth, kTextBenchHeight)) {
        state.SkipWithError("the document could not be made");
        return;
    }
    auto owned = std::make_unique<CBenchTextTool>();
    CBenchTextTool* tool = owned.get();
    if (!frame.toolMgr.Add(std::move(owned)) || !frame.editor.SetCurrentTool(tool)) {
        state.SkipWithError("the tool could not be made current");
        return;
    }
    paint::CTextAttributes attributes = tool->GetAttributes();
    attributes.SetSize(kTextBenchSize);
    tool->ApplyAttributes(attributes);
    if (!tool->PasteText(POINT{20, 20}, kTextBenchLine) || !tool->HasPendingEdit()) {
        state.SkipWithError("no text block was placed");
        return;
    }
    attributes = tool->GetAttributes();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        attributes.SetText(longer ? kTextBenchLonger : kTextBenchLine);
        tool->ApplyAttributes(attributes);
    }
    const RECT block = tool->GetTextRect();
    state.counters["width"] = static_cast<double>(block.right - block.left);
    state.counters["height"] = static_cast<double>(block.bottom - block.top);
    tool->CancelEdit();
}
BENCHMARK(BM_PaintTextKeystroke)->Unit(benchmark::kMillisecond);

void BM_PaintTextCreateFromTextAlone(benchmark::State& state)
{
    // The tool's own font (its settings pick the UI font's face), at the
    // same size.
    test::CPaintBenchFrame frame;
    auto owned = std::make_unique<CBenchTextTool>();
    CBenchTextTool* tool = owned.get();
    if (!frame.Make(16, 16) || !frame.toolMgr.Add(std::move(owned))) {
        state.SkipWithError("the tool could not be made");
        return;
    }
    paint::CTextAttributes attributes = tool->GetAttributes();
    attributes.SetSize(kTextBenchSize);
    HFONT font = attributes.GetFont();
    if (font == nullptr) {
        state.SkipWithError("no font");
        return;
    }
    CBGRAImage image;
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        benchmark::DoNotOptimize(image.CreateFromText(longer ? kTextBenchLonger : kTextBenchLine, DT_LEFT, 0,
                                                      0xFF000000u, font, 0));
    }
}
BENCHMARK(BM_PaintTextCreateFromTextAlone)->Unit(benchmark::kMillisecond);

} // namespace
