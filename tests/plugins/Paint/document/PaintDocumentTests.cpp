#include "base/core/Platform.h"

#include "plugins/Paint/document/PaintDocument.h"

#include "base/streams/MemoryStream.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "support/PaintRecorders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace paint_document_tests {

constexpr uint32_t kOpaqueRed = 0xFFFF0000u;
constexpr uint32_t kOpaqueBlue = 0xFF0000FFu;
constexpr SIZE kDocumentSize = {4, 3};

using Lines = std::vector<std::wstring>;

std::unique_ptr<paint::CImageSurface> MakeDocumentLayer(SIZE size, uint32_t color, const wchar_t* name)
{
    auto layer = std::make_unique<paint::CImageSurface>();
    if (layer->CreateLayer(size.cx, size.cy))
        layer->FillAll(color);
    layer->SetName(name);
    return layer;
}

// Three layers, bottom to top "Background", "Layer 1", "Layer 2", with the
// observer registered after they were made.
class PaintDocumentLayers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document.NewImage(kDocumentSize, kOpaqueRed));
        for (const wchar_t* name : {L"Layer 1", L"Layer 2"}) {
            auto layer = MakeDocumentLayer(kDocumentSize, kOpaqueBlue, name);
            ASSERT_TRUE(document.InsertLayer(-1, layer));
        }
        ASSERT_TRUE(document.AddObserver(&observer));
    }

    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < document.GetLayerCount(); ++i)
            names.push_back(document.GetLayer(i)->GetName());
        return names;
    }

    paint::CPaintDocument document;
    test::CRecordingPaintDocumentObserver observer;
};

TEST(PaintDocument, ANewImageIsOneUntitledUnmodifiedBackgroundLayer)
{
    paint::CPaintDocument document;
    EXPECT_FALSE(document.IsOpen());
    ASSERT_TRUE(document.NewImage(kDocumentSize, kOpaqueRed));
    EXPECT_TRUE(document.IsOpen());
    EXPECT_TRUE(document.IsUntitled());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetChangeCounter(), 0);
    EXPECT_EQ(document.GetSavedCounter(), 0);
    ASSERT_EQ(document.GetLayerCount(), 1);
    EXPECT_EQ(document.GetLayer(0)->GetName(), L"Background");
    EXPECT_EQ(document.GetLayer(0)->GetPixelAt(3, 2), kOpaqueRed);
    EXPECT_EQ(document.GetImageSize().cx, 4);
    EXPECT_EQ(document.GetImageSize().cy, 3);
    EXPECT_EQ(document.GetLayer(1), nullptr);
    EXPECT_EQ(document.GetLayer(-1), nullptr);
}

TEST(PaintDocument, ANewImageThatCannotBeMadeLeavesTheOpenOneAlone)
{
    paint::CPaintDocument document;
    ASSERT_TRUE(document.NewImage(kDocumentSize, kOpaqueRed));
    document.OnCommandRecorded();
    for (SIZE size : {SIZE{0, 0}, SIZE{-4, 3}, SIZE{4, 0}}) {
        EXPECT_FALSE(document.NewImage(size, kOpaqueBlue)) << size.cx << "x" << size.cy;
        ASSERT_EQ(document.GetLayerCount(), 1);
        EXPECT_EQ(document.GetLayer(0)->GetPixelAt(0, 0), kOpaqueRed);
        EXPECT_EQ(document.GetImageSize().cx, 4);
        EXPECT_EQ(document.GetChangeCounter(), 1);
        EXPECT_TRUE(document.IsModified());
    }
}

// Two decoded images: the composed picture first, then one layer; one image
// is the only layer.
void FillImages(CImageArray& images, int count, uint32_t color)
{
    for (int i = 0; i < count; ++i) {
        auto image = std::make_unique<CImage>(kDocumentSize.cx, kDocumentSize.cy, 32);
        ASSERT_TRUE(image->FillRect(0, 0, kDocumentSize.cx, kDocumentSize.cy, color));
        ASSERT_TRUE(images.Add(image.get()));
        image.release();
    }
}

