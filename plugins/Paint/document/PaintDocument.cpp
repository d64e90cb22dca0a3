#include "base/core/Platform.h"

#include "plugins/Paint/document/PaintDocument.h"

namespace paint {

int CPaintDocument::OnOpenDocument(const wchar_t* pathName)
{
    m_changeCounter = 0;
    m_savedCounter = 0;
    return kit::CDocument::OnOpenDocument(pathName);
}

int CPaintDocument::OnSaveDocument(const wchar_t* pathName)
{
    m_savedCounter = m_changeCounter;
    return kit::CDocument::OnSaveDocument(pathName);
}

void CPaintDocument::OnCloseDocument()
{
    // Taking from a fresh stack also forgets the size, so a closed document
    // reads as 0 x 0.
    CMultiLayerImage empty;
    m_layers.TakeFrom(empty);
    m_changeCounter = 0;
    m_savedCounter = 0;
    kit::CDocument::OnCloseDocument();
}

bool CPaintDocument::NewImage(SIZE size, uint32_t color)
{
    // Built aside: the stack's CreateNew empties itself first, and a failed
    // new image must not cost the open one its layers.
    CMultiLayerImage created;
    if (!created.CreateNew(size.cx, size.cy, color))
        return false;
    m_layers.TakeFrom(created);
    m_changeCounter = 0;
    m_savedCounter = 0;
    const int opened = kit::CDocument::OnOpenDocument(L"");
    UpdateModified();
    return opened != 0;
}

bool CPaintDocument::OpenImage(const wchar_t* pathName, CImageArray& images, bool readOnly)
{
    // LoadLayers clears first and keeps a part on failure; loading aside
    // leaves the document whole when the images cannot become layers.
    CMultiLayerImage loaded;
    if (!loaded.LoadLayers(images))
        return false;
    m_layers.TakeFrom(loaded);
    m_readOnly = readOnly;
    m_changeCounter = 0;
    m_savedCounter = 0;
    return kit::CDocument::OnOpenDocument(pathName != nullptr ? pathName : L"") != 0;
}

void CPaintDocument::IncrementChange()
{
    ++m_changeCounter;
    UpdateModified();
}

void CPaintDocument::DecrementChange()
{
    if (m_changeCounter > 0)
        --m_changeCounter;
    UpdateModified();
}

void CPaintDocument::OnCommandRecorded()
{
    // The redo side is dropped by a new record: the counter values above the
    // current one now name other content, the saved one among them.
    if (m_changeCounter < m_savedCounter)
        m_savedCounter = -1;
    IncrementChange();
}

void CPaintDocument::UpdateModified()
{
    SetModified(m_changeCounter != m_savedCounter ? 1 : 0);
}

CImageSurface* CPaintDocument::GetLayer(int index) const
{
    return m_layers.GetLayer(index);
}

bool CPaintDocument::SetLayerName(int index, const std::wstring& name)
{
    CImageSurface* layer = m_layers.GetLayer(index);
    if (layer == nullptr)
        return false;
    if (layer->GetName() == name)
        return true;
    // A copy first: name may be the layer's own string, or an observer's.
    const std::wstring newName = name;
    layer->SetName(newName);
    NotifyObservers<CPaintDocumentObserver>([index, &newName](CPaintDocumentObserver* observer) {
        observer->OnLayerNameChanged(index, newName);
    });
    return true;
}

bool CPaintDocument::SetLayerOpacity(int index, uint8_t opacity)
{
    CImageSurface* layer = m_layers.GetLayer(index);
    if (layer == nullptr)
        return false;
    if (layer->GetOpacity() == opacity)
        return true;
    layer->SetOpacity(opacity);
    NotifyObservers<CPaintDocumentObserver>([index, opacity](CPaintDocumentObserver* observer) {
        observer->OnLayerOpacityChanged(index, opacity);
    });
    return true;
}

bool CPaintDocument::SetLayerVisible(int index, bool visible)
{
    CImageSurface* layer = m_layers.GetLayer(index);
    if (layer == nullptr)
        return false;
    if (layer->IsVisible() == visible)
        return true;
    layer->SetVisible(visible);
    NotifyObservers<CPaintDocumentObserver>([index, visible](CPaintDocumentObserver* observer) {
        observer->OnLayerVisibilityChanged(index, visible);
    });
    return true;
}

bool CPaintDocument::InsertLayer(int index, std::unique_ptr<CImageSurface>& layer)
{
    // The stack puts a layer given an index outside it on top; observers
    // must hear where it went, not the index asked for.
    const int count = m_layers.GetLayerCount();
    const int placed = index < 0 || index > count ? count : index;
    if (!m_layers.InsertLayer(index, layer))
        return false;
    NotifyObservers<CPaintDocumentObserver>(
        [placed](CPaintDocumentObserver* observer) { observer->OnLayerInserted(placed); });
    return true;
}

bool CPaintDocument::DeleteLayer(int index)
{
    if (!m_layers.RemoveLayer(index))
        return false;
    NotifyObservers<CPaintDocumentObserver>(
        [index](CPaintDocumentObserver* observer) { observer->OnLayerDeleted(index); });
    return true;
}

bool CPaintDocument::SwapLayers(int first, int second)
{
    if (!m_layers.SwapLayers(first, second))
        return false;
    if (first == second)
        return true;
    NotifyObservers<CPaintDocumentObserver>(
        [first, second](CPaintDocumentObserver* observer) { observer->OnLayersSwapped(first, second); });
    return true;
}

bool CPaintDocument::ResizeImage(SIZE size)
{
    // The stack's Stretch stops at a failing layer with the ones before it
    // already resampled, which would leave layers of two sizes; resampling a
    // copy keeps the document whole on failure.
    CMultiLayerImage resized;
    if (!resized.CopyFrom(m_layers) || !resized.Stretch(size.cx, size.cy))
        return false;
    const SIZE before = m_layers.GetSize();
    m_layers.TakeFrom(resized);
    const SIZE after = m_layers.GetSize();
    if (after.cx != before.cx || after.cy != before.cy) {
        if (!NotifyObservers<CPaintDocumentObserver>(
                [after](CPaintDocumentObserver* observer) { observer->OnImageSizeChanged(after); }))
            return true;
    }
    NotifyObservers<CPaintDocumentObserver>(
        [](CPaintDocumentObserver* observer) { observer->OnLayersReplaced(); });
    return true;
}

void CPaintDocument::NotifyLayerChanged(int index)
{
    NotifyObservers<CPaintDocumentObserver>(
        [index](CPaintDocumentObserver* observer) { observer->OnLayerChanged(index); });
}

void CPaintDocument::NotifyLayersReplaced()
{
    NotifyObservers<CPaintDocumentObserver>(
        [](CPaintDocumentObserver* observer) { observer->OnLayersReplaced(); });
}

void CPaintDocument::NotifyImageSizeChanged(SIZE size)
{
    NotifyObservers<CPaintDocumentObserver>(
        [size](CPaintDocumentObserver* observer) { observer->OnImageSizeChanged(size); });
}

bool CPaintDocument::ExportLayers(CMultiLayerImage& target)
{
    if (&target == &m_layers)
        return false;
    target.TakeFrom(m_layers);
    return target.PrepareForHost();
}

bool CPaintDocument::SaveImage(Stream* stream)
{
    if (stream == nullptr)
        return false;
    return m_layers.Save(stream);
}

} // namespace paint
