#include "base/core/Platform.h"

#include "plugins/Paint/commands/FlipCommand.h"
#include "plugins/Paint/commands/ReplaceCommand.h"
#include "plugins/Paint/commands/ResizeCommand.h"
#include "plugins/Paint/commands/RotateCommand.h"
#include "plugins/Paint/commands/StretchCommand.h"

#include "base/streams/MemoryStream.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "support/PaintFixtures.h"
#include "support/PaintRecorders.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CCommand;
using paint::CFlipCommand;
using paint::CImageSurface;
using paint::CMultiLayerImage;
using paint::CReplaceCommand;
using paint::CResizeCommand;
using paint::CRotateCommand;
using paint::CStretchCommand;
using test::CPaintFixture;
using test::PaintLayerState;

// Not square, so that a quarter turn shows.
constexpr SIZE kReplaceSize{7, 5};

// Three layers, each with its own name, visibility and opacity; the bottom
// one not opaque either, which a stack read back must keep.
bool MakeReplaceDocument(CPaintFixture& fixture)
{
    if (!fixture.Make(kReplaceSize, 3))
        return false;
    return fixture.document.SetLayerOpacity(0, 200) && fixture.document.SetLayerName(1, L"Clouds") &&
           fixture.document.SetLayerOpacity(1, 40) && fixture.document.SetLayerVisible(2, false) &&
           fixture.document.SetLayerOpacity(2, 77);
}

// The same layers with the pixels moved: new pixel (x, y) is old pixel
// source(x, y), on a picture of the new size.
std::vector<PaintLayerState> MoveReplacePixels(const std::vector<PaintLayerState>& layers, SIZE size,
                                               const std::function<POINT(int, int, SIZE)>& source)
{
    std::vector<PaintLayerState> moved = layers;
    for (PaintLayerState& layer : moved) {
        const SIZE old{layer.width, layer.height};
        std::vector<uint32_t> pixels;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                const POINT from = source(x, y, old);
                pixels.push_back(layer.pixels[size_t(from.y) * size_t(old.cx) + size_t(from.x)]);
            }
        }
        layer.pixels = pixels;
        layer.width = size.cx;
        layer.height = size.cy;
    }
    return moved;
}

// The first Execute has run; each further run goes through a stream first.
void ExpectReplaceToggles(CCommand& command, CPaintFixture& fixture,
                          const std::vector<PaintLayerState>& before,
                          const std::vector<PaintLayerState>& after)
{
    ASSERT_TRUE(fixture.State() == after);
    for (int run = 1; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(test::PassCommandThroughStream(command));
        ASSERT_TRUE(command.Execute());
        EXPECT_TRUE(fixture.State() == (run % 2 == 1 ? before : after));
        const SIZE size = fixture.document.GetImageSize();
        const PaintLayerState& expected = (run % 2 == 1 ? before : after).front();
        EXPECT_EQ(size.cx, expected.width);
        EXPECT_EQ(size.cy, expected.height);
    }
}

struct ReplaceCase
{
    const char* what;
    std::function<bool(CPaintFixture&, std::unique_ptr<CCommand>&)> make;
    std::function<std::vector<PaintLayerState>(const std::vector<PaintLayerState>&)> expected;
};

template <typename Command> std::unique_ptr<CCommand> Own(std::unique_ptr<Command> command)
{
    return std::unique_ptr<CCommand>(command.release());
}

