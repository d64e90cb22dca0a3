#include "base/core/Platform.h"

#include "plugins/Paint/commands/ReplaceCommand.h"

#include "image/data/ImageDataHelper.h"
#include "image/raster/ImageArray.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/paper/PaintPaper.h"

#include <memory>

namespace paint {

bool CReplaceCommand::Init(CPaintPaper* paper, CMultiLayerImage& layers)
{
    if (layers.GetLayerCount() < 1 || !Attach(paper))
        return false;
    const CPaintDocument* document = GetDocument();
    if (!document)
        return false;
    m_shapes[0] = StackShape{layers.GetLayerCount(), layers.GetSize()};
    m_shapes[1] = StackShape{document->GetLayerCount(), document->GetImageSize()};
    m_applied = false;
    m_layers.TakeFrom(layers);
    return true;
}

bool CReplaceCommand::CopyDocumentLayers(CMultiLayerImage& copy) const
{
    const CPaintDocument* document = GetDocument();
    if (!document || document->GetLayerCount() < 1)
        return false;
    return copy.CopyFrom(document->GetLayers());
}

bool CReplaceCommand::CopyLayersForSize(CPaintPaper* paper, SIZE size, CMultiLayerImage& copy)
{
    if (size.cx <= 0 || size.cy <= 0 || !Attach(paper))
        return false;
    const CPaintDocument* document = GetDocument();
    if (!document)
        return false;
    const SIZE current = document->GetImageSize();
    if (size.cx == current.cx && size.cy == current.cy)
        return false;
    return CopyDocumentLayers(copy);
}

void CReplaceCommand::KeepDocumentOpacities(CMultiLayerImage& to) const
{
    const CPaintDocument* document = GetDocument();
    if (!document)
        return;
    for (int i = 0; i < to.GetLayerCount(); ++i) {
        const CImageSurface* source = document->GetLayer(i);
        if (source)
            to.GetLayer(i)->SetOpacity(source->GetOpacity());
    }
}

bool CReplaceCommand::Execute()
{
    CPaintDocument* document = GetDocument();
    // Layers sent to the stream and not read back: nothing to put in.
    if (!document || m_layers.GetLayerCount() < 1)
        return false;
    const SIZE before = document->GetImageSize();
    CMultiLayerImage previous;
    previous.TakeFrom(document->GetLayers());
    document->GetLayers().TakeFrom(m_layers);
    m_layers.TakeFrom(previous);
    m_applied = !m_applied;

    const SIZE after = document->GetImageSize();
    if (after.cx != before.cx || after.cy != before.cy)
        document->NotifyImageSizeChanged(after);
    document->NotifyLayersReplaced();
    // A selection drawn on the old pictures means nothing on the new ones.
    if (CPaintPaper* paper = GetPaper())
        paper->GetSelection().SelectNone();
    return true;
}

bool CReplaceCommand::WriteData(Stream* stream)
{
    if (!stream || m_layers.GetLayerCount() < 1 || !m_layers.Save(stream))
        return false;
    m_layers.Clear();
    return true;
}

bool CReplaceCommand::ReadData(Stream* stream)
{
    const StackShape& shape = m_shapes[m_applied ? 1 : 0];
    if (!stream || shape.count < 1 || shape.size.cx <= 0 || shape.size.cy <= 0)
        return false;
    // With several layers the container starts with the composed picture.
    const int frameCount = shape.count == 1 ? 1 : shape.count + 1;
    const uint64_t frameBytes =
        static_cast<uint64_t>(shape.size.cx) * static_cast<uint64_t>(shape.size.cy) * 4;
    CImageArray frames;
    CImageDataHelper helper(stream);
    // Exactly what was written may come back, however large the picture;
    // the 4096 per frame covers each frame's bitmap header.
    helper.SetDecodedSizeLimit(static_cast<uint64_t>(frameCount) * (frameBytes + 4096));
    if (helper.DecodeFrames(&frames, 0) != 0 || frames.GetSize() != frameCount)
        return false;

    // The stack is rebuilt here rather than by CMultiLayerImage::Load, which
    // makes the bottom layer opaque: a layer read back keeps the opacity it
    // had.
    CMultiLayerImage layers;
    for (int i = frameCount == 1 ? 0 : 1; i < frameCount; ++i) {
        CImage* frame = frames.GetAt(i);
        if (!frame || frame->GetBitCount() != 32 || frame->GetWidth() != shape.size.cx ||
            frame->GetHeight() != shape.size.cy)
            return false;
        auto layer = std::make_unique<CImageSurface>();
        layer->TakeOver(*frame, true);
        layer->LoadLayerInfo();
        if (!layers.AppendLayer(layer))
            return false;
    }
    m_layers.TakeFrom(layers);
    return true;
}

} // namespace paint
