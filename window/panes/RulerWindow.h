#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "window/core/Window.h"
#include "window/drawing/PaintBuffer.h"

// The thin child window along one edge of a zoomable picture that shows its
// measuring scale: numbered major ticks at least 60 pixels apart, up to three
// levels of shorter minor ticks, a highlighted band for the selected range
// and a one-pixel marker line at the pointer's position. The owner gives the
// scale (pixels per unit), the unit value at the ruler's top or left edge,
// the selection and the marker, all in units; the ruler works out the tick
// spacing itself. A unit value v lies (v - origin) x scale pixels from that
// edge. Paints through a paint buffer. Window thread only; the object does
// not destroy its window.
class CRulerWindow : public CWindow
{
public:
    // vertical: units run downwards and ticks are horizontal lines.
    explicit CRulerWindow(bool vertical);
    ~CRulerWindow() override = default;

    // A visible child of parent at 0, 0, 0, 0 with control id 0.
    bool CreateRuler(CWindow* parent);

    // A scale of 0 or below (or not a number) would never reach the 60-pixel
    // major step: it is refused with false and the previous scale kept.
    bool SetScale(double pixelsPerUnit);
    void SetOrigin(float origin);
    void SetSelection(float start, float length);
    void ShowSelection(bool show);
    // Repaints only the bands around the old and the new marker.
    void SetMarker(float marker);

    bool IsVertical() const { return m_vertical; }
    double GetScale() const { return m_scale; }
    float GetOrigin() const { return m_origin; }
    float GetMarker() const { return m_marker; }
    bool IsSelectionShown() const { return m_showSelection; }
    float GetSelectionStart() const { return m_selectionStart; }
    float GetSelectionLength() const { return m_selectionLength; }

    // The selection band in rect's coordinates; empty when it is hidden or
    // has no width.
    CRect GetSelectionRect(const RECT& rect) const;
    // The band SetMarker repaints for a marker at value.
    CRect GetMarkerBand(const RECT& rect, float value) const;
    // Draws the whole ruler into dc over rect (in dc's logical coordinates).
    void DrawRuler(HDC dc, const RECT& rect);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawScale(HDC dc, const RECT& rect, const RECT& marker, bool highlighted);
    void DrawTicks(HDC dc, double position, double interval, int depth, double start, double length,
                   int level);
    void DrawLabel(HDC dc, const RECT& rect, int tick, double interval, double value, COLORREF color);
    CRect GetMarkerRect(const RECT& rect) const;
    // The strip from first to last pixel (last exclusive) across the ruler.
    CRect GetBand(const RECT& rect, int first, int last) const;
    void InvalidateAll();
    void OnPaint();

    bool m_vertical;
    double m_scale = 1.0;
    float m_origin = 0.0f;
    float m_marker = 0.0f;
    bool m_showSelection = true;
    float m_selectionStart = 0.0f;
    float m_selectionLength = 0.0f;
    CPaintBuffer m_buffer;
};
