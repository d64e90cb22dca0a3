#pragma once

#include "base/core/Platform.h"

#include "mainwindow/carousel/CarouselLeftToolBar.h"
#include "mainwindow/carousel/CarouselPicker.h"
#include "mainwindow/carousel/CarouselRightToolBar.h"
#include "window/bars/ControlBar.h"
#include "window/theme/BackgroundPainterSupport.h"

class CFloatingEventHandler;
class CImageController;
class CImageWindow;
class CToolBarCmdTarget;

// The carousel of the screen tool window: the thumbnail strip between a
// small tool bar at each end. It claims whole 4:3 cells of the room it is
// offered (none while shrunk) and lends its background to its tool bars.
// Window thread only; the object destroys its window at the latest.
class CCarouselBar : public CControlBar, public CBackgroundPainterSupport
{
public:
    explicit CCarouselBar(const CScreenBarEnvironment& environment);
    ~CCarouselBar() override;

    CCarouselBar(const CCarouselBar&) = delete;
    CCarouselBar& operator=(const CCarouselBar&) = delete;

    // The handler, painter and command target are lent and given before
    // Create; any may be null. False when a part could not be made.
    void SetEventHandler(CFloatingEventHandler* handler) { m_handler = handler; }
    void SetOuterPainter(CBackgroundPainterSupport* painter) { m_outer = painter; }
    void SetCommandTarget(CToolBarCmdTarget* target) { m_target = target; }
    bool Create(CWindow* parent, const RECT& rect);

    // 1 when the flag changed.
    int SetShrinked(bool shrink);
    bool IsShrunk() const { return m_shrunk != 0; }
    // Tool sizes 0 to 3 pick the end bars' pictures.
    void SetToolSize(int size);
    void RecreateButtons();

    // The end bars' width and the strip's claim of whole cells in free pixels
    // at height (less the strip's 2-pixel margins); 0 when total cannot hold
    // the end bars.
    int GetPreferredWidth(int total, int free, int height) const;
    // The end bars and as many whole cells as rect holds, up to the
    // picker's maximum; 0 when rect cannot hold the end bars.
    int GetWidthFor(const RECT& rect) const;
    static int ComputePreferredWidth(int total, int free, int height, int tools, int maxCells);
    static int ComputeWidthFor(int width, int height, int tools, int maxCells);
    // The end bars' content widths together (0 for a bar without window).
    int GetToolsWidth() const;

    bool IsHovered() const;
    void SetSources(CImageController* controller, CImageWindow* imageWindow)
    {
        m_picker.SetSources(controller, imageWindow);
    }
    bool Attach();
    void Detach();
    void Layout();

    CCarouselPicker& GetPicker() { return m_picker; }
    CCarouselLeftToolBar& GetLeftBar() { return m_left; }
    CCarouselRightToolBar& GetRightBar() { return m_right; }

    // CBackgroundPainterSupport.
    HWND GetPainterWindow() const override { return m_window; }
    void PaintBackground(HDC dc, const RECT& client) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool CreateParts();

    CScreenBarEnvironment m_environment;
    CFloatingEventHandler* m_handler = nullptr;
    CBackgroundPainterSupport* m_outer = nullptr;
    CToolBarCmdTarget* m_target = nullptr;
    CCarouselLeftToolBar m_left;
    CCarouselPicker m_picker;
    CCarouselRightToolBar m_right;
    int m_shrunk = 0;
};
