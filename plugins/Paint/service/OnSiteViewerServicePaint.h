#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/frame/MainFrame.h"
#include "plugins/Paint/graphics/GdiPlusSession.h"
#include "plugins/Paint/service/MainFrameObserver.h"
#include "plugins/Paint/service/PluginImageService.h"
#include "plugins/Paint/service/ServiceManagerProvider.h"
#include "services/model/ExplorerInterfaces.h"

#include <optional>

namespace paint {

// The paint viewer embedded in a host window: Create makes the paint frame
// a visible child of the window the host's site names, with the settings
// prefix the site gives; Open shows layers in it read-only (or puts the
// image down when the request carries none); Close destroys it. The frame's
// status panes 3 to 5 go on to the site (CMainFrameObserver). The program
// itself never embeds one.
//
// GDI+ runs from Create until the worker goes, after its frame, whose
// brushes and pictures are GDI+ objects.
//
// Made by the viewer, driven and released by the host on the main thread;
// the site is the host's and is never released here.
class COnSiteViewerServicePaint final : public IOnSiteViewerService, public CServiceManagerProvider
{
public:
    // The frame's zoom commands by RunCommand's kind.
    static constexpr UINT kZoomIn = 30116;
    static constexpr UINT kZoomOut = 30115;
    static constexpr UINT kActualSize = 30123;
    static constexpr UINT kFitPicture = 30117;
    // The framework's idle command-update message.
    static constexpr UINT kIdleUpdateMessage = 0x8001;

    explicit COnSiteViewerServicePaint(IOnSiteViewer* viewer) : m_viewer(viewer), m_observer(viewer) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }
    IOnSiteViewer* GetViewer() override { return m_viewer; }
    IOnSiteViewerService* Clone() override;
    // 0 without a site or parent window; else whether the frame was made.
    int Create(IOnSiteViewerSite* site, int controlId, const RECT* rect, int flags) override;
    void SetController(IWindowController* controller) override { m_controller = controller; }
    // Writes the answer into the request's result too.
    int Open(COnSiteViewerParam* param) override;
    int Close() override;
    HWND GetWindow() override;
    // Tab is left to the host (0); everything else goes to the frame's
    // accelerators or is dispatched (1).
    int PreTranslateMessage(MSG* message) override;
    int SetFocus() override;
    int Reserved11() override { return 0; }
    // The selection as new image data the caller owns; 0 without a
    // document, with an empty selection or without an out-pointer.
    int GetImageData(IImageData** data) override;
    // The frame and its children painted into dc at rect's top-left corner.
    int DrawWindow(HDC dc, int value1, int value2, const RECT* rect, int flags) override;
    // The idle command update, sent to the frame and every descendant.
    int NotifyWindow(WPARAM value1, LPARAM value2) override;
    int HasDocument() override { return m_frame.HasDocument() ? 1 : 0; }
    // 0 Zoom In, 2 Zoom Out, 3 Actual Size, anything else Fit Picture.
    int RunCommand(int kind) override;

    IServiceManager* GetServiceManager() override;

    CMainFrame& GetFrame() { return m_frame; }
    CMainFrameObserver& GetObserver() { return m_observer; }

private:
    ~COnSiteViewerServicePaint() override;

    IOnSiteViewer* m_viewer;
    IWindowController* m_controller = nullptr;
    std::optional<CGdiPlusSession> m_gdiPlus;
    CMainFrameObserver m_observer;
    CPluginImageService m_imageService{this};
    CMainFrame m_frame;
};

} // namespace paint
