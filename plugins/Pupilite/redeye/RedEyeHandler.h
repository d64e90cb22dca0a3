#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "window/views/RectHandles.h"

#include <memory>

namespace pupilite {

// The eye rectangle of the red-eye editor, in image pixels as four
// floating-point edges. While the user drags, right may lie before left and
// bottom above top: nothing here normalises the edges unless asked to.
// It draws itself at a zoom (ellipse, centre cross, coordinate labels,
// corner handles), answers which handle a point hits and which cursor
// belongs to a hit.
//
// A value object embedded in the red-eye view; window thread only. It holds
// no window, device context or image: Draw borrows the caller's context and
// leaves its mix mode to the caller (the view draws with R2_NOTXORPEN so
// that a second draw at the same place erases the first).
class CRedEyeHandler : public CRectHandleCodes
{
public:
    // Of the hit codes, HitTest and DrawHandles only use the corners; the
    // edge middles exist for GetHandleRect and GetCursor.

    // A size limit of -1 on either axis means no limit on that axis.
    static constexpr int kNoLimit = -1;
    // Every coordinate label sits in a box of this size.
    static constexpr int kLabelWidth = 100;
    static constexpr int kLabelHeight = 20;

    CRedEyeHandler();
    virtual ~CRedEyeHandler() = default;
    CRedEyeHandler(const CRedEyeHandler&) = delete;
    CRedEyeHandler& operator=(const CRedEyeHandler&) = delete;

    // Rectangle (0, 0, 0, 0), 4 x 4 handles, no size limits, style 0,
    // labels on.
    virtual void Reset();
    virtual std::unique_ptr<CRedEyeHandler> Clone() const;
    virtual void CopyFrom(const CRedEyeHandler& other);
    // Each edge rounded as trunc(edge + 0.5); not normalised.
    virtual void GetRect(RECT& rect) const;
    // Sets the edges, then applies the size limits by moving the right and
    // bottom edges only.
    virtual void SetRect(double left, double top, double right, double bottom);
    // Normalised first.
    virtual void SetRectFrom(const RECT& rect);
    virtual void Offset(double dx, double dy);
    // One edge, no limits.
    virtual void SetLeft(double value);
    virtual void SetRight(double value);
    virtual void SetTop(double value);
    virtual void SetBottom(double value);
    virtual void SetMinSize(SIZE size) { m_minSize = size; }
    virtual SIZE GetMinSize() const { return m_minSize; }
    virtual void SetMaxSize(SIZE size) { m_maxSize = size; }
    virtual SIZE GetMaxSize() const { return m_maxSize; }
    virtual void SetSizeLimits(SIZE minimum, SIZE maximum);
    // Non-zero: Draw adds the corner handles.
    virtual void SetStyle(int style) { m_style = style; }
    virtual int GetStyle() const { return m_style; }
    // Both rectangles normalised; true when they overlap.
    virtual bool IntersectsRect(const RECT& rect) const;
    // rect is this handler's rectangle already in the caller's coordinates.
    // The corner squares are tried bottom-right, bottom-left, top-right,
    // top-left, so a handle wins over the inside and reaches past the
    // rectangle's right and bottom edges.
    virtual int HitTest(POINT point, const RECT& rect) const;
    virtual int HitTestView(POINT point) const;
    virtual void Draw(HDC dc, double zoom, POINT offset);
    // A shared system cursor (not to be destroyed), null for codes without
    // one.
    virtual HCURSOR GetCursor(int hit) const;
    // GetRect with an edge that crossed its opposite collapsed onto it.
    virtual void GetNormalizedRect(RECT& rect) const;
    virtual void DrawHandles(HDC dc, const RECT& viewRect) const;
    // The handle square of a code around its point of rect; empty for
    // codes without a point.
    virtual void GetHandleRect(RECT& out, int hit, const RECT& rect) const;

    // The rectangle at zoom, moved by offset, normalised.
    CRect ToViewRect(double zoom, POINT offset) const;
    void DrawEllipse(HDC dc, const RECT& viewRect) const;
    void DrawCross(HDC dc, const RECT& viewRect) const;
    void DrawLabels(HDC dc, const RECT& viewRect) const;

    bool GetShowLabels() const { return m_showLabels != 0; }
    void SetShowLabels(bool show) { m_showLabels = show ? 1 : 0; }
    SIZE GetHandleSize() const { return m_handleSize; }
    void SetHandleSize(SIZE size) { m_handleSize = size; }
    double GetZoom() const { return m_zoom; }
    double GetLeft() const { return m_left; }
    double GetTop() const { return m_top; }
    double GetRight() const { return m_right; }
    double GetBottom() const { return m_bottom; }

private:
    void ApplyLimits();

    double m_left = 0.0;
    double m_right = 0.0;
    double m_top = 0.0;
    double m_bottom = 0.0;
    SIZE m_handleSize{4, 4};
    SIZE m_minSize{kNoLimit, kNoLimit};
    SIZE m_maxSize{kNoLimit, kNoLimit};
    double m_zoom = 1.0;
    int m_style = 0;
    int m_showLabels = 1;
};

} // namespace pupilite
