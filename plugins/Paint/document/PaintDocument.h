#pragma once

#include "base/core/Platform.h"

#include "base/threads/Observer.h"
#include "base/threads/ObserverTarget.h"
#include "plugins/Kit/Document.h"
#include "plugins/Paint/layers/MultiLayerImage.h"

#include <cstdint>
#include <memory>
#include <string>

class CImageArray;
class Stream;

namespace paint {

// Told of every change to the document's layer stack. Called in
// registration order on the editor's window thread.
class CPaintDocumentObserver : public CObserver
{
public:
    virtual void OnImageSizeChanged(SIZE size) = 0;
    // The whole stack may have changed.
    virtual void OnLayersReplaced() = 0;
    virtual void OnLayerInserted(int index) = 0;
    virtual void OnLayerDeleted(int index) = 0;
    virtual void OnLayersSwapped(int first, int second) = 0;
    // The layer's pixels changed.
    virtual void OnLayerChanged(int index) = 0;
    virtual void OnLayerVisibilityChanged(int index, bool visible) = 0;
    virtual void OnLayerNameChanged(int index, const std::wstring& name) = 0;
    virtual void OnLayerOpacityChanged(int index, uint8_t opacity) = 0;
};

// The paint editor's document: the layer stack of one image, a change
// counter that decides the modified state, a read-only flag for images
// opened for viewing, and the observers that learn of every change. Layer
// properties and membership change only through the document, so observers
// hear of them; pixel edits inside a layer are announced by whoever made
// them (NotifyLayerChanged).
//
// The document is modified exactly when the change counter differs from the
// saved counter. A command recorded while the change counter is below the
// saved one makes the saved state unreachable (saved counter -1): the
// history that led to the saved content is gone.
//
// Window thread only. Owned by the editor's frame.
class CPaintDocument : public kit::CDocument, public CObserverTarget
{
public:
    CPaintDocument() = default;
    ~CPaintDocument() override = default;

    int OnOpenDocument(const wchar_t* pathName) override;
    int OnSaveDocument(const wchar_t* pathName) override;
    void OnCloseDocument() override;

    // One "Background" layer of the size filled with color; open, untitled
    // and unmodified. False (and nothing else changed) when the layer cannot
    // be made.
    virtual bool NewImage(SIZE size, uint32_t color);
    // The decoded images become the layers, taking their pixels over (the
    // images are left empty); false without touching anything else in the
    // document when they cannot.
    virtual bool OpenImage(const wchar_t* pathName, CImageArray& images, bool readOnly);

    // +1 per redone command, -1 (never below 0) per undone one.
    void IncrementChange();
    void DecrementChange();
    // +1 for a newly recorded command. Recorded below the saved counter, the
    // command cuts off the branch that led to the saved content, so the
    // saved counter becomes -1 and the document stays modified until saved.
    void OnCommandRecorded();
    void UpdateModified();
    int GetChangeCounter() const { return m_changeCounter; }
    int GetSavedCounter() const { return m_savedCounter; }

    bool IsReadOnly() const { return m_readOnly; }

    CMultiLayerImage& GetLayers() { return m_layers; }
    const CMultiLayerImage& GetLayers() const { return m_layers; }
    // Null outside the stack.
    CImageSurface* GetLayer(int index) const;
    int GetLayerCount() const { return m_layers.GetLayerCount(); }
    SIZE GetImageSize() const { return m_layers.GetSize(); }

    // Each answers false and notifies nobody when nothing changed hands (no
    // such layer, refused by the stack). Setting a property to the value it
    // already has answers true and notifies nobody.
    bool SetLayerName(int index, const std::wstring& name);
    bool SetLayerOpacity(int index, uint8_t opacity);
    bool SetLayerVisible(int index, bool visible);
    // On success the document owns the layer (layer is emptied); observers
    // hear the index the layer took (an index outside the stack puts it on
    // top).
    bool InsertLayer(int index, std::unique_ptr<CImageSurface>& layer);
    bool DeleteLayer(int index);
    bool SwapLayers(int first, int second);
    // Every layer resampled; on failure the stack is left as it was.
    bool ResizeImage(SIZE size);

    void NotifyLayerChanged(int index);
    void NotifyLayersReplaced();
    void NotifyImageSizeChanged(SIZE size);

    // Every layer moved into target (the document's stack is left empty),
    // then prepared for the host.
    bool ExportLayers(CMultiLayerImage& target);
    bool SaveImage(Stream* stream);

    bool AddObserver(CPaintDocumentObserver* observer)
    {
        return CObserverTarget::AddObserver(observer, nullptr, 0);
    }
    bool RemoveObserver(CPaintDocumentObserver* observer)
    {
        return CObserverTarget::RemoveObserver(observer);
    }

private:
    CMultiLayerImage m_layers;
    int m_changeCounter = 0;
    int m_savedCounter = 0;
    bool m_readOnly = false;
};

} // namespace paint