TEST(PaintDocument, OpenImageKeepsTheReadOnlyFlagAndStartsUnmodified)
{
    for (bool readOnly : {true, false}) {
        paint::CPaintDocument document;
        ASSERT_TRUE(document.NewImage(kDocumentSize, kOpaqueRed));
        document.OnCommandRecorded();
        CImageArray images;
        FillImages(images, 1, kOpaqueBlue);
        ASSERT_TRUE(document.OpenImage(L"C:\\pictures\\sky.png", images, readOnly));
        EXPECT_EQ(document.IsReadOnly(), readOnly);
        EXPECT_TRUE(document.IsOpen());
        EXPECT_FALSE(document.IsUntitled());
        EXPECT_EQ(std::wstring(document.GetPathName()), L"C:\\pictures\\sky.png");
        EXPECT_FALSE(document.IsModified());
        EXPECT_EQ(document.GetChangeCounter(), 0);
        EXPECT_EQ(document.GetSavedCounter(), 0);
        ASSERT_EQ(document.GetLayerCount(), 1);
        EXPECT_EQ(document.GetLayer(0)->GetPixelAt(0, 0), kOpaqueBlue);
    }
}

TEST(PaintDocument, OpenImageThatFailsLeavesEverythingAlone)
{
    paint::CPaintDocument document;
    CImageArray first;
    FillImages(first, 1, kOpaqueRed);
    ASSERT_TRUE(document.OpenImage(L"C:\\pictures\\first.png", first, true));
    document.OnCommandRecorded();

    // No images at all, and a list whose second layer is missing.
    CImageArray none;
    CImageArray broken;
    FillImages(broken, 2, kOpaqueBlue);
    ASSERT_TRUE(broken.Add(nullptr));
    for (CImageArray* images : {&none, &broken}) {
        EXPECT_FALSE(document.OpenImage(L"C:\\pictures\\second.png", *images, false));
        EXPECT_TRUE(document.IsReadOnly());
        EXPECT_EQ(std::wstring(document.GetPathName()), L"C:\\pictures\\first.png");
        EXPECT_EQ(document.GetChangeCounter(), 1);
        EXPECT_TRUE(document.IsModified());
        ASSERT_EQ(document.GetLayerCount(), 1);
        EXPECT_EQ(document.GetLayer(0)->GetPixelAt(0, 0), kOpaqueRed);
    }
}

// One step of the history as the document sees it, and the counters after it.
struct CounterStep
{
    char action; // 'R' recorded, 'I' redone, 'D' undone, 'S' saved
    int change;
    int saved;
    bool modified;
};

struct CounterCase
{
    const char* name;
    std::vector<CounterStep> steps;
};

void RunCounterCase(const CounterCase& sequence)
{
    paint::CPaintDocument document;
    ASSERT_TRUE(document.NewImage(kDocumentSize, kOpaqueRed));
    int stepIndex = 0;
    for (const CounterStep& step : sequence.steps) {
        switch (step.action) {
        case 'R':
            document.OnCommandRecorded();
            break;
        case 'I':
            document.IncrementChange();
            break;
        case 'D':
            document.DecrementChange();
            break;
        case 'S':
            document.OnSaveDocument(L"C:\\pictures\\saved.png");
            break;
        default:
            FAIL() << "unknown step";
        }
        const std::string where = std::string(sequence.name) + ", step " + std::to_string(stepIndex++);
        EXPECT_EQ(document.GetChangeCounter(), step.change) << where;
        EXPECT_EQ(document.GetSavedCounter(), step.saved) << where;
        EXPECT_EQ(document.IsModified() != 0, step.modified) << where;
    }
}