std::vector<ReplaceCase> ReplaceCases()
{
    const int w = kReplaceSize.cx;
    const int h = kReplaceSize.cy;
    return {
        {"flip left to right",
         [](CPaintFixture& f, std::unique_ptr<CCommand>& out) {
             auto c = std::make_unique<CFlipCommand>();
             const bool ok = c->InitOperation(&f.paper, false);
             out = Own(std::move(c));
             return ok;
         },
         [=](const std::vector<PaintLayerState>& l) {
             return MoveReplacePixels(l, SIZE{w, h}, [](int x, int y, SIZE s) {
                 return POINT{s.cx - 1 - x, y};
             });
         }},
        {"flip upside down",
         [](CPaintFixture& f, std::unique_ptr<CCommand>& out) {
             auto c = std::make_unique<CFlipCommand>();
             const bool ok = c->InitOperation(&f.paper, true);
             out = Own(std::move(c));
             return ok;
         },
         [=](const std::vector<PaintLayerState>& l) {
             return MoveReplacePixels(l, SIZE{w, h}, [](int x, int y, SIZE s) {
                 return POINT{x, s.cy - 1 - y};
             });
         }},
        {"rotate 90 clockwise",
         [](CPaintFixture& f, std::unique_ptr<CCommand>& out) {
             auto c = std::make_unique<CRotateCommand>();
             const bool ok = c->InitOperation(&f.paper, 90);
             out = Own(std::move(c));
             return ok;
         },
         [=](const std::vector<PaintLayerState>& l) {
             return MoveReplacePixels(l, SIZE{h, w}, [](int x, int y, SIZE s) {
                 return POINT{y, s.cy - 1 - x};
             });
         }},
        {"rotate 180",
         [](CPaintFixture& f, std::unique_ptr<CCommand>& out) {
             auto c = std::make_unique<CRotateCommand>();
             const bool ok = c->InitOperation(&f.paper, 180);
             out = Own(std::move(c));
             return ok;
         },
         [=](const std::vector<PaintLayerState>& l) {
             return MoveReplacePixels(l, SIZE{w, h}, [](int x, int y, SIZE s) {
                 return POINT{s.cx - 1 - x, s.cy - 1 - y};
             });
         }},
        {"rotate 270",
         [](CPaintFixture& f, std::unique_ptr<CCommand>& out) {
             auto c = std::make_unique<CRotateCommand>();
             const bool ok = c->InitOperation(&f.paper, 270);
             out = Own(std::move(c));
             return ok;
         },
         [=](const std::vector<PaintLayerState>& l) {
             return MoveReplacePixels(l, SIZE{h, w}, [](int x, int y, SIZE s) {
                 return POINT{s.cx - 1 - y, x};
             });
         }},
        {"canvas grown from the centre",
         [](CPaintFixture& f, std::unique_ptr<CCommand>& out) {
             auto c = std::make_unique<CResizeCommand>();
             const bool ok =
                 c->Init(&f.paper, SIZE{11, 8},
                         CMultiLayerImage::kAnchorCenterX | CMultiLayerImage::kAnchorCenterY, 0xFF102030);
             out = Own(std::move(c));
             return ok;
         },
         [](const std::vector<PaintLayerState>& l) {
             // The old pictures at (2, 1); around them the fill colour on
             // the bottom layer, transparency on the others.
             std::vector<PaintLayerState> grown = l;
             for (size_t i = 0; i < grown.size(); ++i) {
                 std::vector<uint32_t> pixels;
                 for (int y = 0; y < 8; ++y) {
                     for (int x = 0; x < 11; ++x) {
                         const int ox = x - 2;
                         const int oy = y - 1;
                         if (ox >= 0 && ox < l[i].width && oy >= 0 && oy < l[i].height)
                             pixels.push_back(l[i].pixels[size_t(oy) * size_t(l[i].width) + size_t(ox)]);
                         else
                             pixels.push_back(i == 0 ? 0xFF102030u : 0u);
                     }
                 }
                 grown[i].pixels = pixels;
                 grown[i].width = 11;
                 grown[i].height = 8;
             }
             return grown;
         }},
        {"canvas cut to the bottom right",
         [](CPaintFixture& f, std::unique_ptr<CCommand>& out) {
             auto c = std::make_unique<CResizeCommand>();
             const bool ok =
                 c->Init(&f.paper, SIZE{4, 3},
                         CMultiLayerImage::kAnchorRight | CMultiLayerImage::kAnchorBottom, 0xFF102030);
             out = Own(std::move(c));
             return ok;
         },
         [=](const std::vector<PaintLayerState>& l) {
             return MoveReplacePixels(l, SIZE{4, 3}, [=](int x, int y, SIZE) {
                 return POINT{x + w - 4, y + h - 3};
             });
         }},
    };
}

TEST(ReplaceCommands, EachWholeImageCommandTogglesThroughTheStreamPixelForPixel)
{
    for (const ReplaceCase& c : ReplaceCases()) {
        SCOPED_TRACE(c.what);
        CPaintFixture fixture;
        ASSERT_TRUE(MakeReplaceDocument(fixture));
        const std::vector<PaintLayerState> before = fixture.State();
        std::unique_ptr<CCommand> command;
        ASSERT_TRUE(c.make(fixture, command));
        EXPECT_TRUE(fixture.State() == before) << "initialisation changed the document";
        ASSERT_TRUE(command->Execute());
        ExpectReplaceToggles(*command, fixture, before, c.expected(before));
    }
}

