#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/panes/Splitter.h"

#include <memory>

class CToolBarCmdTarget;

namespace paint {

class CHistoryWindow;
class CLayerWindow;
class CPaintFrame;
class CPaintPaper;

// The lower part of the paint frame's right column: a splitter whose centre
// window is the layer window and whose bottom pane is the history window.
// It makes, shows, hides and owns both; the frame decides which show.
//
// Window thread only; the object destroys its windows (and its own window)
// when it goes first.
class CRightBar : public CSplitter
{
public:
    CRightBar();
    ~CRightBar() override;

    // A visible child of the frame's window; the panes get the frame and its
    // command target. 1 when made.
    int Create(CPaintFrame* frame);
    // Under any window, the panes without a frame.
    int Create(CWindow* parent);

    // 0: hides a shown layer window (0 when it was not shown). 1: shows it,
    // making it (shown) when there is none yet (0 when that fails). The
    // shown window is the centre window, a hidden one is taken out.
    int ShowLayers(int flag);
    // The same for the history window in the bottom pane, except that 1 on a
    // shown window answers 1 at once.
    int ShowHistory(int flag);
    int IsLayersVisible() const;
    int IsHistoryVisible() const;
    // To the panes that exist; 1.
    int Attach(CPaintPaper* paper);
    int Detach();
    // The layer window's tips; 0 for other commands or without it.
    int GetToolTipText(UINT command, CString& text);

    CLayerWindow* GetLayerWindow() const { return m_layerWindow.get(); }
    CHistoryWindow* GetHistoryWindow() const { return m_historyWindow.get(); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool MakeLayerWindow();
    bool MakeHistoryWindow();

    CPaintFrame* m_frame = nullptr;
    CToolBarCmdTarget* m_target = nullptr;
    std::unique_ptr<CLayerWindow> m_layerWindow;
    std::unique_ptr<CHistoryWindow> m_historyWindow;
};

} // namespace paint