TEST(PaintDocument, TheCountersDecideTheModifiedState)
{
    const CounterCase cases[] = {
        {"two recorded and undone, a third undo stays at 0",
         {{'R', 1, 0, true}, {'R', 2, 0, true}, {'D', 1, 0, true}, {'D', 0, 0, false}, {'D', 0, 0, false}}},
        {"save after one change, undo, redo",
         {{'R', 1, 0, true}, {'S', 1, 1, false}, {'D', 0, 1, true}, {'I', 1, 1, false}}},
        {"undone to the start and redone to the saved state",
         {{'R', 1, 0, true},
          {'R', 2, 0, true},
          {'S', 2, 2, false},
          {'D', 1, 2, true},
          {'D', 0, 2, true},
          {'I', 1, 2, true},
          {'I', 2, 2, false}}},
        {"a command recorded at the saved state can be undone back to it",
         {{'R', 1, 0, true}, {'S', 1, 1, false}, {'R', 2, 1, true}, {'D', 1, 1, false}}},
        {"a command recorded above the saved state keeps it",
         {{'R', 1, 0, true},
          {'S', 1, 1, false},
          {'R', 2, 1, true},
          {'R', 3, 1, true},
          {'D', 2, 1, true},
          {'D', 1, 1, false}}},
    };
    for (const CounterCase& sequence : cases)
        RunCounterCase(sequence);
}

TEST(PaintDocument, ACommandRecordedBelowTheSavedStateMakesItUnreachable)
{
    // After the save, the undo and the new command, counter 1 no longer names
    // the saved content: no undo or redo may bring back "unmodified".
    const CounterCase cases[] = {
        {"save, undo, record",
         {{'R', 1, 0, true},
          {'S', 1, 1, false},
          {'D', 0, 1, true},
          {'R', 1, -1, true},
          {'D', 0, -1, true},
          {'I', 1, -1, true},
          {'D', 0, -1, true},
          {'I', 1, -1, true},
          {'R', 2, -1, true},
          {'D', 1, -1, true}}},
        {"save at two, undo twice, record, redo past it",
         {{'R', 1, 0, true},
          {'R', 2, 0, true},
          {'S', 2, 2, false},
          {'D', 1, 2, true},
          {'D', 0, 2, true},
          {'R', 1, -1, true},
          {'R', 2, -1, true},
          {'D', 1, -1, true},
          {'I', 2, -1, true}}},
        {"saving again makes the new state the saved one",
         {{'R', 1, 0, true},
          {'S', 1, 1, false},
          {'D', 0, 1, true},
          {'R', 1, -1, true},
          {'S', 1, 1, false},
          {'D', 0, 1, true},
          {'I', 1, 1, false}}},
        {"redoing (not recording) below the saved state keeps it",
         {{'R', 1, 0, true}, {'R', 2, 0, true}, {'S', 2, 2, false}, {'D', 1, 2, true}, {'I', 2, 2, false}}},
    };
    for (const CounterCase& sequence : cases)
        RunCounterCase(sequence);
}

TEST(PaintDocument, SaveAndCloseMoveTheLifecycle)
{
    paint::CPaintDocument document;
    ASSERT_TRUE(document.NewImage(kDocumentSize, kOpaqueRed));
    document.OnCommandRecorded();
    document.OnCommandRecorded();
    ASSERT_TRUE(document.OnSaveDocument(L"C:\\pictures\\saved.png"));
    EXPECT_EQ(document.GetSavedCounter(), 2);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.IsUntitled());

    document.OnCommandRecorded();
    document.OnCloseDocument();
    EXPECT_FALSE(document.IsOpen());
    EXPECT_TRUE(document.IsUntitled());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetChangeCounter(), 0);
    EXPECT_EQ(document.GetSavedCounter(), 0);
    EXPECT_EQ(document.GetLayerCount(), 0);
    EXPECT_EQ(document.GetImageSize().cx, 0);
    EXPECT_EQ(document.GetLayer(0), nullptr);
}

struct LayerOperationCase
{
    const char* name;
    std::function<bool(paint::CPaintDocument&)> operation;
    bool result;
    Lines calls;
    // The layer names afterwards, bottom first.
    std::vector<std::wstring> names;
};

