#include "base/core/Platform.h"

#include "plugins/Paint/commands/MergeLayerCommand.h"

#include "plugins/Paint/commands/SnapshotStream.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/paper/PaintPaper.h"

#include <utility>

namespace paint {

namespace {

// One layer behind a u32 length; a length of 0 (no picture) is no layer.
std::unique_ptr<CImageSurface> ReadSizedLayer(Stream* stream)
{
    auto layer = std::make_unique<CImageSurface>();
    bool empty = true;
    if (!ReadSizedSnapshot(stream, *layer, empty) || empty)
        return nullptr;
    return layer;
}

} // namespace

bool CMergeLayerCommand::InitOperation(CPaintPaper* paper, int index)
{
    if (index <= 0 || !Attach(paper))
        return false;
    const CPaintDocument* document = GetDocument();
    if (!document)
        return false;
    const CImageSurface* upper = document->GetLayer(index);
    const CImageSurface* lower = document->GetLayer(index - 1);
    if (!upper || !lower)
        return false;
    // A hidden upper layer is merged all the same: the user asked for it to
    // become part of the lower one.
    auto merged = std::make_unique<CImageSurface>();
    if (!merged->CopyLayer(*lower) ||
        !merged->BlendRect(merged->GetBounds(), *upper, upper->GetBounds(), upper->GetOpacity()))
        return false;
    if (!Init(paper, index, nullptr, false))
        return false;
    m_mergedSize = merged->GetSize();
    m_merged = std::move(merged);
    return true;
}

bool CMergeLayerCommand::Execute()
{
    CPaintDocument* document = GetDocument();
    if (!document)
        return false;
    const int lowerIndex = GetIndex() - 1;
    CImageSurface* lower = document->GetLayer(lowerIndex);
    if (!lower || !m_merged || !m_merged->Is32Bit() || !lower->Is32Bit() ||
        m_merged->GetWidth() != lower->GetWidth() || m_merged->GetHeight() != lower->GetHeight())
        return false;
    const CPaintEditor* editor = GetEditor();
    const int activeBefore = editor ? editor->GetActiveLayerIndex() : -1;

    // The pixel blocks change hands whole; name, visibility and opacity stay
    // with the lower layer.
    lower->SwapBlocks(*m_merged);
    document->NotifyLayerChanged(lowerIndex);
    if (!ToggleLayer(*document)) {
        // The lower layer put back, so document and command stay as they
        // were.
        lower->SwapBlocks(*m_merged);
        document->NotifyLayerChanged(lowerIndex);
        return false;
    }

    const int activeAfter = editor ? editor->GetActiveLayerIndex() : -1;
    if (activeBefore == lowerIndex && activeAfter == lowerIndex && GetPaper())
        GetPaper()->StoreWorkRect(lower->GetBounds());
    return true;
}

bool CMergeLayerCommand::WriteData(Stream* stream)
{
    if (!stream || !m_merged || !m_merged->IsValid() || !m_merged->StoreLayerInfo() ||
        !WriteSizedSnapshot(stream, m_merged.get()))
        return false;
    if (IsHeld()) {
        CImageSurface* held = HeldLayer();
        if (!held || !held->IsValid() || !held->StoreLayerInfo() || !WriteSizedSnapshot(stream, held))
            return false;
    }
    // Freed only once everything is written: a failed write keeps the state.
    m_merged.reset();
    ReleaseHeldLayer();
    return true;
}

bool CMergeLayerCommand::ReadData(Stream* stream)
{
    std::unique_ptr<CImageSurface> merged = ReadSizedLayer(stream);
    if (!merged || !AcceptReadLayer(*merged, m_mergedSize))
        return false;
    std::unique_ptr<CImageSurface> held;
    if (IsHeld()) {
        held = ReadSizedLayer(stream);
        if (!held || !AcceptReadLayer(*held, HeldSize()))
            return false;
    }
    // Taken over only when every part was read, so a damaged record leaves
    // the command as it was.
    m_merged = std::move(merged);
    AdoptHeldLayer(std::move(held));
    return true;
}

} // namespace paint
