#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "image/raster/Image.h"
#include "services/processors/cropboard/CropHandler.h"
#include "window/views/ImageScrollView.h"

class CAppContext;
class CCmdUI;
class CRulerWindow;

// What the crop view needs of the frame around it: its status panes, its
// rulers (null while hidden) and its end. Window thread.
class CCropboardViewSite
{
public:
    virtual void SetCropStatus(int pane, const CString& text) = 0;
    virtual CRulerWindow* GetCropRuler(bool vertical) = 0;
    // Closes the crop board with result 1 (OK) or 2 (OK & Save).
    virtual void EndCropboard(int result) = 0;

protected:
    ~CCropboardViewSite() = default;
};

// The crop board's zoomable view: shows the image, dims everything outside
// the crop rectangle, draws an optional grid, lets the user draw, move and
// resize the rectangle by mouse, keys and wheel, crops (and undoes all
// crops), copies the marked pixels and keeps the frame's rulers and status
// panes current.
//
// Crop coordinates: in crop mode 0 image pixels, the zoom only scaling the
// display; in crop mode 1 displayed pixels of the image resampled at the
// zoom, so a crop yields an image of the displayed size. The bounds are the
// image size in those coordinates.
//
// Window thread only. The frame owns the view; the view owns its images.
class CCropboardView : public CImageScrollView
{
public:
    enum : int
    {
        kDragNone = 0,
        kDragMove = 1,
        kDragResize = 2,
        kDragDraw = 3,
        kDragPan = 4,
    };
    // Status panes of the frame's bar.
    enum : int
    {
        kSelectionPane = 1,
        kGridPane = 2,
        kImageSizePane = 3,
        kZoomPane = 4,
    };
    static constexpr int kDimBrightness = -80;

    // settings: null for the program's facade.
    explicit CCropboardView(CAppContext* settings = nullptr);
    ~CCropboardView() override;

    // A visible child of parent in crop mode cropMode.
    bool CreateCropView(HWND parent, UINT id, int cropMode);
    void SetSite(CCropboardViewSite* site) { m_site = site; }
    // Before the window is made; null for the program's facade.
    void SetSettings(CAppContext* settings) { m_settings = settings; }
    // False disables both Copy commands (a package without the copy
    // permission).
    void SetCopyAllowed(bool allowed) { m_copyAllowed = allowed ? 1 : 0; }
    bool IsCopyAllowed() const { return m_copyAllowed != 0; }

    // False for a missing or empty image or one that cannot be copied.
    bool LoadImage(const CImage* image);
    // Loads image by taking its pixels over, leaving it empty; false,
    // leaving it as it was, for an empty image or one whose depth cannot
    // be raised.
    bool TakeImage(CImage& image);
    void SetCropMode(int mode);
    int GetCropMode() const { return m_cropMode; }
    // 0 none, 1 large, 2 small.
    void SetGrid(int kind);
    int GetGrid() const { return m_grid; }
    void SetShowPosition(bool show);
    bool GetShowPosition() const { return m_handler.GetShowPosition(); }
    // Keeps the top-left corner (or centres in the bounds) with the size cut
    // to the bounds.
    void SetCropSize(int width, int height, bool centre);
    void Swap();
    bool CanCrop() const;
    bool Crop();
    bool CanAccept() const { return m_cropCount > 0 || CanCrop(); }
    // OK (1) and OK & Save (2): crops when needed and ends the frame; false
    // when nothing was or could be cropped.
    bool Accept(int result);
    bool UndoAll();
    bool CanCopy() const;
    // The marked pixels on the clipboard as a device-independent bitmap:
    // 32 bits with transparency, or flattened.
    bool CopyToClipboard(bool keepAlpha);
    // One of the arrow-key commands (30298 to 30309).
    bool MoveByKey(UINT command);
    // In crop mode 0 a picture smaller than the client area is zoomed in by
    // the largest whole factor that fits.
    void FitInitially();

    CCropHandler& GetHandler() { return m_handler; }
    const CImage& GetCurrentImage() const { return m_current; }
    const CImage& GetDimmedImage() const { return m_dimmed; }
    int GetCropCount() const { return m_cropCount; }
    int GetDragState() const { return m_dragState; }
    // The image size in crop coordinates.
    SIZE GetBounds() const;
    // Clamps into the bounds and applies the rectangle.
    void SetCropRect(const CCropRectF& rect);
    // The grid line spacing in image pixels for a kind of grid, from the
    // displayed width and the image width; 0 without an image.
    static int GetGridSpacing(int displayedWidth, int imageWidth, int kind);
    int GetCurrentGridSpacing() const;
    // The client point in crop coordinates.
    void ClientToCrop(POINT point, double& x, double& y) const;
    // The rectangle in client coordinates.
    RECT GetCropScreenRect() const;
    void UpdateStatus();
    void UpdateRulers();

    // Both answer whether the command is the view's.
    bool UpdateCommand(CCmdUI* commandUI);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnMouseWheel(UINT keys, short delta, POINT point) override;
    const CImage* GetImage() override { return &m_current; }
    void DrawImage(HDC dc, const RECT& rect) override;
    HCURSOR GetCursorAt(HWND window, WPARAM hitTest, LPARAM mouseMessage) override;
    int SetZoom(double zoom) override;
    void UpdateLayout() override;
    void OnScrolled() override;

private:
    CAppContext* Settings() const;
    bool RebuildDimmed();
    // Moves the current picture to the loaded one unless that is kept
    // already; the caller then gives the current picture its new pixels.
    void KeepLoaded();
    // The rectangle cut to the bounds and moved inside them, orientation kept.
    CCropRectF Clamp(const CCropRectF& rect) const;
    void ApplyRect(const CCropRectF& rect);
    void DrawGrid(HDC dc, const RECT& rect, const RECT& clip) const;
    void OnButtonDown(POINT point, UINT keys);
    void OnMouseMove(POINT point, UINT keys);
    void OnButtonUp();
    void MoveHandle(int handle, double x, double y);
    void ClampPoint(double& x, double& y) const;
    void Changed();

    CAppContext* m_settings;
    CCropboardViewSite* m_site = nullptr;
    // The picture as loaded once a crop changed it; empty before.
    CImage m_loaded;
    CImage m_current;
    CImage m_dimmed;
    CCropHandler m_handler;
    int m_cropMode = 0;
    int m_cropCount = 0;
    double m_savedZoom = 0.0;
    CCropRectF m_savedRect;
    int m_grid = 0;
    int m_checkerBoard = 0;
    int m_colorManaged = 0;
    int m_copyAllowed = 1;
    int m_dragState = kDragNone;
    int m_dragHandle = 0;
    double m_anchorX = 0.0;
    double m_anchorY = 0.0;
    int m_ratioLock = 0;
    double m_ratio = 0.0;
};