TEST_F(PaintDocumentLayers, EachLayerOperationNotifiesOnceOnARealChange)
{
    const std::vector<std::wstring> unchanged = {L"Background", L"Layer 1", L"Layer 2"};
    const LayerOperationCase cases[] = {
        {"rename",
         [](paint::CPaintDocument& d) { return d.SetLayerName(1, L"Sky"); },
         true,
         {L"LayerNameChanged 1 Sky"},
         {L"Background", L"Sky", L"Layer 2"}},
        {"rename to the same name",
         [](paint::CPaintDocument& d) { return d.SetLayerName(1, L"Layer 1"); },
         true,
         {},
         unchanged},
        {"rename above the stack",
         [](paint::CPaintDocument& d) { return d.SetLayerName(3, L"Sky"); },
         false,
         {},
         unchanged},
        {"rename below the stack",
         [](paint::CPaintDocument& d) { return d.SetLayerName(-1, L"Sky"); },
         false,
         {},
         unchanged},
        {"opacity",
         [](paint::CPaintDocument& d) { return d.SetLayerOpacity(2, 128); },
         true,
         {L"LayerOpacityChanged 2 128"},
         unchanged},
        {"opacity to zero",
         [](paint::CPaintDocument& d) { return d.SetLayerOpacity(0, 0); },
         true,
         {L"LayerOpacityChanged 0 0"},
         unchanged},
        {"the same opacity",
         [](paint::CPaintDocument& d) { return d.SetLayerOpacity(2, 255); },
         true,
         {},
         unchanged},
        {"opacity outside",
         [](paint::CPaintDocument& d) { return d.SetLayerOpacity(3, 1); },
         false,
         {},
         unchanged},
        {"hide",
         [](paint::CPaintDocument& d) { return d.SetLayerVisible(0, false); },
         true,
         {L"LayerVisibilityChanged 0 0"},
         unchanged},
        {"show a visible layer",
         [](paint::CPaintDocument& d) { return d.SetLayerVisible(0, true); },
         true,
         {},
         unchanged},
        {"hide outside",
         [](paint::CPaintDocument& d) { return d.SetLayerVisible(-2, false); },
         false,
         {},
         unchanged},
        {"delete",
         [](paint::CPaintDocument& d) { return d.DeleteLayer(1); },
         true,
         {L"LayerDeleted 1"},
         {L"Background", L"Layer 2"}},
        {"delete outside", [](paint::CPaintDocument& d) { return d.DeleteLayer(3); }, false, {}, unchanged},
        {"swap",
         [](paint::CPaintDocument& d) { return d.SwapLayers(0, 2); },
         true,
         {L"LayersSwapped 0 2"},
         {L"Layer 2", L"Layer 1", L"Background"}},
        {"swap a layer with itself",
         [](paint::CPaintDocument& d) { return d.SwapLayers(1, 1); },
         true,
         {},
         unchanged},
        {"swap with one outside",
         [](paint::CPaintDocument& d) { return d.SwapLayers(0, 3); },
         false,
         {},
         unchanged},
        {"a layer changed",
         [](paint::CPaintDocument& d) {
             d.NotifyLayerChanged(2);
             return true;
         },
         true,
         {L"LayerChanged 2"},
         unchanged},
        {"layers replaced",
         [](paint::CPaintDocument& d) {
             d.NotifyLayersReplaced();
             return true;
         },
         true,
         {L"LayersReplaced"},
         unchanged},
        {"size announced",
         [](paint::CPaintDocument& d) {
             d.NotifyImageSizeChanged(SIZE{7, 5});
             return true;
         },
         true,
         {L"ImageSizeChanged 7x5"},
         unchanged},
    };
    for (const LayerOperationCase& operation : cases) {
        paint::CPaintDocument& d = document;
        // Each case starts from the three layers again.
        ASSERT_TRUE(d.NewImage(kDocumentSize, kOpaqueRed));
        for (const wchar_t* name : {L"Layer 1", L"Layer 2"}) {
            auto layer = MakeDocumentLayer(kDocumentSize, kOpaqueBlue, name);
            ASSERT_TRUE(d.InsertLayer(-1, layer));
        }
        observer.Clear();
        EXPECT_EQ(operation.operation(d), operation.result) << operation.name;
        EXPECT_EQ(observer.calls, operation.calls) << operation.name;
        EXPECT_EQ(Names(), operation.names) << operation.name;
    }
}

