#pragma once

#include "base/core/Platform.h"

#include "base/threads/SingleObserverTarget.h"
#include "image/raster/Image.h"
#include "window/views/ImageScrollView.h"

class CAppContext;
class CImagePreviewObserver;

// The small zoomable view in which a processor's option dialog shows the
// result it computed: it owns the image it shows, reports left clicks in
// image pixels (the centred effects place their centre with them) and zoom
// changes to its one observer, and steps through 50 %, 100 % and fit on a
// double click. Transparent pixels show over a light checkerboard when
// "ShowCheckBoard" was on as the window was created.
//
// Threading: the dialog's thread only. Ownership: the dialog owns the view
// object; the window is a child of the dialog and goes with it.
class CImagePreview : public CImageScrollView, public CSingleObserverTarget
{
public:
    // settings: null for the program's facade.
    explicit CImagePreview(CAppContext* settings = nullptr);
    ~CImagePreview() override;

    // A visible child of owner with a tab stop and a client edge, still
    // empty and without a size: the owner moves it into place.
    bool Create(HWND owner, UINT id);
    // Takes the image's contents over, leaving it empty, and lays the view
    // out again (fit mode or the zoom kept). False for null.
    bool SetImage(CImage* image);
    const CImage* GetImage() override { return &m_image; }

    // One observer: a new one replaces the old.
    bool Subscribe(CImagePreviewObserver* observer, void* data = nullptr, int flags = 0);
    bool Unsubscribe(CImagePreviewObserver* observer);

    bool IsDoubleClickZoom() const { return m_doubleClickZoom != 0; }
    void SetDoubleClickZoom(bool zoom) { m_doubleClickZoom = zoom ? 1 : 0; }
    bool IsCheckerBoard() const { return m_checkerBoard != 0; }
    HWND GetOwner() const { return m_owner; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawImage(HDC dc, const RECT& rect) override;
    void OnZoomChanged(double zoom) override;

private:
    CAppContext* Settings() const;
    void OnLeftButtonDown(POINT point);
    void OnDoubleClick();

    CImage m_image;
    HWND m_owner = nullptr;
    int m_doubleClickZoom = 1;
    int m_checkerBoard = 0;
    CAppContext* m_settings;
};
