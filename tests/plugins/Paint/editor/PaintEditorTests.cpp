#include "base/core/Platform.h"

#include "plugins/Paint/editor/PaintEditor.h"

#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "plugins/Paint/commands/Command.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/undo/UndoDataManager.h"
#include "support/PaintRecorders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace paint_editor_tests {

constexpr uint32_t kOpaqueGreen = 0xFF00FF00u;
constexpr SIZE kEditorImageSize = {5, 4};

using Lines = std::vector<std::wstring>;

// A document of three layers attached to an editor whose observer logs into
// the same list as any tools the test makes.
class PaintEditorAttached : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document.NewImage(kEditorImageSize, kOpaqueGreen));
        for (const wchar_t* name : {L"Layer 1", L"Layer 2"}) {
            auto layer = std::make_unique<paint::CImageSurface>();
            ASSERT_TRUE(layer->CreateLayer(kEditorImageSize.cx, kEditorImageSize.cy));
            layer->SetName(name);
            ASSERT_TRUE(document.InsertLayer(-1, layer));
        }
        ASSERT_TRUE(editor.Attach(&document));
        ASSERT_TRUE(editor.AddObserver(&observer));
    }

    Lines log;
    paint::CPaintDocument document;
    paint::CPaintEditor editor;
    test::CRecordingPaintEditorObserver observer{&log, L"editor: "};
};