TEST_F(PaintDocumentLayers, PropertiesReachTheLayer)
{
    ASSERT_TRUE(document.SetLayerOpacity(1, 77));
    ASSERT_TRUE(document.SetLayerVisible(2, false));
    ASSERT_TRUE(document.SetLayerName(0, document.GetLayer(0)->GetName() + L" copy"));
    EXPECT_EQ(document.GetLayer(1)->GetOpacity(), 77);
    EXPECT_FALSE(document.GetLayer(2)->IsVisible());
    EXPECT_EQ(document.GetLayer(0)->GetName(), L"Background copy");
    EXPECT_EQ(observer.calls, (Lines{L"LayerOpacityChanged 1 77", L"LayerVisibilityChanged 2 0",
                                     L"LayerNameChanged 0 Background copy"}));

    // The layer's own string handed back changes nothing.
    observer.Clear();
    ASSERT_TRUE(document.SetLayerName(0, document.GetLayer(0)->GetName()));
    EXPECT_EQ(document.GetLayer(0)->GetName(), L"Background copy");
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(PaintDocumentLayers, InsertedLayersAreAnnouncedWhereTheyLanded)
{
    struct
    {
        int index;
        const wchar_t* call;
        int landed;
    } const cases[] = {
        {0, L"LayerInserted 0", 0},  {1, L"LayerInserted 1", 1},  {3, L"LayerInserted 3", 3},
        {-1, L"LayerInserted 3", 3}, {99, L"LayerInserted 3", 3},
    };
    for (const auto& insert : cases) {
        ASSERT_TRUE(document.NewImage(kDocumentSize, kOpaqueRed));
        for (const wchar_t* name : {L"Layer 1", L"Layer 2"}) {
            auto layer = MakeDocumentLayer(kDocumentSize, kOpaqueBlue, name);
            ASSERT_TRUE(document.InsertLayer(-1, layer));
        }
        observer.Clear();
        auto layer = MakeDocumentLayer(kDocumentSize, kOpaqueBlue, L"New");
        ASSERT_TRUE(document.InsertLayer(insert.index, layer)) << insert.index;
        EXPECT_EQ(layer, nullptr) << "the document owns an inserted layer";
        EXPECT_EQ(observer.calls, Lines{insert.call}) << insert.index;
        ASSERT_EQ(document.GetLayerCount(), 4);
        EXPECT_EQ(document.GetLayer(insert.landed)->GetName(), L"New") << insert.index;
    }

    // A layer of another size is refused and stays with the caller.
    observer.Clear();
    auto wrong = MakeDocumentLayer(SIZE{5, 3}, kOpaqueBlue, L"Wrong");
    EXPECT_FALSE(document.InsertLayer(0, wrong));
    ASSERT_NE(wrong, nullptr);
    std::unique_ptr<paint::CImageSurface> none;
    EXPECT_FALSE(document.InsertLayer(0, none));
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(document.GetLayerCount(), 4);
}

TEST_F(PaintDocumentLayers, ObserversHearInRegistrationOrderUntilRemoved)
{
    Lines shared;
    test::CRecordingPaintDocumentObserver first(&shared, L"first: ");
    test::CRecordingPaintDocumentObserver second(&shared, L"second: ");
    ASSERT_TRUE(document.RemoveObserver(&observer));
    ASSERT_TRUE(document.AddObserver(&first));
    ASSERT_TRUE(document.AddObserver(&second));
    ASSERT_TRUE(document.SetLayerOpacity(1, 9));
    ASSERT_TRUE(document.RemoveObserver(&first));
    ASSERT_TRUE(document.DeleteLayer(0));
    EXPECT_EQ(shared, (Lines{L"first: LayerOpacityChanged 1 9", L"second: LayerOpacityChanged 1 9",
                             L"second: LayerDeleted 0"}));
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_FALSE(document.RemoveObserver(&first));
}

TEST_F(PaintDocumentLayers, ResizingToTheSameSizeOnlyReplacesTheLayers)
{
    ASSERT_TRUE(document.ResizeImage(kDocumentSize));
    EXPECT_EQ(observer.calls, Lines{L"LayersReplaced"});
    EXPECT_EQ(document.GetLayerCount(), 3);
}

TEST_F(PaintDocumentLayers, ResizingAnnouncesTheSizeThenTheLayers)
{
    ASSERT_TRUE(document.SetLayerOpacity(1, 40));
    ASSERT_TRUE(document.SetLayerVisible(2, false));
    observer.Clear();
    ASSERT_TRUE(document.ResizeImage(SIZE{8, 6}));
    EXPECT_EQ(observer.calls, (Lines{L"ImageSizeChanged 8x6", L"LayersReplaced"}));
    EXPECT_EQ(document.GetImageSize().cx, 8);
    EXPECT_EQ(document.GetImageSize().cy, 6);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Background", L"Layer 1", L"Layer 2"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(document.GetLayer(i)->GetWidth(), 8) << i;
        EXPECT_EQ(document.GetLayer(i)->GetHeight(), 6) << i;
    }
    EXPECT_EQ(document.GetLayer(0)->GetPixelAt(7, 5), kOpaqueRed);
    EXPECT_EQ(document.GetLayer(1)->GetOpacity(), 40);
    EXPECT_FALSE(document.GetLayer(2)->IsVisible());
}

