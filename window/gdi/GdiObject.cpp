#include "base/core/Platform.h"

#include "window/gdi/GdiObject.h"

#include "window/core/StateService.h"

namespace gdi {

int CGdiObject::Attach(HGDIOBJ object)
{
    if (object == nullptr)
        return 0;
    m_object = object;
    if (CThreadState* state = GetThreadState())
        state->m_gdiObjectMap.SetAt(object, this);
    return 1;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_object;
    if (object != nullptr) {
        CThreadState* state = GetThreadState();
        // Only our own entry goes: another wrapper bound first keeps its one.
        if (state != nullptr && state->m_gdiObjectMap.Lookup(object) == this)
            state->m_gdiObjectMap.RemoveKey(object);
    }
    m_object = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_object == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object)
{
    CThreadState* state = GetThreadState();
    return state != nullptr ? static_cast<CGdiObject*>(state->m_gdiObjectMap.Lookup(object)) : nullptr;
}

CPen::CPen(int style, int width, COLORREF color)
{
    Attach(::CreatePen(style, width, color));
}

CPen::CPen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    Attach(::ExtCreatePen(static_cast<DWORD>(style), static_cast<DWORD>(width), brush,
                          static_cast<DWORD>(styleCount), styles));
}

CBrush::CBrush(int hatch, COLORREF color)
{
    Attach(::CreateHatchBrush(hatch, color));
}

CBrush::CBrush(COLORREF color)
{
    Attach(::CreateSolidBrush(color));
}

CBrush::CBrush(const CBitmap* bitmap)
{
    CreatePatternBrush(bitmap);
}

bool CBrush::CreatePatternBrush(const CBitmap* bitmap)
{
    return Attach(::CreatePatternBrush(bitmap != nullptr ? static_cast<HBITMAP>(*bitmap) : nullptr)) != 0;
}

bool CBrush::CreateDIBPatternBrush(HGLOBAL packedDib, UINT usage)
{
    const void* bits = packedDib != nullptr ? GlobalLock(packedDib) : nullptr;
    if (bits == nullptr)
        return false;
    const bool made = Attach(::CreateDIBPatternBrushPt(bits, usage)) != 0;
    GlobalUnlock(packedDib);
    return made;
}

} // namespace gdi
