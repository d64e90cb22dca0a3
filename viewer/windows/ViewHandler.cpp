#include "base/core/Platform.h"

#include "viewer/windows/ViewHandler.h"

#include "appcore/settings/AppContext.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceManager.h"
#include "services/model/ViewHandlerParam.h"
#include "viewer/windows/HandlerView.h"

#include <new>

CViewHandler::CViewHandler(CImageController* controller) : m_controller(controller) {}

CViewHandler::~CViewHandler()
{
    Stop();
}

int CViewHandler::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IController) &&
        !SameGuid(iid, IID_IViewHandlerServiceController)) {
        if (object != nullptr)
            *object = nullptr;
        return 0;
    }
    if (object != nullptr)
        *object = static_cast<IViewHandlerServiceController*>(this);
    return 1;
}

void CViewHandler::Release()
{
    delete this;
}

int CViewHandler::IsCancelled()
{
    return static_cast<int>(InterlockedCompareExchange(&m_cancelled, 0, 0));
}

int CViewHandler::SetCancelCallback(CancelCallback callback, void* context)
{
    m_lock.Lock();
    m_cancelCallback = callback;
    m_cancelContext = context;
    m_lock.Unlock();
    return 1;
}

int CViewHandler::GetFrameRect(const SIZE* frameSize, RECT* rect)
{
    return m_view != nullptr ? m_view->GetFrameRect(frameSize, rect) : 0;
}

int CViewHandler::GetBackgroundColor(COLORREF* color)
{
    return m_view != nullptr ? m_view->GetBackgroundColor(color) : 0;
}

int CViewHandler::Invalidate(const RECT* rect, int erase)
{
    return m_view != nullptr ? m_view->Invalidate(rect, erase) : 0;
}

int CViewHandler::OnPlaybackEnded(int result)
{
    return m_view != nullptr ? m_view->OnPlaybackEnded(result) : 0;
}

int CViewHandler::SetView(CHandlerView* view)
{
    if (view == nullptr)
        return 0;
    m_view = view;
    return 1;
}

IViewHandler* CViewHandler::FindViewer(const wchar_t* uri, const wchar_t* extension)
{
    if (m_viewers == nullptr)
        return nullptr;
    // The last registered viewer wins, so a plug-in takes a format over from
    // the built-in players.
    for (int i = m_viewers->GetViewHandlerCount() - 1; i >= 0; --i) {
        IViewHandler* viewer = m_viewers->GetViewHandler(i);
        if (viewer == nullptr || m_viewers->IsViewHandlerEnabled(viewer) == 0)
            continue;
        if (viewer->Accepts(uri, extension) != 0)
            return viewer;
    }
    return nullptr;
}

int CViewHandler::Start(int index)
{
    Stop();
    InterlockedExchange(&m_cancelled, 0);
    if (m_controller == nullptr)
        return 0;
    CImageItem* item = m_controller->GetItem(index);
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr)
        return 0;
    const wchar_t* uri = source->GetUri();
    const wchar_t* extension = source->GetExtension();
    if (uri == nullptr || *uri == 0 || extension == nullptr)
        return 0;
    IViewHandler* viewer = FindViewer(uri, extension);
    if (viewer == nullptr)
        return 0;
    CKnownPtr<IViewHandlerService> worker;
    if (viewer->CreateService(worker.Out()) == 0 || !worker)
        return 0;
    worker->SetController(this);
    // A worker that is not kept is released here, before anything else
    // could reach it.
    return Play(item, viewer, worker);
}

int CViewHandler::Play(CImageItem* item, IViewHandler* viewer, CKnownPtr<IViewHandlerService>& worker)
{
    IViewHandler* handler = worker->GetHandler();
    if (handler == nullptr)
        handler = viewer;
    IImageSource* source = item->GetSource();
    CViewHandlerParam param;
    param.flags = GetAppContext()->GetEnableOutputColorManagement() != 0 ? 1u : 0u;
    param.kind = static_cast<uint32_t>(handler->GetInputMode());
    // An edited image that is not saved differs from its file: playing the
    // file would show the picture as it was before the edit.
    const CModifiedImageItem* modified = m_controller->GetModifiedItem(item);
    const bool dirty = modified != nullptr && modified->IsDirty();
    CKnownPtr<IImageData> data;
    switch (param.kind) {
    case kInputByUri:
        if (dirty)
            return 0;
        param.uri = source->GetUri();
        param.location = source->GetLocation();
        break;
    case kInputItemData: {
        if (dirty)
            return 0;
        IServiceManager* manager = m_controller->GetServiceManager();
        CKnownPtr<IImageData> read;
        if (manager == nullptr ||
            manager->ReadData(nullptr, source->GetUri(), source->GetLocation(), nullptr, read.Out()) < 0 ||
            !read)
            return 0;
        data = std::move(read);
        break;
    }
    case kInputCurrentImage: {
        IImage* image = item->HasImage() && !item->IsImageLoading() ? item->GetImage() : nullptr;
        if (image == nullptr)
            return 0;
        CKnownPtr<IImageData> memory(new (std::nothrow) CImageDataMemory());
        if (!memory || image->Save(memory.Get()) != 0)
            return 0;
        data = std::move(memory);
        break;
    }
    default:
        return 0;
    }
    if (data) {
        data->Seek(0, 0, nullptr);
        param.data = data.Get();
    }
    m_service = std::move(worker);
    if (m_service->Open(&param) != 1) {
        // A refusing worker leaves the data with us; data releases it.
        m_service.Reset();
        return 0;
    }
    // The worker took the data over.
    data.Detach();
    return 1;
}

int CViewHandler::Stop()
{
    if (!m_service)
        return 1;
    InterlockedExchange(&m_cancelled, 1);
    m_lock.Lock();
    CancelCallback callback = m_cancelCallback;
    void* context = m_cancelContext;
    m_cancelCallback = nullptr;
    m_cancelContext = nullptr;
    if (callback != nullptr)
        callback(context);
    m_lock.Unlock();
    // The worker's Stop ends and joins its thread before it is released.
    m_service->Stop();
    m_service.Reset();
    return 1;
}

int CViewHandler::Draw(HDC dc, float* zoom)
{
    if (!m_service)
        return 0;
    return m_service->Draw(dc, zoom);
}