TEST_F(PaintDocumentLayers, AResizeThatFailsChangesNothingAndTellsNobody)
{
    for (SIZE size : {SIZE{0, 6}, SIZE{8, -1}}) {
        EXPECT_FALSE(document.ResizeImage(size));
        EXPECT_TRUE(observer.calls.empty());
        EXPECT_EQ(document.GetImageSize().cx, 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(document.GetLayer(i)->GetWidth(), 4) << i;
    }
}

TEST_F(PaintDocumentLayers, ExportMovesEveryLayerOut)
{
    ASSERT_TRUE(document.SetLayerOpacity(0, 128));
    observer.Clear();
    paint::CMultiLayerImage target;
    ASSERT_TRUE(document.ExportLayers(target));
    EXPECT_EQ(document.GetLayerCount(), 0);
    EXPECT_EQ(document.GetLayer(0), nullptr);
    ASSERT_EQ(target.GetLayerCount(), 3);
    EXPECT_EQ(target.GetLayer(2)->GetName(), L"Layer 2");
    // Prepared for the host: the bottom layer's opacity went into its alpha.
    EXPECT_EQ(target.GetLayer(0)->GetOpacity(), 255);
    EXPECT_EQ(target.GetLayer(0)->GetPixelAt(0, 0) >> 24, 128u);
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(PaintDocumentLayers, SaveImageWritesTheLayeredContainer)
{
    EXPECT_FALSE(document.SaveImage(nullptr));
    CMemoryStream stream;
    ASSERT_TRUE(document.SaveImage(&stream));
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    paint::CMultiLayerImage loaded;
    ASSERT_TRUE(loaded.Load(&stream));
    ASSERT_EQ(loaded.GetLayerCount(), 3);
    EXPECT_EQ(loaded.GetLayer(1)->GetName(), L"Layer 1");
}

// Closes the editor's frame, and so the document, from inside a
// notification, as a frame may when it learns the image went away.
class DocumentDestroyingObserver : public test::CRecordingPaintDocumentObserver
{
public:
    std::unique_ptr<paint::CPaintDocument>* owner = nullptr;
    void OnImageSizeChanged(SIZE size) override
    {
        CRecordingPaintDocumentObserver::OnImageSizeChanged(size);
        owner->reset();
    }
};

TEST(PaintDocument, AnObserverMayDestroyTheDocumentWhileItIsTold)
{
    auto document = std::make_unique<paint::CPaintDocument>();
    ASSERT_TRUE(document->NewImage(kDocumentSize, kOpaqueRed));
    DocumentDestroyingObserver destroyer;
    destroyer.owner = &document;
    test::CRecordingPaintDocumentObserver later;
    ASSERT_TRUE(document->AddObserver(&destroyer));
    ASSERT_TRUE(document->AddObserver(&later));
    EXPECT_TRUE(document->ResizeImage(SIZE{2, 2}));
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(destroyer.calls, Lines{L"ImageSizeChanged 2x2"});
    EXPECT_TRUE(later.calls.empty());
}

} // namespace paint_document_tests
