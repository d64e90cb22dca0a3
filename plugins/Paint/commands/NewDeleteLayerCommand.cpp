#include "base/core/Platform.h"

#include "plugins/Paint/commands/NewDeleteLayerCommand.h"

#include "plugins/Paint/commands/SnapshotStream.h"
#include "plugins/Paint/document/PaintDocument.h"

#include <utility>

namespace paint {

bool CNewDeleteLayerCommand::Init(CPaintPaper* paper, int index, const CImageSurface* layer, bool held)
{
    if (!held) {
        if (!Attach(paper))
            return false;
        const CPaintDocument* document = GetDocument();
        if (!document || !document->GetLayer(index))
            return false;
        m_layer.reset();
        m_index = index;
        m_held = false;
        return true;
    }
    if (!layer)
        return false;
    auto copy = std::make_unique<CImageSurface>();
    if (!layer->IsValid() || !copy->CopyLayer(*layer))
        return false;
    return InitInsert(paper, index, std::move(copy));
}

bool CNewDeleteLayerCommand::InitInsert(CPaintPaper* paper, int index, std::unique_ptr<CImageSurface> layer)
{
    if (!Attach(paper) || !layer || !layer->Is32Bit())
        return false;
    const CPaintDocument* document = GetDocument();
    if (!document)
        return false;
    const int count = document->GetLayerCount();
    // The first layer of an empty stack sets the size; any other must match.
    const SIZE size = document->GetImageSize();
    if (count > 0 && (layer->GetWidth() != size.cx || layer->GetHeight() != size.cy))
        return false;
    m_index = index < 0 || index > count ? count : index;
    m_heldSize = layer->GetSize();
    m_layer = std::move(layer);
    m_held = true;
    return true;
}

bool CNewDeleteLayerCommand::Execute()
{
    CPaintDocument* document = GetDocument();
    if (!document)
        return false;
    return ToggleLayer(*document);
}

bool CNewDeleteLayerCommand::ToggleLayer(CPaintDocument& document)
{
    if (m_held) {
        // Pixels sent to the stream and not read back: nothing to insert.
        if (!m_layer || !m_layer->IsValid())
            return false;
        if (!document.InsertLayer(m_index, m_layer))
            return false;
        m_layer.reset();
        m_held = false;
        return true;
    }
    const CImageSurface* source = document.GetLayer(m_index);
    if (!source)
        return false;
    // The document deletes the layer it removes, so the command keeps a full
    // copy: pixels, opacity, name and visibility.
    auto copy = std::make_unique<CImageSurface>();
    if (!copy->CopyLayer(*source) || !document.DeleteLayer(m_index))
        return false;
    m_heldSize = copy->GetSize();
    m_layer = std::move(copy);
    m_held = true;
    return true;
}

bool CNewDeleteLayerCommand::WriteData(Stream* stream)
{
    if (!m_held)
        return true;
    if (!m_layer || !WriteLayer(*m_layer, stream))
        return false;
    ReleaseHeldLayer();
    return true;
}

bool CNewDeleteLayerCommand::ReadData(Stream* stream)
{
    if (!m_held)
        return true;
    std::unique_ptr<CImageSurface> layer = ReadLayer(stream, m_heldSize);
    if (!layer)
        return false;
    m_layer = std::move(layer);
    return true;
}

void CNewDeleteLayerCommand::ReleaseHeldLayer()
{
    if (!m_held || !m_layer)
        return;
    m_layer.reset();
}

void CNewDeleteLayerCommand::AdoptHeldLayer(std::unique_ptr<CImageSurface> layer)
{
    if (m_held && layer)
        m_layer = std::move(layer);
}

bool CNewDeleteLayerCommand::WriteLayer(CImageSurface& layer, Stream* stream)
{
    return stream && layer.IsValid() && layer.StoreLayerInfo() && WriteSnapshot(stream, layer);
}

std::unique_ptr<CImageSurface> CNewDeleteLayerCommand::ReadLayer(Stream* stream, SIZE expected)
{
    auto layer = std::make_unique<CImageSurface>();
    // The raw frame reader allocates only what the stream holds, so a
    // damaged record cannot ask for more memory than it brings.
    if (!ReadSnapshot(stream, *layer) || !AcceptReadLayer(*layer, expected))
        return nullptr;
    return layer;
}

bool CNewDeleteLayerCommand::AcceptReadLayer(CImageSurface& layer, SIZE expected)
{
    if (!layer.Is32Bit() || expected.cx <= 0 || expected.cy <= 0 || layer.GetWidth() != expected.cx ||
        layer.GetHeight() != expected.cy)
        return false;
    layer.LoadLayerInfo();
    return true;
}

} // namespace paint
