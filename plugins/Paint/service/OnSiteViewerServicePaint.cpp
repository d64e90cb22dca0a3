#include "base/core/Platform.h"

#include "plugins/Paint/service/OnSiteViewerServicePaint.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/ImageArray.h"
#include "plugins/Paint/service/LayerData.h"
#include "plugins/Paint/service/OnSiteViewerPaint.h"

#include <new>

namespace paint {

namespace {

BOOL CALLBACK SendIdleUpdate(HWND window, LPARAM message)
{
    ::SendMessageW(window, static_cast<UINT>(message), 0, 0);
    return TRUE;
}

} // namespace

int COnSiteViewerPaint::CreateService(IOnSiteViewerService** session)
{
    return NewWorker<COnSiteViewerServicePaint>(session);
}

COnSiteViewerServicePaint::~COnSiteViewerServicePaint()
{
    // A host that releases the worker without Close still gets its window
    // tree back whole.
    if (m_frame.IsWindowAlive())
        ::DestroyWindow(m_frame.GetHandle());
}

int COnSiteViewerServicePaint::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOnSiteViewerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOnSiteViewerService*>(this);
    return 1;
}

IOnSiteViewerService* COnSiteViewerServicePaint::Clone()
{
    return new (std::nothrow) COnSiteViewerServicePaint(m_viewer);
}

IServiceManager* COnSiteViewerServicePaint::GetServiceManager()
{
    return ManagerOf(m_viewer != nullptr ? m_viewer->GetProvider() : nullptr);
}

int COnSiteViewerServicePaint::Create(IOnSiteViewerSite* site, int controlId, const RECT* rect, int flags)
{
    if (site == nullptr || m_frame.IsWindowAlive())
        return 0;
    m_observer.SetSite(site);
    if (!m_gdiPlus)
        m_gdiPlus.emplace();
    m_frame.SetWindowController(m_controller);
    m_frame.SetImageService(&m_imageService);
    m_frame.SetStatusObserver(&m_observer);
    m_frame.SetSettingsPrefix(site->GetSettingsPrefix(this));
    m_frame.SetFlatStyle((flags & kOnSiteCreateFrameStyle1) != 0);
    const bool restricted = (flags & kOnSiteCreateRestricted) != 0;
    m_frame.SetViewerRestrictions(restricted);
    const HWND parent = site->GetParentWindow(restricted ? 1 : 0);
    if (parent == nullptr)
        return 0;
    return m_frame.Create(nullptr, parent, static_cast<UINT>(controlId), rect, L"", true) ? 1 : 0;
}

int COnSiteViewerServicePaint::Open(COnSiteViewerParam* param)
{
    if (param == nullptr)
        return 0;
    m_frame.SetColorManaged((param->flags & kOnSiteViewerFlagColorManagement) != 0);
    int answer = 0;
    if (!m_frame.IsWindowAlive()) {
        answer = 0;
    } else if (param->input != nullptr) {
        CImageArray layers;
        if (ReadLayers(param->input, layers))
            answer = m_frame.OpenImages(param->name != nullptr ? param->name : L"", layers, true) ? 1 : 0;
    } else {
        m_frame.CloseDocument();
        answer = 1;
    }
    param->result = answer;
    return answer;
}

int COnSiteViewerServicePaint::Close()
{
    if (m_frame.IsWindowAlive()) {
        ::SendMessageW(m_frame.GetHandle(), WM_CLOSE, 0, 0);
        // The host takes its pane back now, whatever the frame answered.
        if (m_frame.IsWindowAlive())
            ::DestroyWindow(m_frame.GetHandle());
    }
    m_observer.SetSite(nullptr);
    return 1;
}

HWND COnSiteViewerServicePaint::GetWindow()
{
    return m_frame.IsWindowAlive() ? m_frame.GetHandle() : nullptr;
}

int COnSiteViewerServicePaint::PreTranslateMessage(MSG* message)
{
    if (message == nullptr)
        return 0;
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB)
        return 0;
    if (!m_frame.PreTranslateMessage(message)) {
        ::TranslateMessage(message);
        ::DispatchMessageW(message);
    }
    return 1;
}

int COnSiteViewerServicePaint::SetFocus()
{
    const HWND view = m_frame.GetView().GetHandle();
    if (view != nullptr)
        ::SetFocus(view);
    return 1;
}

int COnSiteViewerServicePaint::GetImageData(IImageData** data)
{
    if (data == nullptr || !m_frame.HasDocument())
        return 0;
    CKnownPtr<CImageDataMemory> output(new (std::nothrow) CImageDataMemory);
    if (!output || !m_frame.WriteSelection(output.Get()) || !output->Seek(0, 0, nullptr))
        return 0;
    *data = output.Detach();
    return 1;
}

int COnSiteViewerServicePaint::DrawWindow(HDC dc, int, int, const RECT* rect, int)
{
    if (dc == nullptr || !m_frame.IsWindowAlive())
        return 0;
    POINT origin = {};
    const bool moved = rect != nullptr && ::SetViewportOrgEx(dc, rect->left, rect->top, &origin);
    ::SendMessageW(m_frame.GetHandle(), WM_PRINT, reinterpret_cast<WPARAM>(dc),
                   PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND | PRF_NONCLIENT);
    if (moved)
        ::SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    return 1;
}

int COnSiteViewerServicePaint::NotifyWindow(WPARAM, LPARAM)
{
    if (!m_frame.IsWindowAlive())
        return 0;
    const HWND frame = m_frame.GetHandle();
    ::SendMessageW(frame, kIdleUpdateMessage, 0, 0);
    ::EnumChildWindows(frame, &SendIdleUpdate, kIdleUpdateMessage);
    return 1;
}

int COnSiteViewerServicePaint::RunCommand(int kind)
{
    UINT command = kFitPicture;
    switch (kind) {
    case 0:
        command = kZoomIn;
        break;
    case 2:
        command = kZoomOut;
        break;
    case 3:
        command = kActualSize;
        break;
    default:
        break;
    }
    if (m_frame.IsWindowAlive())
        ::SendMessageW(m_frame.GetHandle(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return 1;
}

} // namespace paint
