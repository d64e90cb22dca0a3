#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/frame/MainFrame.h"
#include "plugins/Paint/graphics/GdiPlusSession.h"
#include "plugins/Paint/service/PluginImageService.h"
#include "plugins/Paint/service/ServiceManagerProvider.h"
#include "services/model/ExplorerInterfaces.h"
#include "window/core/MessageDispatcher.h"

#include <optional>

namespace paint {

// What a run of the editor and a run of the viewer share: the paint frame
// over the request's layers, owned by the host's main window, and a message
// loop of its own that holds the caller until the frame is gone. Other
// windows keep getting their messages through that loop. A WM_QUIT that
// arrives meanwhile ends the loop and is posted again for the loops outside
// it; the run then counts as not ended.
//
// GDI+ runs from the first run until the worker goes, after its frame: the
// frame's brushes and pictures are GDI+ objects that must be gone before
// GDI+ ends.
class CPaintFrameRun : public CMessageDispatcher, public CServiceManagerProvider, private CPaintFrameObserver
{
public:
    CMainFrame& GetFrame() { return m_frame; }
    CPluginImageService& GetImageService() { return m_imageService; }

protected:
    struct SFrameRun
    {
        HWND owner = nullptr;
        IImageData* input = nullptr;
        // The document's name; empty for null.
        const wchar_t* name = nullptr;
        IWindowController* controller = nullptr;
        bool colorManaged = false;
        bool flatStyle = false;
        bool viewer = false;
        // Where the frame's settings keys sit.
        const wchar_t* settingsPrefix = L"";
    };

    CPaintFrameRun() = default;
    ~CPaintFrameRun() = default;

    // Shows the frame over the input's layers and returns once it is gone:
    // true with `ended` false when a WM_QUIT ended the loop first. False when
    // the layers could not be read or the frame could not be made or take
    // them; a frame that was made closes through its normal path first, which
    // gives the main window back.
    bool RunFrame(const SFrameRun& run, bool& ended);

private:
    void OnPaintFrameDestroyed(CPaintFrame*) override { EndLoop(); }

    // In this order: the frame borrows the image service, and both use GDI+.
    std::optional<CGdiPlusSession> m_gdiPlus;
    CPluginImageService m_imageService{this};
    CMainFrame m_frame;
};

} // namespace paint
