#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Point.h"
#include "base/geometry/Rect.h"
#include "base/geometry/Size.h"
#include "image/raster/DrawCache.h"
#include "window/views/ScrollView.h"

class CImage;

// A scroll view that shows one image at a zoom factor with a margin around
// it, centred when smaller than the window and scrollable when larger. It fits
// the image to the window (shrinking only) until an explicit zoom, zooms in
// steps with Ctrl (step table) or Shift (one percent) and the wheel, keeping
// the middle of the view in place, lets the user drag the image with the left
// button under capture, scrolls by itself while a drag leaves the window, and
// converts between client coordinates and image pixels both ways.
//
// It does not own the image: a derived view answers GetImage and calls
// Refresh when that image or its size changes. It keeps the scratch memory of
// the image drawing, so repaints allocate nothing. Client coordinates are the
// window's; content coordinates add the scroll-bar positions (the view never
// centres content the scroll view's way); image coordinates are pixels of the
// unzoomed image. Window thread only.
class CImageScrollView : public CScrollView
{
public:
    static constexpr int kDragMode = 4;

    CImageScrollView();
    ~CImageScrollView() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnMouseWheel(UINT keys, short delta, POINT point) override;

    virtual int GetImageMargin() { return 20; }
    virtual int GetLineDivisor() { return 10; }
    // The image to show, or null.
    virtual const CImage* GetImage() = 0;
    virtual void Refresh() { UpdateLayout(); }
    virtual void PrepareDC(HDC dc) { CScrollView::OnPrepareDC(dc); }
    virtual void OnDraw(HDC dc);
    virtual HCURSOR GetCursorAt(HWND window, WPARAM hitTest, LPARAM mouseMessage) { return nullptr; }
    virtual void DrawImage(HDC dc, const RECT& rect);
    virtual int Zoom(double zoom);
    virtual int SetZoom(double zoom);
    virtual void SetHorzPos(int position);
    virtual void SetVertPos(int position);
    virtual void UpdateLayout();
    virtual void UpdateImageRect();
    virtual void UpdateScrollSizes();
    virtual void OnImageSized();
    virtual void OnZoomChanged(double zoom) {}

    int CreateView(HWND parent, UINT id, DWORD style, const RECT* rect, bool clientEdge);
    int CreateView(CWindow* parent, UINT id, DWORD style, const RECT* rect, bool clientEdge);
    double GetZoom() const { return m_zoom; }
    int ZoomToFit();
    bool IsFitToWindow() const { return m_fitToWindow != 0; }
    void SetFitToWindow(bool fit) { m_fitToWindow = fit ? 1 : 0; }
    void FitToWindow();
    // Mode 0: the step table; 1: one percent.
    void ZoomStep(bool zoomIn, int mode);
    int ZoomKeepingCentre(double zoom);
    CSize GetImageSize() const { return m_imageSize; }
    CSize ReadImageSize();
    CSize GetZoomedImageSize() const;
    CSize GetImageSizeWithMargins();
    const CRect& GetImageRect() const { return m_imageRect; }
    void GetLayoutRect(const RECT& client, RECT& layout);
    CSize GetLayoutSize();
    void DeflateByMargin(const RECT& in, RECT& out);
    void ContentToClient(RECT& rect) const;
    void ClientToContent(RECT& rect) const;
    void ClientToZoomedImage(POINT& point) const;
    void ClientToZoomedImage(RECT& rect) const;
    void RemoveZoom(POINT& point) const;
    void RemoveZoom(RECT& rect) const;
    void ApplyZoom(POINT& point) const;
    void ApplyZoom(RECT& rect) const;
    void ClientToImage(POINT& point) const;
    void ClientToImage(RECT& rect) const;
    void ClientToImageOffset(POINT& point) const;
    void ZoomedImageToClient(POINT& point) const;
    void ZoomedImageToClient(RECT& rect) const;
    void ImageToClient(POINT& point) const;
    void ImageToClient(RECT& rect) const;
    int ScrollHorz(int delta);
    int ScrollVert(int delta);
    int DragScrollBy(SIZE offset);
    CSize AutoScrollAtEdge(POINT point);
    void BeginDrag(POINT point);
    void DragTo(POINT point);
    void EndDrag();
    int GetMouseMode() const { return m_mouseMode; }
    DrawCache& GetDrawCache() { return m_drawCache; }

protected:
    CPoint GetBarPositions() const;
    int ScrollBar(int bar, int delta);

    CSize m_imageSize{0, 0};
    CRect m_imageRect{0, 0, 0, 0};
    double m_zoom = 1.0;
    int m_fitToWindow = 1;
    int m_mouseMode = 0;
    CPoint m_lastDragPoint{0, 0};
    DrawCache m_drawCache;
};
