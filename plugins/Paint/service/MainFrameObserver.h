#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/frame/MainFrame.h"

class IOnSiteViewer;
class IOnSiteViewerSite;

namespace paint {

// The embedded viewer's status part: of the frame's status panes, 3, 4 and
// 5 go on to the host's panes 2, 0 and 1 through the site; the others stay
// in the frame. Nothing goes anywhere without a site. Holds its viewer and
// the host's site, neither owned. Window thread.
class CMainFrameObserver final : public CMainFrameStatusObserver
{
public:
    explicit CMainFrameObserver(IOnSiteViewer* viewer) : m_viewer(viewer) {}

    void SetSite(IOnSiteViewerSite* site) { m_site = site; }
    IOnSiteViewerSite* GetSite() const { return m_site; }
    IOnSiteViewer* GetViewer() const { return m_viewer; }

    void OnStatusText(int pane, const wchar_t* text, int extra) override;

    // The host pane of a frame pane, or -1 for a pane the host does not
    // show.
    static int HostPaneOf(int pane);

private:
    IOnSiteViewer* m_viewer;
    IOnSiteViewerSite* m_site = nullptr;
};

} // namespace paint