TEST(ReplaceCommands, StretchResamplesEveryLayerAndKeepsItsProperties)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeReplaceDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    // What the stack's own stretch makes of the same layers.
    CMultiLayerImage expectedStack;
    ASSERT_TRUE(expectedStack.CopyFrom(fixture.document.GetLayers()));
    ASSERT_TRUE(expectedStack.Stretch(14, 3));
    std::vector<PaintLayerState> after;
    for (int i = 0; i < expectedStack.GetLayerCount(); ++i)
        after.push_back(test::ReadPaintLayerState(*expectedStack.GetLayer(i)));
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].visible, before[i].visible);
        EXPECT_EQ(after[i].opacity, before[i].opacity);
    }

    CStretchCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, SIZE{14, 3}));
    ASSERT_TRUE(command.Execute());
    ExpectReplaceToggles(command, fixture, before, after);
}

TEST(ReplaceCommands, RotatingAQuarterTurnSwapsWidthAndHeightAndBack)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeReplaceDocument(fixture));
    CRotateCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 90));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(fixture.document.GetImageSize().cx, kReplaceSize.cy);
    EXPECT_EQ(fixture.document.GetImageSize().cy, kReplaceSize.cx);
    for (int i = 0; i < fixture.document.GetLayerCount(); ++i) {
        EXPECT_EQ(fixture.Layer(i)->GetWidth(), kReplaceSize.cy);
        EXPECT_EQ(fixture.Layer(i)->GetHeight(), kReplaceSize.cx);
    }
    ASSERT_TRUE(test::PassCommandThroughStream(command));
    ASSERT_TRUE(command.Execute());
    EXPECT_EQ(fixture.document.GetImageSize().cx, kReplaceSize.cx);
    EXPECT_EQ(fixture.document.GetImageSize().cy, kReplaceSize.cy);
}

TEST(ReplaceCommands, ObserversHearOfTheSizeOnlyWhenItChangesThenOfTheReplacedLayers)
{
    struct Case
    {
        const char* what;
        std::function<bool(CPaintFixture&, std::unique_ptr<CCommand>&)> make;
        std::vector<std::wstring> first;
        std::vector<std::wstring> second;
    };
    const std::vector<ReplaceCase> all = ReplaceCases();
    const Case cases[] = {
        {"flip", all[0].make, {L"LayersReplaced"}, {L"LayersReplaced"}},
        {"rotate 90",
         all[2].make,
         {L"ImageSizeChanged 5x7", L"LayersReplaced"},
         {L"ImageSizeChanged 7x5", L"LayersReplaced"}},
        {"rotate 180", all[3].make, {L"LayersReplaced"}, {L"LayersReplaced"}},
        {"canvas",
         all[5].make,
         {L"ImageSizeChanged 11x8", L"LayersReplaced"},
         {L"ImageSizeChanged 7x5", L"LayersReplaced"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CRecordingPaintDocumentObserver observer;
        CPaintFixture fixture;
        ASSERT_TRUE(MakeReplaceDocument(fixture));
        ASSERT_TRUE(fixture.document.AddObserver(&observer));
        std::unique_ptr<CCommand> command;
        ASSERT_TRUE(c.make(fixture, command));
        EXPECT_TRUE(observer.calls.empty());
        ASSERT_TRUE(command->Execute());
        EXPECT_EQ(observer.calls, c.first);
        observer.Clear();
        ASSERT_TRUE(test::PassCommandThroughStream(*command));
        ASSERT_TRUE(command->Execute());
        EXPECT_EQ(observer.calls, c.second);
        fixture.document.RemoveObserver(&observer);
    }
}

TEST(ReplaceCommands, ReplacingTheLayersClearsTheSelection)
{
    for (bool sizeChanges : {false, true}) {
        SCOPED_TRACE(sizeChanges ? "new size" : "same size");
        CPaintFixture fixture;
        ASSERT_TRUE(MakeReplaceDocument(fixture));
        ASSERT_TRUE(fixture.paper.GetSelection().SelectRect(RECT{1, 1, 4, 3}));
        ASSERT_FALSE(fixture.paper.GetSelection().IsEmpty());
        std::unique_ptr<CCommand> command;
        ASSERT_TRUE(ReplaceCases()[sizeChanges ? 2 : 0].make(fixture, command));
        ASSERT_TRUE(command->Execute());
        EXPECT_TRUE(fixture.paper.GetSelection().IsEmpty());

        ASSERT_TRUE(fixture.paper.GetSelection().SelectRect(RECT{0, 0, 2, 2}));
        ASSERT_TRUE(test::PassCommandThroughStream(*command));
        ASSERT_TRUE(command->Execute());
        EXPECT_TRUE(fixture.paper.GetSelection().IsEmpty());
    }
}

TEST(ReplaceCommands, ResizingTheCanvasKeepsEachLayersOpacityNameAndVisibility)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeReplaceDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    CResizeCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, SIZE{9, 9}, 0, 0xFFFFFFFF));
    ASSERT_TRUE(command.Execute());
    ASSERT_EQ(fixture.document.GetLayerCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fixture.Layer(i)->GetOpacity(), before[size_t(i)].opacity) << i;
        EXPECT_EQ(fixture.Layer(i)->GetName(), before[size_t(i)].name) << i;
        EXPECT_EQ(fixture.Layer(i)->IsVisible(), before[size_t(i)].visible) << i;
    }
    // Top-left anchored: the old pixels stay at the origin.
    EXPECT_EQ(fixture.Layer(1)->GetPixelAt(6, 4), test::PaintPatternPixel(1, 6, 4));
    EXPECT_EQ(fixture.Layer(0)->GetPixelAt(8, 8), 0xFFFFFFFFu);
    EXPECT_EQ(fixture.Layer(2)->GetPixelAt(8, 8), 0u);
}

