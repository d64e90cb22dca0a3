#pragma once

#include "base/core/Platform.h"

#include "window/views/RectHandles.h"

class CImage;

// The crop rectangle in floating point, as its four sides; not necessarily
// normalised while a side is dragged across the opposite one.
struct CCropRectF
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// The crop board's rectangle: kept in the view's crop coordinates (image
// pixels in coordinate mode 0, displayed pixels in mode 1), mapped to the
// screen by the zoom and an offset, drawn with its outline, centre cross,
// handles and coordinate labels, hit-tested, given cursors, and held to a
// width/height ratio while a handle is dragged.
//
// A value object of the crop view; window thread only. The image it draws
// inside the rectangle is borrowed from the view.
class CCropHandler : public CRectHandleCodes
{
public:
    // Ratio modes of ApplyRatio.
    enum : int
    {
        kRatioFree = 0,
        kRatioSquare = 1,
        kRatioGiven = 2,
    };
    static constexpr int kLabelWidth = 100;
    static constexpr int kLabelHeight = 20;
    static constexpr int kCrossSize = 20;

    CCropHandler() = default;
    virtual ~CCropHandler() = default;
    CCropHandler(const CCropHandler&) = delete;
    CCropHandler& operator=(const CCropHandler&) = delete;

    // Empty rectangle, 6 x 6 handles, handles hidden, labels on.
    virtual void Reset();
    // A new handler with this one's rectangle and flags; the caller owns it.
    virtual CCropHandler* Clone() const;
    virtual void CopyFrom(const CCropHandler& other);
    // Each side rounded half up.
    virtual void GetRect(RECT& rect) const;
    virtual void SetRect(const CCropRectF& rect);
    virtual void SetRect(double left, double top, double right, double bottom);
    // Normalised first.
    virtual void SetRect(const RECT& rect);
    virtual void Offset(double dx, double dy);
    virtual void SetLeft(double value) { m_rect.left = value; }
    virtual void SetRight(double value) { m_rect.right = value; }
    virtual void SetTop(double value) { m_rect.top = value; }
    virtual void SetBottom(double value) { m_rect.bottom = value; }
    virtual void SetShowHandles(bool show) { m_showHandles = show ? 1 : 0; }
    virtual bool GetShowHandles() const { return m_showHandles != 0; }
    virtual bool Intersects(const RECT& rect) const;
    // The highest-numbered handle whose square holds point, else kInside or
    // kOutside; screen is the rectangle as drawn.
    virtual int HitTest(POINT point, const RECT& screen) const;
    // HitTest against the rectangle at the zoom of the last drawing, moved
    // by offset.
    virtual int HitTestAt(POINT point, POINT offset) const;
    // imageArea: where the whole image lies in dc; clip: the part to paint;
    // offset: where crop coordinate 0, 0 lies in dc.
    virtual void Draw(HDC dc, const RECT& imageArea, const RECT& clip, POINT offset, double zoom);
    // A shared system cursor, null for kOutside and unknown handles.
    virtual HCURSOR GetCursor(int handle) const;
    virtual void DrawHandles(HDC dc, const RECT& screen) const;
    virtual void GetHandleRect(RECT& rect, int handle, const RECT& screen) const;

    // The rectangle on the screen: scaled by zoom in coordinate mode 0,
    // rounded, normalised and moved by offset.
    RECT GetScreenRect(double zoom, POINT offset) const;
    // Holds the rectangle to ratio (width over height) while handle is
    // dragged to point (see the ratio modes).
    void ApplyRatio(int handle, int mode, double ratio, double x, double y);

    const CCropRectF& GetRectF() const { return m_rect; }
    double GetWidth() const { return m_rect.right - m_rect.left; }
    double GetHeight() const { return m_rect.bottom - m_rect.top; }
    void Normalize();
    int GetCoordinateMode() const { return m_coordinateMode; }
    void SetCoordinateMode(int mode) { m_coordinateMode = mode; }
    double GetZoom() const { return m_zoom; }
    SIZE GetHandleSize() const { return m_handleSize; }
    bool GetShowPosition() const { return m_showPosition != 0; }
    void SetShowPosition(bool show) { m_showPosition = show ? 1 : 0; }
    void SetImage(const CImage* image) { m_image = image; }
    const CImage* GetImage() const { return m_image; }
    void SetDrawFlags(bool checkerBoard, bool colorManaged)
    {
        m_checkerBoard = checkerBoard ? 1 : 0;
        m_colorManaged = colorManaged ? 1 : 0;
    }

private:
    void DrawLabels(HDC dc, const RECT& screen) const;

    CCropRectF m_rect;
    SIZE m_handleSize{6, 6};
    int m_coordinateMode = 0;
    double m_zoom = 1.0;
    int m_showHandles = 0;
    const CImage* m_image = nullptr;
    int m_showPosition = 1;
    int m_checkerBoard = 0;
    int m_colorManaged = 0;
};
