#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/Command.h"
#include "plugins/Paint/layers/MultiLayerImage.h"

namespace paint {

// Exchanges the document's whole layer stack with one the command holds: the
// base of the commands that change every layer at once (canvas resize,
// stretch, flip, rotate). Each Execute swaps the stacks, tells the document's
// observers (the size first when it changed, then that the layers were
// replaced) and clears the selection.
//
// Stream: the held stack as a layered container (Save: with several layers
// frame 0 is the composed picture), running to the end of the stream.
// WriteData frees the held layers; Execute then fails until ReadData brought
// them back.
class CReplaceCommand : public CCommand
{
public:
    CReplaceCommand() = default;
    ~CReplaceCommand() override = default;

    // Takes every layer of layers (which is left empty); false for an empty
    // stack or without a document.
    bool Init(CPaintPaper* paper, CMultiLayerImage& layers);

    bool Execute() override;
    bool ReadData(Stream* stream) override;
    bool WriteData(Stream* stream) override;

    // The stack the next Execute puts into the document; empty after
    // WriteData.
    const CMultiLayerImage& GetLayers() const { return m_layers; }

protected:
    // A copy of the document's stack for a subclass to transform; false
    // without a document or layers.
    bool CopyDocumentLayers(CMultiLayerImage& copy) const;
    // Attaches and copies the document's stack for a change to size; false
    // for no size or the current one.
    bool CopyLayersForSize(CPaintPaper* paper, SIZE size, CMultiLayerImage& copy);
    // Each layer of to takes the opacity of the layer at its index in the
    // document, for transforms that build new layers.
    void KeepDocumentOpacities(CMultiLayerImage& to) const;

private:
    // Layer count and image size of a stack.
    struct StackShape
    {
        int count = 0;
        SIZE size{0, 0};
    };

    CMultiLayerImage m_layers;
    // The shapes of the stack the command holds before its first Execute
    // (index 0, the new one) and after it (1, the document's old one), which
    // ReadData insists on. The history may hand back a record written
    // several runs earlier, so the shape follows the run, not the last write.
    StackShape m_shapes[2];
    bool m_applied = false;
};

} // namespace paint
