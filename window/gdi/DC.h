#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Point.h"
#include "base/geometry/Rect.h"
#include "base/geometry/Size.h"
#include "base/text/String.h"
#include "window/gdi/GdiObject.h"

class CWindow;

namespace gdi {

// A device context pair: the output DC receives the drawing, the attribute DC
// answers queries. Every state setter goes to both, so a pair split for
// drawing on one context and measuring on another stays in step; with one
// shared context each call is made once. Attached contexts are registered in
// the calling thread's DC map.
//
// Ownership: an attached CDC owns its output DC and deletes it (DeleteDC);
// the kinds below give back what they obtained in the way they obtained it,
// and CTempDC owns nothing. Window thread only.
class CDC
{
public:
    CDC() = default;
    virtual ~CDC();

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    virtual void SetAttribDC(HDC dc) { m_attribDC = dc; }
    virtual void SetOutputDC(HDC dc) { m_outputDC = dc; }
    virtual void ReleaseAttribDC() { m_attribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_outputDC = nullptr; }
    // -1 when the two contexts differ and both saved: restore with -1.
    virtual int SaveDC();
    virtual BOOL RestoreDC(int saved);
    virtual HGDIOBJ SelectStockObject(int index);
    // The previous handle, never a wrapper.
    virtual HGDIOBJ SelectObject(CGdiObject* object);
    virtual COLORREF SetBkColor(COLORREF color);
    virtual COLORREF SetTextColor(COLORREF color);
    virtual int SetMapMode(int mode);
    virtual CPoint SetViewportOrg(int x, int y);
    virtual CPoint OffsetViewportOrg(int dx, int dy);
    virtual CSize SetViewportExt(int cx, int cy);
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    virtual CSize SetWindowExt(int cx, int cy);
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    virtual int GetClipBox(RECT* rect) const;
    virtual BOOL PtVisible(int x, int y) const;
    virtual BOOL RectVisible(const RECT* rect) const;
    // windows.h renames TextOut, ExtTextOut, TabbedTextOut, DrawText and
    // GrayString to their W forms in declarations and calls alike.
    virtual BOOL TextOut(int x, int y, const wchar_t* text, int count);
    virtual BOOL ExtTextOut(int x, int y, UINT options, const RECT* clip, const wchar_t* text, UINT count,
                            const int* spacing);
    virtual CSize TabbedTextOut(int x, int y, const wchar_t* text, int count, int tabCount,
                                const int* tabStops, int tabOrigin);
    virtual int DrawText(const wchar_t* text, int count, RECT* rect, UINT format);
    virtual BOOL GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y,
                            int width, int height);
    virtual int Escape(int escape, int inputSize, const char* input, void* output);

    // 0 for null; otherwise owns and registers the handle as both contexts.
    int Attach(HDC dc);
    HDC Detach();
    BOOL DeleteDC();
    static CDC* FromHandle(HDC dc);

    HDC GetSafeHdc() const { return m_outputDC; }
    HDC GetOutputDC() const { return m_outputDC; }
    HDC GetAttribDC() const { return m_attribDC; }
    operator HDC() const { return m_outputDC; }