TEST(ReplaceCommands, RefusedInitialisationsLeaveTheDocumentAlone)
{
    struct Case
    {
        const char* what;
        std::function<bool(CPaintFixture&)> init;
    };
    const Case cases[] = {
        {"canvas of the current size",
         [](CPaintFixture& f) { return CResizeCommand().Init(&f.paper, kReplaceSize, 0, 0); }},
        {"canvas without width",
         [](CPaintFixture& f) {
             return CResizeCommand().Init(&f.paper, SIZE{0, 5}, 0, 0);
         }},
        {"canvas of negative height",
         [](CPaintFixture& f) {
             return CResizeCommand().Init(&f.paper, SIZE{7, -5}, 0, 0);
         }},
        {"canvas without a paper",
         [](CPaintFixture&) {
             return CResizeCommand().Init(nullptr, SIZE{9, 9}, 0, 0);
         }},
        {"stretch to the current size",
         [](CPaintFixture& f) { return CStretchCommand().InitOperation(&f.paper, kReplaceSize); }},
        {"stretch to no size",
         [](CPaintFixture& f) {
             return CStretchCommand().InitOperation(&f.paper, SIZE{0, 0});
         }},
        {"rotate by 45", [](CPaintFixture& f) { return CRotateCommand().InitOperation(&f.paper, 45); }},
        {"rotate by -90", [](CPaintFixture& f) { return CRotateCommand().InitOperation(&f.paper, -90); }},
        {"flip without a paper", [](CPaintFixture&) { return CFlipCommand().InitOperation(nullptr, true); }},
        {"replace by no layers",
         [](CPaintFixture& f) {
             CMultiLayerImage none;
             return CReplaceCommand().Init(&f.paper, none);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::CRecordingPaintDocumentObserver observer;
        CPaintFixture fixture;
        ASSERT_TRUE(MakeReplaceDocument(fixture));
        ASSERT_TRUE(fixture.document.AddObserver(&observer));
        const std::vector<PaintLayerState> before = fixture.State();
        EXPECT_FALSE(c.init(fixture));
        EXPECT_TRUE(fixture.State() == before);
        EXPECT_TRUE(observer.calls.empty());
        fixture.document.RemoveObserver(&observer);
    }
}

TEST(ReplaceCommands, AReplaceCommandPutsInAStackOfAnyShapeAndTakesTheOldOneBack)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeReplaceDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    CMultiLayerImage replacement;
    auto layer = std::make_unique<CImageSurface>();
    ASSERT_TRUE(layer->CreateLayer(4, 6));
    test::FillPaintPattern(*layer, 5);
    layer->SetName(L"Only");
    layer->SetOpacity(9);
    ASSERT_TRUE(replacement.AppendLayer(layer));
    const std::vector<PaintLayerState> after{test::ReadPaintLayerState(*replacement.GetLayer(0))};

    CReplaceCommand command;
    ASSERT_TRUE(command.Init(&fixture.paper, replacement));
    EXPECT_EQ(replacement.GetLayerCount(), 0) << "the command takes the layers";
    EXPECT_TRUE(fixture.State() == before);
    ASSERT_TRUE(command.Execute());
    // One layer whose opacity is not 255: it comes back from the stream as
    // it went in.
    ExpectReplaceToggles(command, fixture, before, after);
}

TEST(ReplaceCommands, TheHeldLayersAreWrittenAndFreedAndNotPutInUntilReadBack)
{
    CPaintFixture fixture;
    ASSERT_TRUE(MakeReplaceDocument(fixture));
    CFlipCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, false));
    ASSERT_TRUE(command.Execute());
    const std::vector<PaintLayerState> flipped = fixture.State();

    CMemoryStream stream;
    ASSERT_TRUE(command.WriteData(&stream));
    EXPECT_GT(stream.GetSize(), 0u);
    EXPECT_EQ(command.GetLayers().GetLayerCount(), 0);
    EXPECT_FALSE(command.Execute());
    EXPECT_TRUE(fixture.State() == flipped);
    CMemoryStream again;
    EXPECT_FALSE(command.WriteData(&again));

    // The stream holds the stack as a layered container: frame 0 the
    // composed picture, then the layers.
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    CMultiLayerImage written;
    ASSERT_TRUE(written.Load(&stream));
    EXPECT_EQ(written.GetLayerCount(), 3);
}

