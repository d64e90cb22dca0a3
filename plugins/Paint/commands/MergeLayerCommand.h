#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/NewDeleteLayerCommand.h"

#include <memory>

namespace paint {

// Merges a layer down into the one below it: the lower layer's pixels become
// the upper layer put over them at the upper layer's opacity (whether or not
// the upper layer is shown), and the upper layer leaves the document. Each
// Execute exchanges the merged pixels with the lower layer's and then
// toggles the upper layer out or back in, so undo restores both.
//
// Stream: u32 length and a layered container of the merged layer (the lower
// layer's pixels the command holds); while the upper layer is held, then a
// u32 length and the inherited data. Lengths are little-endian.
class CMergeLayerCommand : public CNewDeleteLayerCommand
{
public:
    CMergeLayerCommand() = default;
    ~CMergeLayerCommand() override = default;

    // index names the upper layer and must be above 0. False, the document
    // untouched, when there is no such pair of layers or the merged pixels
    // cannot be made.
    bool InitOperation(CPaintPaper* paper, int index);

    bool Execute() override;
    bool ReadData(Stream* stream) override;
    bool WriteData(Stream* stream) override;

    // The pixels the next Execute puts into the lower layer; null after
    // WriteData.
    const CImageSurface* GetMergedLayer() const { return m_merged.get(); }

private:
    std::unique_ptr<CImageSurface> m_merged;
    // The merged layer's size, which ReadData insists on.
    SIZE m_mergedSize{0, 0};
};

} // namespace paint
