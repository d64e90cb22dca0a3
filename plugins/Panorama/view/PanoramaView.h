#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "plugins/Panorama/view/PanoramaViewContext.h"
#include "window/drawing/CachedDC.h"
#include "window/gdi/CachedSolidBrush.h"
#include "window/views/ScrollView.h"

#include <cstdint>

class CCmdUI;

namespace panorama {

class CPanoramaViewSite;

// The client area of the panorama window: shows one picture scaled to the
// window's height (a landscape picture) or width (a portrait one), keeps the
// scaled picture in an off-screen cache and moves it along its long axis on
// a timer, endlessly: past the end the beginning follows. The user reverses,
// stops and speeds it up or down, and moves it by dragging, the wheel or
// panning.
//
// Positions: the window rectangle is the part of the content shown. While
// the picture wraps, its left (top) edge is kept in [0, content width
// (height)), whatever the offsets were, so every blit reads inside the cache.
//
// Window thread only. The frame owns the view and is its parent window; the
// view owns its picture and its cache.
class CPanoramaView : public CScrollView
{
public:
    static constexpr UINT kControlId = 0;
    static constexpr UINT_PTR kPlayTimer = 1;
    // The frame's status pane that shows the zoom.
    static constexpr int kZoomPane = 1;
    // No single wheel, pan or drag event moves the picture further than this.
    static constexpr int kMaxEventOffset = 200;
    // Flag bit: the picture is drawn with colour management.
    static constexpr uint32_t kFlagColorManaged = 1;

    // What a layout works out for a picture in a client area; the window
    // always starts at the content's origin.
    struct LayoutResult
    {
        int vertical = 0;
        float zoom = 0.0f;
        SIZE scaled{0, 0};
        SIZE content{0, 0};
        RECT window{0, 0, 0, 0};
    };

    CPanoramaView();
    ~CPanoramaView() override;

    // A visible child of frame; takes the picture set before, lays it out and
    // starts playing forward. False when the window could not be made.
    bool Create(HWND frame, UINT id);
    void SetSite(CPanoramaViewSite* site) { m_site = site; }
    // Takes image over, leaving it empty; 0 for an empty image (the view's
    // own picture is then kept).
    int SetImage(CImage& image);
    void SetFullScreen(int fullScreen);
    // A colour reference in the low 24 bits, used when the top byte is not
    // 0; black otherwise. Takes effect at the next layout.
    void SetBackgroundColor(uint32_t color) { m_backgroundColor = color; }
    uint32_t GetBackgroundColor() const { return m_backgroundColor; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    uint32_t GetFlags() const { return m_flags; }

    void PlayForward();
    void PlayBackward();
    void Stop();
    void Faster();
    void Slower();
    // 0 when level is the current one; a level outside 1 to 11 sets 6.
    int SetSpeedLevel(int level);
    // One timer step; answers whether the picture moved.
    int Tick();

    // The layout of a picture of image size in a client area. vertical is
    // kept when wrap is 1, else worked out from the picture's proportions.
    static LayoutResult ComputeLayout(SIZE image, SIZE client, int vertical, int wrap);
    // What a wheel turn of delta moves the picture with that many lines per
    // notch (-1 or above 200: a page); within kMaxEventOffset.
    static int GetWheelOffset(short delta, int lines);
    // The colour behind the picture (a colour reference) under the rule of
    // the background colour and full screen.
    COLORREF GetOpaqueBackground() const;
    // The stock black brush, or the solid brush of the background colour.
    HBRUSH GetBackgroundBrush();

    CPanoramaViewContext& GetContext() { return m_context; }
    const CPanoramaViewContext& GetContext() const { return m_context; }
    const CImage& GetPicture() const { return m_image; }
    const CCachedDC& GetPictureCache() const { return m_cache; }
    SIZE GetClientSize() const { return m_clientSize; }
    SIZE GetContentSize() const { return m_contentSize; }
    SIZE GetScaledSize() const { return m_scaledSize; }
    // The part of the content shown, in content coordinates.
    RECT GetViewWindow() const { return m_view; }
    bool IsDragging() const { return m_dragging != 0; }
    bool IsPressed() const { return m_pressed != 0; }

    // Lays the picture out in the client area and renders the cache.
    void Layout();
    // Moves the window over the content (wrapping, or held inside the content
    // while nothing wraps); doScroll 0 only answers whether it would move.
    int ScrollContent(SIZE offset, int doScroll);
    // Copies the shown part of the cache into dc at the client's origin.
    void DrawWrapped(HDC dc);
    // The context menu, with the item that leaves or enters full screen; the
    // caller owns it. Null when the menu resource is missing.
    HMENU BuildContextMenu() const;

    // Both answer whether the command is the view's.
    bool UpdateCommand(CCmdUI* commandUI);
    // 0 when the view took the command.
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateCmdUI(CCmdUI* commandUI) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int DoMouseWheel(UINT keys, short delta, POINT point) override;
    void OnScrolled() override {}
    int OnScrollBy(SIZE offset, int doScroll) override;

private:
    void AttachImage();
    void RenderPicture();
    void UpdateZoomPane();
    void StartTimer();
    void FollowDirection(SIZE offset);
    SIZE AlongAxis(int offset) const;
    int AxisComponent(SIZE offset) const;
    void ConfigurePanning();
    void OnButtonDown(POINT point);
    void OnButtonUp();
    void DragTo(POINT point);
    void Pause();
    void ResumeAfterPress();
    void ShowContextMenu(POINT point);

    HWND m_frame = nullptr;
    CPanoramaViewSite* m_site = nullptr;
    CImage m_image;
    CCachedDC m_cache;
    int m_dragging = 0;
    POINT m_lastDrag{0, 0};
    SIZE m_clientSize{0, 0};
    SIZE m_contentSize{0, 0};
    SIZE m_scaledSize{0, 0};
    RECT m_view{0, 0, 0, 0};
    CPanoramaViewContext m_context;
    int m_pressed = 0;
    int m_resume = 0;
    int m_autoStart = 1;
    uint32_t m_backgroundColor = 0x00FFFFFF;
    CCachedSolidBrush m_backgroundBrush;
    uint32_t m_flags = 0;
};

} // namespace panorama
