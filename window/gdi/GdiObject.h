#pragma once

#include "base/core/Platform.h"

// The framework's GDI object and device-context wrappers live in namespace
// gdi: the base library's owner templates (base/graphics/GdiOwners.h) use the
// names CGdiObject and CClientDC for lighter owners, and drawing code may see
// both headers.
namespace gdi {

class CBitmap;

// The base of the GDI object wrappers: owns one object handle, registered in
// the calling thread's GDI object map while attached, and deleted by the
// destructor. Window thread only: the map entry is the attaching thread's.
class CGdiObject
{
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // 0 for null; otherwise takes and registers the handle, 1.
    int Attach(HGDIOBJ object);
    // Unregisters and hands the handle to the caller; null when empty.
    HGDIOBJ Detach();
    // DeleteObject of the detached handle; 0 when empty.
    BOOL DeleteObject();
    // The wrapper attached on this thread for the handle, or null.
    static CGdiObject* FromHandle(HGDIOBJ object);

    HGDIOBJ GetHandle() const { return m_object; }
    operator HGDIOBJ() const { return m_object; }

protected:
    HGDIOBJ m_object = nullptr;
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles);
    ~CPen() override { DeleteObject(); }
    operator HPEN() const { return static_cast<HPEN>(m_object); }
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    CBrush(int hatch, COLORREF color);
    explicit CBrush(COLORREF color);
    explicit CBrush(const CBitmap* bitmap);
    ~CBrush() override { DeleteObject(); }
    // Null passes a null bitmap. False when the creation failed.
    bool CreatePatternBrush(const CBitmap* bitmap);
    // A packed DIB in global memory.
    bool CreateDIBPatternBrush(HGLOBAL packedDib, UINT usage);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_object); }
};

class CFont : public CGdiObject
{
public:
    ~CFont() override { DeleteObject(); }
    bool CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)) != 0; }
    operator HFONT() const { return static_cast<HFONT>(m_object); }
};

class CBitmap : public CGdiObject
{
public:
    ~CBitmap() override { DeleteObject(); }
    bool CreateCompatibleBitmap(HDC dc, int width, int height)
    {
        return Attach(::CreateCompatibleBitmap(dc, width, height)) != 0;
    }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_object); }
};

class CRgn : public CGdiObject
{
public:
    ~CRgn() override { DeleteObject(); }
    bool CreateRectRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateRectRgn(left, top, right, bottom)) != 0;
    }
    operator HRGN() const { return static_cast<HRGN>(m_object); }
};

} // namespace gdi