TEST(PaintEditor, WithoutADocumentThereIsNothingToEdit)
{
    paint::CPaintEditor editor;
    test::CRecordingPaintEditorObserver observer;
    ASSERT_TRUE(editor.AddObserver(&observer));
    EXPECT_FALSE(editor.HasDocument());
    EXPECT_EQ(editor.GetDocument(), nullptr);
    EXPECT_EQ(editor.GetLayerCount(), 0);
    EXPECT_EQ(editor.GetLayer(0), nullptr);
    EXPECT_EQ(editor.GetActiveLayerIndex(), -1);
    EXPECT_EQ(editor.GetActiveLayer(), nullptr);
    EXPECT_FALSE(editor.SetActiveLayer(0));
    EXPECT_FALSE(editor.SetActiveLayer(0, true));
    EXPECT_TRUE(editor.IsReadOnly());
    EXPECT_FALSE(editor.IsDirty());
    EXPECT_FALSE(editor.HasPendingEdit());
    EXPECT_FALSE(editor.CancelPendingEdit());
    EXPECT_EQ(editor.GetUndoMgr().GetDataManager(), nullptr);
    EXPECT_FALSE(editor.Attach(nullptr));
    EXPECT_FALSE(editor.HasDocument());
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(PaintEditorAttached, AttachStartsAHistoryAndLeavesTheActiveLayer)
{
    EXPECT_TRUE(editor.HasDocument());
    EXPECT_EQ(editor.GetDocument(), &document);
    EXPECT_EQ(editor.GetUndoMgr().GetDocument(), &document);
    EXPECT_NE(editor.GetUndoMgr().GetDataManager(), nullptr);
    EXPECT_EQ(editor.GetLayerCount(), 3);
    EXPECT_EQ(editor.GetLayer(2), document.GetLayer(2));
    EXPECT_EQ(editor.GetActiveLayerIndex(), -1);
    EXPECT_EQ(editor.GetActiveLayer(), nullptr);
    EXPECT_FALSE(editor.IsReadOnly());
    EXPECT_FALSE(editor.IsDirty());
}

TEST_F(PaintEditorAttached, ActiveLayerChangesAreAnnouncedOnceOrWhenForced)
{
    struct
    {
        int index;
        bool force;
        bool result;
        Lines calls;
        int active;
    } const steps[] = {
        {2, false, true, {L"ActiveLayerChanged -1 2"}, 2},
        {2, false, true, {}, 2},
        {2, true, true, {L"ActiveLayerChanged 2 2"}, 2},
        {0, false, true, {L"ActiveLayerChanged 2 0"}, 0},
        {3, false, false, {}, 0},
        {3, true, false, {}, 0},
        {-1, false, false, {}, 0},
        {1, true, true, {L"ActiveLayerChanged 0 1"}, 1},
    };
    for (const auto& step : steps) {
        observer.Clear();
        EXPECT_EQ(editor.SetActiveLayer(step.index, step.force), step.result)
            << step.index << " " << step.force;
        EXPECT_EQ(observer.calls, step.calls) << step.index << " " << step.force;
        EXPECT_EQ(editor.GetActiveLayerIndex(), step.active);
        EXPECT_EQ(editor.GetActiveLayer(), document.GetLayer(step.active));
    }
}

TEST_F(PaintEditorAttached, TheActiveLayerIsNullOnceItsLayerIsDeleted)
{
    ASSERT_TRUE(editor.SetActiveLayer(2));
    ASSERT_TRUE(document.DeleteLayer(2));
    EXPECT_EQ(editor.GetActiveLayerIndex(), 2);
    EXPECT_EQ(editor.GetActiveLayer(), nullptr);
    EXPECT_FALSE(editor.SetActiveLayer(2));
    ASSERT_TRUE(editor.SetActiveLayer(1));
    EXPECT_EQ(editor.GetActiveLayer(), document.GetLayer(1));
    EXPECT_EQ(editor.GetActiveLayer()->GetName(), L"Layer 1");
}

TEST_F(PaintEditorAttached, ARefusingToolLeavesThePreviousOneCurrentAndActive)
{
    test::CRecordingTool brush(&log, L"brush: ");
    test::CRecordingTool picker(&log, L"picker: ");
    picker.canActivate = false;
    ASSERT_TRUE(editor.SetCurrentTool(&brush));
    EXPECT_EQ(editor.GetCurrentTool(), &brush);
    EXPECT_TRUE(brush.IsCurrent());

    log.clear();
    EXPECT_FALSE(editor.SetCurrentTool(&picker));
    EXPECT_EQ(editor.GetCurrentTool(), &brush);
    EXPECT_TRUE(brush.IsCurrent());
    EXPECT_FALSE(picker.IsCurrent());
    EXPECT_EQ(log, Lines{L"picker: CanActivate"});

    // Once it accepts: the old tool goes before the new one starts.
    log.clear();
    picker.canActivate = true;
    ASSERT_TRUE(editor.SetCurrentTool(&picker));
    EXPECT_EQ(log, (Lines{L"picker: CanActivate", L"brush: Deactivate", L"picker: Activate"}));
    EXPECT_FALSE(brush.IsCurrent());
    EXPECT_TRUE(picker.IsCurrent());

    // No tool at all is always accepted.
    log.clear();
    ASSERT_TRUE(editor.SetCurrentTool(nullptr));
    EXPECT_EQ(editor.GetCurrentTool(), nullptr);
    EXPECT_EQ(log, Lines{L"picker: Deactivate"});
    log.clear();
    EXPECT_TRUE(editor.ReactivateTool());
    EXPECT_TRUE(log.empty());
}

TEST_F(PaintEditorAttached, TheSameToolAgainIsDeactivatedAndReactivated)
{
    test::CRecordingTool brush(&log, L"brush: ");
    ASSERT_TRUE(editor.SetCurrentTool(&brush));
    log.clear();
    ASSERT_TRUE(editor.SetCurrentTool(&brush));
    EXPECT_EQ(log, (Lines{L"brush: CanActivate", L"brush: Deactivate", L"brush: Activate"}));
    log.clear();
    ASSERT_TRUE(editor.ReactivateTool());
    EXPECT_EQ(log, (Lines{L"brush: CanActivate", L"brush: Deactivate", L"brush: Activate"}));
    EXPECT_TRUE(brush.IsCurrent());
}

TEST_F(PaintEditorAttached, SelectingALayerSettlesTheToolFirst)
{
    test::CRecordingTool brush(&log, L"brush: ");
    ASSERT_TRUE(editor.SetCurrentTool(&brush));
    ASSERT_TRUE(editor.SetActiveLayer(0));
    log.clear();
    ASSERT_TRUE(editor.SelectLayer(2));
    EXPECT_EQ(log, (Lines{L"brush: CanActivate", L"brush: Deactivate", L"brush: Activate",
                          L"editor: ActiveLayerChanged 0 2"}));
    log.clear();
    EXPECT_FALSE(editor.SelectLayer(7));
    EXPECT_EQ(log, (Lines{L"brush: CanActivate", L"brush: Deactivate", L"brush: Activate"}));
    EXPECT_EQ(editor.GetActiveLayerIndex(), 2);
}

TEST_F(PaintEditorAttached, APendingEditMakesTheEditorDirtyUntilCancelled)
{
    test::CRecordingTool brush(&log, L"brush: ");
    ASSERT_TRUE(editor.SetCurrentTool(&brush));
    EXPECT_FALSE(editor.IsDirty());
    log.clear();
    EXPECT_FALSE(editor.CancelPendingEdit());
    EXPECT_TRUE(log.empty()) << "nothing pending, nothing cancelled";

    brush.pendingEdit = true;
    EXPECT_TRUE(editor.HasPendingEdit());
    EXPECT_TRUE(editor.IsDirty());
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(editor.CancelPendingEdit());
    EXPECT_EQ(log, Lines{L"brush: CancelEdit"});
    EXPECT_FALSE(editor.HasPendingEdit());
    EXPECT_FALSE(editor.IsDirty());

    // The tool's own answer comes back.
    brush.pendingEdit = true;
    brush.cancelResult = false;
    EXPECT_FALSE(editor.CancelPendingEdit());
}

TEST_F(PaintEditorAttached, AModifiedDocumentMakesTheEditorDirty)
{
    document.OnCommandRecorded();
    EXPECT_TRUE(editor.IsDirty());
    document.DecrementChange();
    EXPECT_FALSE(editor.IsDirty());
}

TEST_F(PaintEditorAttached, TheDocumentDecidesReadOnly)
{
    paint::CPaintDocument viewed;
    CImageArray images;
    auto image = std::make_unique<CImage>(2, 2, 32);
    ASSERT_TRUE(images.Add(image.get()));
    image.release();
    ASSERT_TRUE(viewed.OpenImage(L"C:\\pictures\\viewed.png", images, true));
    ASSERT_TRUE(editor.Attach(&viewed));
    EXPECT_TRUE(editor.IsReadOnly());
    ASSERT_TRUE(editor.Attach(&document));
    EXPECT_FALSE(editor.IsReadOnly());
}

// A command whose end the test can see.
class EditorTestCommand : public paint::CCommand
{
public:
    explicit EditorTestCommand(bool* deleted) : m_deleted(deleted) {}
    ~EditorTestCommand() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

bool SpoolFileExists(const CString& path)
{
    return !path.IsEmpty() && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

TEST_F(PaintEditorAttached, DetachEndsTheHistoryAndItsSpool)
{
    bool deleted = false;
    std::unique_ptr<paint::CCommand> command = std::make_unique<EditorTestCommand>(&deleted);
    ASSERT_TRUE(editor.GetUndoMgr().Execute(command));
    ASSERT_TRUE(editor.GetUndoMgr().CanUndo());
    const paint::CUndoDataManager* data = editor.GetUndoMgr().GetDataManager();
    ASSERT_NE(data, nullptr);
    const CString undoPath = data->GetUndoPath();
    const CString redoPath = data->GetRedoPath();
    ASSERT_TRUE(SpoolFileExists(undoPath));
    ASSERT_TRUE(SpoolFileExists(redoPath));

    ASSERT_TRUE(editor.Detach());
    EXPECT_FALSE(editor.HasDocument());
    EXPECT_EQ(editor.GetUndoMgr().GetDataManager(), nullptr);
    EXPECT_FALSE(editor.GetUndoMgr().CanUndo());
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(SpoolFileExists(undoPath));
    EXPECT_FALSE(SpoolFileExists(redoPath));
    EXPECT_TRUE(editor.IsReadOnly());
    EXPECT_EQ(editor.GetLayerCount(), 0);
    EXPECT_EQ(editor.GetActiveLayer(), nullptr);
    // The document itself stays with its owner.
    EXPECT_EQ(document.GetLayerCount(), 3);
}

} // namespace paint_editor_tests