std::vector<uint8_t> WrittenReplaceBytes(CCommand& command)
{
    CMemoryStream stream;
    if (!command.WriteData(&stream))
        return {};
    return test::StreamBytes(stream);
}

bool ReadReplaceBytes(CCommand& command, std::vector<uint8_t> bytes)
{
    if (bytes.empty())
        bytes.push_back(0);
    CMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream.SetSize(static_cast<uint32_t>(bytes.size()));
    return command.ReadData(&stream);
}

TEST(ReplaceCommands, ARecordWrittenAtTheFirstRunStillReadsAfterAnUndoAndRedo)
{
    // The history keeps the first run's record and hands it back when the
    // command is undone again after a redo, though the command last wrote
    // the other stack, of another size.
    CPaintFixture fixture;
    ASSERT_TRUE(MakeReplaceDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    CRotateCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 90));
    ASSERT_TRUE(command.Execute());
    const std::vector<PaintLayerState> after = fixture.State();
    const std::vector<uint8_t> applied = WrittenReplaceBytes(command);
    ASSERT_FALSE(applied.empty());

    ASSERT_TRUE(ReadReplaceBytes(command, applied));
    ASSERT_TRUE(command.Execute());
    const std::vector<uint8_t> reverted = WrittenReplaceBytes(command);
    ASSERT_TRUE(ReadReplaceBytes(command, reverted));
    ASSERT_TRUE(command.Execute());
    EXPECT_TRUE(fixture.State() == after);

    ASSERT_TRUE(ReadReplaceBytes(command, applied));
    ASSERT_TRUE(command.Execute());
    EXPECT_TRUE(fixture.State() == before);
}

TEST(ReplaceCommands, DamagedOrForeignRecordsAreRefusedAndTheGoodOneStillReads)
{
    // A record of a stack of another shape: two layers of 3 x 3.
    CPaintFixture other;
    ASSERT_TRUE(other.Make(SIZE{3, 3}, 2));
    CFlipCommand foreign;
    ASSERT_TRUE(foreign.InitOperation(&other.paper, true));
    ASSERT_TRUE(foreign.Execute());
    const std::vector<uint8_t> foreignRecord = WrittenReplaceBytes(foreign);
    ASSERT_FALSE(foreignRecord.empty());

    CPaintFixture fixture;
    ASSERT_TRUE(MakeReplaceDocument(fixture));
    const std::vector<PaintLayerState> before = fixture.State();
    CRotateCommand command;
    ASSERT_TRUE(command.InitOperation(&fixture.paper, 90));
    ASSERT_TRUE(command.Execute());
    const std::vector<uint8_t> good = WrittenReplaceBytes(command);
    ASSERT_FALSE(good.empty());

    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    damaged.push_back({"empty", {}});
    damaged.push_back({"half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    damaged.push_back({"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    damaged.push_back({"a byte too many", longer});
    std::vector<uint8_t> garbage(good.size());
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 131 + 7);
    damaged.push_back({"garbage", garbage});
    damaged.push_back({"another stack", foreignRecord});
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(ReadReplaceBytes(command, bytes));
        EXPECT_FALSE(command.Execute());
    }
    EXPECT_FALSE(command.ReadData(nullptr));
    ASSERT_TRUE(ReadReplaceBytes(command, good));
    ASSERT_TRUE(command.Execute());
    EXPECT_TRUE(fixture.State() == before);
}

} // namespace
