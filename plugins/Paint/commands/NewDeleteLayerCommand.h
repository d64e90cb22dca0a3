#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/Command.h"
#include "plugins/Paint/layers/ImageSurface.h"

#include <memory>

namespace paint {

// Adds a layer to the document or takes one out, and toggles between the
// two. While the layer is in the document the command holds nothing; while
// it is out (held) the command keeps the whole layer: pixels, name,
// visibility and opacity, so putting it back restores it exactly.
//
// Stream: nothing while the layer is in the document; while held, the layer
// as a layered container of one frame (opacity in the frame header, name and
// visibility in its metadata block), running to the end of the stream.
// WriteData frees the held layer; Execute then fails until ReadData brought
// it back.
class CNewDeleteLayerCommand : public CCommand
{
public:
    CNewDeleteLayerCommand() = default;
    ~CNewDeleteLayerCommand() override = default;

    // held true: the command inserts a copy of layer (which must have the
    // document's size) at index; an index below 0 or above the count means
    // on top. held false: the command deletes the layer at index, which must
    // exist. False, the document untouched, when the conditions fail.
    bool Init(CPaintPaper* paper, int index, const CImageSurface* layer, bool held);

    bool Execute() override;
    bool ReadData(Stream* stream) override;
    bool WriteData(Stream* stream) override;

    int GetIndex() const { return m_index; }
    // True while the layer is out of the document and the command keeps it.
    bool IsHeld() const { return m_held; }
    // The kept layer; null while the layer is in the document or after
    // WriteData.
    const CImageSurface* GetHeldLayer() const { return m_layer.get(); }

protected:
    // The insert form of Init for a layer the caller made: the command takes
    // it.
    bool InitInsert(CPaintPaper* paper, int index, std::unique_ptr<CImageSurface> layer);
    // Inserts the held layer, or takes the layer at the index out and holds
    // it. False, nothing changed, when that cannot be done.
    bool ToggleLayer(CPaintDocument& document);

    // The pieces of WriteData and ReadData, so that a derived command can
    // write or read all its state before it frees or replaces any of it.
    // HeldLayer is null while the layer is in the document or after
    // ReleaseHeldLayer; HeldSize is the size ReadData insists on.
    CImageSurface* HeldLayer() { return m_held ? m_layer.get() : nullptr; }
    SIZE HeldSize() const { return m_heldSize; }
    void ReleaseHeldLayer();
    void AdoptHeldLayer(std::unique_ptr<CImageSurface> layer);

    // The layer as a layered container of one frame, its information stored
    // in the metadata block first.
    static bool WriteLayer(CImageSurface& layer, Stream* stream);
    // One layer from a container that runs to the stream's end.
    static std::unique_ptr<CImageSurface> ReadLayer(Stream* stream, SIZE expected);
    // A layer read back is accepted only as a 32-bit picture of the
    // expected size; name and visibility then come from its metadata block (the
    // opacity came with the frame header).
    static bool AcceptReadLayer(CImageSurface& layer, SIZE expected);

private:
    std::unique_ptr<CImageSurface> m_layer;
    int m_index = -1;
    bool m_held = false;
    // The size of the held layer, which ReadData insists on.
    SIZE m_heldSize{0, 0};
};

} // namespace paint