    // Both contexts.
    CPoint SetWindowOrg(int x, int y);
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    HPEN SelectObject(CPen* pen);
    HBRUSH SelectObject(CBrush* brush);
    HFONT SelectObject(CFont* font);
    // The region type.
    int SelectObject(CRgn* region);
    // A bitmap goes into the output DC only.
    HBITMAP SelectObject(CBitmap* bitmap);
    int SelectClipRgn(CRgn* region);
    int SelectClipRgn(CRgn* region, int mode);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT& rect)
    {
        return ExcludeClipRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT& rect)
    {
        return IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    int OffsetClipRgn(int x, int y);
    int SetBkMode(int mode);
    int SetPolyFillMode(int mode);
    int SetROP2(int mode);
    int SetStretchBltMode(int mode);
    int SetArcDirection(int direction);
    DWORD SetMapperFlags(DWORD flags);
    // The attribute DC's answer; GDI_ERROR without one, even when the output
    // DC was changed.
    UINT SetTextAlign(UINT flags);
    int SetTextCharacterExtra(int extra);

    // Attribute DC.
    int GetMapMode() const { return ::GetMapMode(m_attribDC); }
    CPoint GetViewportOrg() const;
    CSize GetViewportExt() const;
    CPoint GetWindowOrg() const;
    CSize GetWindowExt() const;
    COLORREF GetBkColor() const { return ::GetBkColor(m_attribDC); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_attribDC); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_attribDC); }
    int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_attribDC); }
    CPoint GetCurrentPosition() const;
    HGDIOBJ GetCurrentFont() const { return ::GetCurrentObject(m_attribDC, OBJ_FONT); }
    HGDIOBJ GetCurrentPen() const { return ::GetCurrentObject(m_attribDC, OBJ_PEN); }
    HGDIOBJ GetCurrentBrush() const { return ::GetCurrentObject(m_attribDC, OBJ_BRUSH); }
    HGDIOBJ GetCurrentBitmap() const { return ::GetCurrentObject(m_attribDC, OBJ_BITMAP); }
    CSize GetTextExtent(const wchar_t* text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_attribDC, metrics); }
    int GetTextFace(int count, wchar_t* face) const { return ::GetTextFaceW(m_attribDC, count, face); }
    int GetTextFace(CString& face) const;
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_attribDC, index); }

    // Output DC.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL PolylineTo(const POINT* points, int count);
    BOOL PolyBezierTo(const POINT* points, int count);
    BOOL ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    BOOL BitBlt(int x, int y, int width, int height, const CDC* source, int sx, int sy, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, const CDC* source, int sx, int sy, int sw, int sh,
                    DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop)
    {
        return ::PatBlt(m_outputDC, x, y, width, height, rop);
    }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_outputDC, l, t, r, b); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_outputDC, l, t, r, b); }
    int FillRect(const RECT* rect, CBrush* brush);
    int FrameRect(const RECT* rect, CBrush* brush);
    BOOL InvertRect(const RECT* rect) { return ::InvertRect(m_outputDC, rect); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_outputDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_outputDC, x, y, color); }
    BOOL SetPixelV(int x, int y, COLORREF color) { return ::SetPixelV(m_outputDC, x, y, color); }
    int StartDoc(const DOCINFOW* info) { return ::StartDocW(m_outputDC, info); }
    int StartPage() { return ::StartPage(m_outputDC); }
    int EndPage() { return ::EndPage(m_outputDC); }
    int EndDoc() { return ::EndDoc(m_outputDC); }
    int AbortDoc() { return ::AbortDoc(m_outputDC); }
    HWND GetWindow() const { return ::WindowFromDC(m_outputDC); }
    BOOL TextOut(int x, int y, const CString& text);
    int DrawText(const CString& text, RECT* rect, UINT format);
    BOOL SelectClipPath(int mode);
    BOOL BeginPath() { return ::BeginPath(m_outputDC); }
    BOOL EndPath() { return ::EndPath(m_outputDC); }

    // GetLayout and SetLayout looked up at every call; without the export
    // GetLayout answers GDI_ERROR with ERROR_CALL_NOT_IMPLEMENTED, and
    // SetLayout the same unless asked for layout 0, which answers 0.
    DWORD GetLayout() const;
    DWORD SetLayout(DWORD layout);

    // Fills with ExtTextOut; the background colour stays set.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillSolidRect(const RECT& rect, COLORREF color);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    // Played into a metafile DC as it stands; otherwise record by record so
    // that state records reach both contexts of a split pair.
    BOOL PlayMetaFile(HMETAFILE metafile);

    void DeviceToLogical(SIZE* size) const;
    void LogicalToDevice(SIZE* size) const;
    void DeviceToHimetric(SIZE* size);
    void HimetricToDevice(SIZE* size);
    void LogicalToHimetric(SIZE* size);
    void HimetricToLogical(SIZE* size);

protected:
    HDC m_outputDC = nullptr;
    HDC m_attribDC = nullptr;
};

// BeginPaint on construction, EndPaint on destruction.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWindow* window);
    ~CPaintDC() override;
    const PAINTSTRUCT& GetPaintStruct() const { return m_paint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// GetDC of the window (the screen for null), released on destruction.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWindow* window);
    ~CClientDC() override;

private:
    HWND m_window;
};

// GetWindowDC of the window (the screen for null), released on destruction.
class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWindow* window);
    ~CWindowDC() override;

private:
    HWND m_window;
};

// Borrows a context: not registered, neither released nor deleted.
class CTempDC : public CDC
{
public:
    explicit CTempDC(HDC dc);
    ~CTempDC() override;
};

// The module GetLayout and SetLayout are looked up in: GDI32 unless a test
// names another (null restores GDI32).
void SetLayoutFunctionsModule(HMODULE module);

} // namespace gdi
