#include "base/core/Platform.h"

#include "window/gdi/DC.h"

#include "base/system/SystemModule.h"
#include "window/core/StateService.h"
#include "window/core/Window.h"

#include <cstdlib>

namespace gdi {

namespace {

HMODULE g_layoutModule = nullptr;

HMODULE LayoutModule()
{
    if (g_layoutModule != nullptr)
        return g_layoutModule;
    // GDI32 is loaded in every process that has a context to ask about.
    return GetModuleHandleW(L"gdi32.dll");
}

// The pairing rule: the output DC first when it is a different context, then
// the attribute DC, whose answer wins.
template <class R, class F> R OnBoth(HDC output, HDC attrib, R none, F call)
{
    R result = none;
    if (output != attrib && output != nullptr)
        result = call(output);
    if (attrib != nullptr)
        result = call(attrib);
    return result;
}

int Param(const METARECORD* record, int index)
{
    return static_cast<int>(static_cast<short>(record->rdParm[index]));
}

int CALLBACK ReplayRecord(HDC dc, HANDLETABLE* table, METARECORD* record, int objectCount, LPARAM data)
{
    CDC* pair = reinterpret_cast<CDC*>(data);
    switch (record->rdFunction) {
    case META_SAVEDC:
        pair->SaveDC();
        break;
    case META_RESTOREDC:
        pair->RestoreDC(Param(record, 0));
        break;
    case META_SETMAPMODE:
        pair->SetMapMode(Param(record, 0));
        break;
    case META_SETBKCOLOR:
        pair->SetBkColor(MAKELONG(record->rdParm[0], record->rdParm[1]));
        break;
    case META_SETTEXTCOLOR:
        pair->SetTextColor(MAKELONG(record->rdParm[0], record->rdParm[1]));
        break;
    case META_SETWINDOWORG:
        pair->SetWindowOrg(Param(record, 1), Param(record, 0));
        break;
    case META_SETWINDOWEXT:
        pair->SetWindowExt(Param(record, 1), Param(record, 0));
        break;
    case META_SETVIEWPORTORG:
        pair->SetViewportOrg(Param(record, 1), Param(record, 0));
        break;
    case META_SETVIEWPORTEXT:
        pair->SetViewportExt(Param(record, 1), Param(record, 0));
        break;
    case META_OFFSETVIEWPORTORG:
        pair->OffsetViewportOrg(Param(record, 1), Param(record, 0));
        break;
    case META_SCALEWINDOWEXT:
        pair->ScaleWindowExt(Param(record, 3), Param(record, 2), Param(record, 1), Param(record, 0));
        break;
    case META_SCALEVIEWPORTEXT:
        pair->ScaleViewportExt(Param(record, 3), Param(record, 2), Param(record, 1), Param(record, 0));
        break;
    case META_SELECTOBJECT: {
        // The index comes from the file: one at or beyond the table the
        // enumeration gave us would read past it.
        const int index = static_cast<int>(record->rdParm[0]);
        if (index >= objectCount)
            break;
        HGDIOBJ object = table->objectHandle[index];
        HDC output = pair->GetOutputDC();
        const DWORD type = GetObjectType(object);
        if (type == OBJ_FONT) {
            if (object != nullptr)
                ::SelectObject(output, object);
            break;
        }
        if (type == 0) {
            // An object GDI does not name may still be a font: see what a
            // selection over the stock font hands back.
            HGDIOBJ stock = GetStockObject(SYSTEM_FONT);
            HGDIOBJ replaced = ::SelectObject(output, stock);
            HGDIOBJ back = ::SelectObject(output, object);
            if (back == stock) {
                if (object != nullptr)
                    ::SelectObject(output, object);
                break;
            }
            ::SelectObject(output, replaced);
            ::SelectObject(output, back);
        }
        PlayMetaFileRecord(dc, table, record, static_cast<UINT>(objectCount));
        break;
    }
    default:
        PlayMetaFileRecord(dc, table, record, static_cast<UINT>(objectCount));
        break;
    }
    return 1;
}

} // namespace

void SetLayoutFunctionsModule(HMODULE module)
{
    g_layoutModule = module;
}

CDC::~CDC()
{
    if (m_outputDC != nullptr)
        ::DeleteDC(Detach());
}

int CDC::Attach(HDC dc)
{
    if (dc == nullptr)
        return 0;
    m_outputDC = dc;
    if (CThreadState* state = GetThreadState())
        state->m_dcMap.SetAt(dc, this);
    SetAttribDC(dc);
    return 1;
}

HDC CDC::Detach()
{
    HDC dc = m_outputDC;
    if (dc != nullptr) {
        CThreadState* state = GetThreadState();
        if (state != nullptr && state->m_dcMap.Lookup(dc) == this)
            state->m_dcMap.RemoveKey(dc);
    }
    ReleaseAttribDC();
    m_outputDC = nullptr;
    return dc;
}

BOOL CDC::DeleteDC()
{
    if (m_outputDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc)
{
    CThreadState* state = GetThreadState();
    return state != nullptr ? static_cast<CDC*>(state->m_dcMap.Lookup(dc)) : nullptr;
}

int CDC::SaveDC()
{
    int result = 0;
    if (m_attribDC != nullptr)
        result = ::SaveDC(m_attribDC);
    if (m_outputDC != m_attribDC && m_outputDC != nullptr && ::SaveDC(m_outputDC) != 0)
        result = -1;
    return result;
}

BOOL CDC::RestoreDC(int saved)
{
    BOOL result = TRUE;
    if (m_outputDC != m_attribDC)
        result = ::RestoreDC(m_outputDC, saved);
    if (m_attribDC != nullptr)
        result = result && ::RestoreDC(m_attribDC, saved);
    return result;
}

HGDIOBJ CDC::SelectStockObject(int index)
{
    HGDIOBJ object = GetStockObject(index);
    return OnBoth<HGDIOBJ>(m_outputDC, m_attribDC, nullptr,
                           [&](HDC dc) { return ::SelectObject(dc, object); });
}

HGDIOBJ CDC::SelectObject(CGdiObject* object)
{
    HGDIOBJ handle = object != nullptr ? object->GetHandle() : nullptr;
    return OnBoth<HGDIOBJ>(m_outputDC, m_attribDC, nullptr,
                           [&](HDC dc) { return ::SelectObject(dc, handle); });
}

HPEN CDC::SelectObject(CPen* pen)
{
    return static_cast<HPEN>(SelectObject(static_cast<CGdiObject*>(pen)));
}

HBRUSH CDC::SelectObject(CBrush* brush)
{
    return static_cast<HBRUSH>(SelectObject(static_cast<CGdiObject*>(brush)));
}

HFONT CDC::SelectObject(CFont* font)
{
    return static_cast<HFONT>(SelectObject(static_cast<CGdiObject*>(font)));
}

int CDC::SelectObject(CRgn* region)
{
    HGDIOBJ handle = region != nullptr ? region->GetHandle() : nullptr;
    return OnBoth<int>(
        m_outputDC, m_attribDC, static_cast<int>(reinterpret_cast<INT_PTR>(HGDI_ERROR)),
        [&](HDC dc) { return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(dc, handle))); });
}

HBITMAP CDC::SelectObject(CBitmap* bitmap)
{
    return static_cast<HBITMAP>(
        ::SelectObject(m_outputDC, bitmap != nullptr ? static_cast<HBITMAP>(*bitmap) : nullptr));
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return OnBoth<COLORREF>(m_outputDC, m_attribDC, CLR_INVALID,
                            [&](HDC dc) { return ::SetBkColor(dc, color); });
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return OnBoth<COLORREF>(m_outputDC, m_attribDC, CLR_INVALID,
                            [&](HDC dc) { return ::SetTextColor(dc, color); });
}

int CDC::SetMapMode(int mode)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0, [&](HDC dc) { return ::SetMapMode(dc, mode); });
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE,
                 [&](HDC dc) { return ::SetViewportOrgEx(dc, x, y, &previous); });
    return previous;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE,
                 [&](HDC dc) { return ::OffsetViewportOrgEx(dc, dx, dy, &previous); });
    return previous;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE,
                 [&](HDC dc) { return ::SetViewportExtEx(dc, cx, cy, &previous); });
    return previous;
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE,
                 [&](HDC dc) { return ::ScaleViewportExtEx(dc, xNum, xDenom, yNum, yDenom, &previous); });
    return previous;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    CSize previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE,
                 [&](HDC dc) { return ::SetWindowExtEx(dc, cx, cy, &previous); });
    return previous;
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    CSize previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE,
                 [&](HDC dc) { return ::ScaleWindowExtEx(dc, xNum, xDenom, yNum, yDenom, &previous); });
    return previous;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE,
                 [&](HDC dc) { return ::SetWindowOrgEx(dc, x, y, &previous); });
    return previous;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    CPoint previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE,
                 [&](HDC dc) { return ::OffsetWindowOrgEx(dc, dx, dy, &previous); });
    return previous;
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint previous(0, 0);
    OnBoth<BOOL>(m_outputDC, m_attribDC, FALSE, [&](HDC dc) { return ::MoveToEx(dc, x, y, &previous); });
    return previous;
}

int CDC::SelectClipRgn(CRgn* region)
{
    HRGN handle = region != nullptr ? static_cast<HRGN>(*region) : nullptr;
    return OnBoth<int>(m_outputDC, m_attribDC, 0, [&](HDC dc) { return ::SelectClipRgn(dc, handle); });
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    HRGN handle = region != nullptr ? static_cast<HRGN>(*region) : nullptr;
    return OnBoth<int>(m_outputDC, m_attribDC, 0,
                       [&](HDC dc) { return ::ExtSelectClipRgn(dc, handle, mode); });
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0,
                       [&](HDC dc) { return ::ExcludeClipRect(dc, left, top, right, bottom); });
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0,
                       [&](HDC dc) { return ::IntersectClipRect(dc, left, top, right, bottom); });
}

int CDC::OffsetClipRgn(int x, int y)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0, [&](HDC dc) { return ::OffsetClipRgn(dc, x, y); });
}

int CDC::SetBkMode(int mode)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0, [&](HDC dc) { return ::SetBkMode(dc, mode); });
}

int CDC::SetPolyFillMode(int mode)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0, [&](HDC dc) { return ::SetPolyFillMode(dc, mode); });
}

int CDC::SetROP2(int mode)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0, [&](HDC dc) { return ::SetROP2(dc, mode); });
}

int CDC::SetStretchBltMode(int mode)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0, [&](HDC dc) { return ::SetStretchBltMode(dc, mode); });
}

int CDC::SetArcDirection(int direction)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0, [&](HDC dc) { return ::SetArcDirection(dc, direction); });
}

DWORD CDC::SetMapperFlags(DWORD flags)
{
    return OnBoth<DWORD>(m_outputDC, m_attribDC, GDI_ERROR,
                         [&](HDC dc) { return ::SetMapperFlags(dc, flags); });
}

UINT CDC::SetTextAlign(UINT flags)
{
    UINT result = GDI_ERROR;
    if (m_outputDC != m_attribDC && m_outputDC != nullptr)
        ::SetTextAlign(m_outputDC, flags);
    if (m_attribDC != nullptr)
        result = ::SetTextAlign(m_attribDC, flags);
    return result;
}

int CDC::SetTextCharacterExtra(int extra)
{
    return OnBoth<int>(m_outputDC, m_attribDC, 0x8000000,
                       [&](HDC dc) { return ::SetTextCharacterExtra(dc, extra); });
}

int CDC::GetClipBox(RECT* rect) const
{
    return ::GetClipBox(m_outputDC, rect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_outputDC, x, y);
}

BOOL CDC::RectVisible(const RECT* rect) const
{
    return ::RectVisible(m_outputDC, rect);
}

BOOL CDC::TextOut(int x, int y, const wchar_t* text, int count)
{
    return ::TextOutW(m_outputDC, x, y, text, count);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return TextOut(x, y, text.GetText() != nullptr ? text.GetText() : L"",
                   static_cast<int>(text.GetLength()));
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* clip, const wchar_t* text, UINT count,
                     const int* spacing)
{
    return ::ExtTextOutW(m_outputDC, x, y, options, clip, text, count, spacing);
}

CSize CDC::TabbedTextOut(int x, int y, const wchar_t* text, int count, int tabCount, const int* tabStops,
                         int tabOrigin)
{
    const LONG extent = ::TabbedTextOutW(m_outputDC, x, y, text, count, tabCount, tabStops, tabOrigin);
    return CSize(static_cast<short>(LOWORD(extent)), static_cast<short>(HIWORD(extent)));
}

int CDC::DrawText(const wchar_t* text, int count, RECT* rect, UINT format)
{
    return ::DrawTextW(m_outputDC, text, count, rect, format);
}

int CDC::DrawText(const CString& text, RECT* rect, UINT format)
{
    return DrawText(text.GetText() != nullptr ? text.GetText() : L"", static_cast<int>(text.GetLength()),
                    rect, format);
}

BOOL CDC::GrayString(CBrush* brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                     int height)
{
    return ::GrayStringW(m_outputDC, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr, output, data,
                         count, x, y, width, height);
}

int CDC::Escape(int escape, int inputSize, const char* input, void* output)
{
    return ::Escape(m_outputDC, escape, inputSize, input, output);
}

CPoint CDC::GetViewportOrg() const
{
    CPoint point(0, 0);
    ::GetViewportOrgEx(m_attribDC, &point);
    return point;
}

CSize CDC::GetViewportExt() const
{
    CSize size(0, 0);
    ::GetViewportExtEx(m_attribDC, &size);
    return size;
}

CPoint CDC::GetWindowOrg() const
{
    CPoint point(0, 0);
    ::GetWindowOrgEx(m_attribDC, &point);
    return point;
}

CSize CDC::GetWindowExt() const
{
    CSize size(0, 0);
    ::GetWindowExtEx(m_attribDC, &size);
    return size;
}

CPoint CDC::GetCurrentPosition() const
{
    CPoint point(0, 0);
    ::GetCurrentPositionEx(m_attribDC, &point);
    return point;
}

CSize CDC::GetTextExtent(const wchar_t* text, int count) const
{
    CSize size(0, 0);
    ::GetTextExtentPoint32W(m_attribDC, text, count, &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text.GetText() != nullptr ? text.GetText() : L"",
                         static_cast<int>(text.GetLength()));
}

int CDC::GetTextFace(CString& face) const
{
    wchar_t buffer[256] = {};
    const int written = ::GetTextFaceW(m_attribDC, 256, buffer);
    face.Assign(buffer);
    return written;
}

BOOL CDC::LineTo(int x, int y)
{
    if (m_attribDC != nullptr && m_attribDC != m_outputDC)
        ::MoveToEx(m_attribDC, x, y, nullptr);
    return ::LineTo(m_outputDC, x, y);
}

namespace {

// Keeps a split attribute DC at the output DC's current position.
void FollowPosition(HDC output, HDC attrib)
{
    if (attrib == nullptr || attrib == output)
        return;
    POINT position{};
    ::GetCurrentPositionEx(output, &position);
    ::MoveToEx(attrib, position.x, position.y, nullptr);
}

} // namespace

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    const BOOL result = ::PolylineTo(m_outputDC, points, static_cast<DWORD>(count));
    FollowPosition(m_outputDC, m_attribDC);
    return result;
}

BOOL CDC::PolyBezierTo(const POINT* points, int count)
{
    const BOOL result = ::PolyBezierTo(m_outputDC, points, static_cast<DWORD>(count));
    FollowPosition(m_outputDC, m_attribDC);
    return result;
}

BOOL CDC::ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    const BOOL result = ::ArcTo(m_outputDC, l, t, r, b, x1, y1, x2, y2);
    FollowPosition(m_outputDC, m_attribDC);
    return result;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int sx, int sy, DWORD rop)
{
    return ::BitBlt(m_outputDC, x, y, width, height, source != nullptr ? source->m_outputDC : nullptr, sx, sy,
                    rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, const CDC* source, int sx, int sy, int sw, int sh,
                     DWORD rop)
{
    return ::StretchBlt(m_outputDC, x, y, width, height, source != nullptr ? source->m_outputDC : nullptr, sx,
                        sy, sw, sh, rop);
}

int CDC::FillRect(const RECT* rect, CBrush* brush)
{
    return ::FillRect(m_outputDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}

int CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    return ::FrameRect(m_outputDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}

BOOL CDC::SelectClipPath(int mode)
{
    if (!::SelectClipPath(m_outputDC, mode))
        return FALSE;
    if (m_attribDC == m_outputDC)
        return TRUE;
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    if (region == nullptr)
        return FALSE;
    const bool copied = ::GetClipRgn(m_outputDC, region) >= 0;
    const bool selected = copied && ::SelectClipRgn(m_attribDC, region) != 0;
    ::DeleteObject(region);
    return copied && selected;
}

DWORD CDC::GetLayout() const
{
    DWORD(WINAPI * function)(HDC) = nullptr;
    FindProc(LayoutModule(), "GetLayout", function);
    if (function == nullptr) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return GDI_ERROR;
    }
    return function(m_outputDC);
}

DWORD CDC::SetLayout(DWORD layout)
{
    DWORD(WINAPI * function)(HDC, DWORD) = nullptr;
    FindProc(LayoutModule(), "SetLayout", function);
    if (function == nullptr) {
        if (layout == 0)
            return 0;
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return GDI_ERROR;
    }
    return function(m_outputDC, layout);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    ::SetBkColor(m_outputDC, color);
    RECT rect{x, y, x + cx, y + cy};
    ::ExtTextOutW(m_outputDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color)
{
    FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, color);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, topLeft, bottomRight);
}

BOOL CDC::PlayMetaFile(HMETAFILE metafile)
{
    if (::GetDeviceCaps(m_outputDC, TECHNOLOGY) == DT_METAFILE)
        return ::PlayMetaFile(m_outputDC, metafile);
    return ::EnumMetaFile(m_outputDC, metafile, &ReplayRecord, reinterpret_cast<LPARAM>(this));
}

void CDC::DeviceToLogical(SIZE* size) const
{
    SIZE window{}, viewport{};
    ::GetWindowExtEx(m_attribDC, &window);
    ::GetViewportExtEx(m_attribDC, &viewport);
    size->cx = MulDiv(size->cx, std::abs(window.cx), std::abs(viewport.cx));
    size->cy = MulDiv(size->cy, std::abs(window.cy), std::abs(viewport.cy));
}

void CDC::LogicalToDevice(SIZE* size) const
{
    SIZE window{}, viewport{};
    ::GetWindowExtEx(m_attribDC, &window);
    ::GetViewportExtEx(m_attribDC, &viewport);
    size->cx = MulDiv(size->cx, std::abs(viewport.cx), std::abs(window.cx));
    size->cy = MulDiv(size->cy, std::abs(viewport.cy), std::abs(window.cy));
}

namespace {

bool IsFixedMapMode(int mode)
{
    return mode > MM_TEXT && mode < MM_ISOTROPIC;
}

} // namespace

void CDC::DeviceToHimetric(SIZE* size)
{
    const int mode = ::GetMapMode(m_attribDC);
    if (IsFixedMapMode(mode)) {
        SetMapMode(MM_HIMETRIC);
        DeviceToLogical(size);
        SetMapMode(mode);
        return;
    }
    size->cx = MulDiv(size->cx, 2540, ::GetDeviceCaps(m_attribDC, LOGPIXELSX));
    size->cy = MulDiv(size->cy, 2540, ::GetDeviceCaps(m_attribDC, LOGPIXELSY));
}

void CDC::HimetricToDevice(SIZE* size)
{
    const int mode = ::GetMapMode(m_attribDC);
    if (IsFixedMapMode(mode)) {
        SetMapMode(MM_HIMETRIC);
        LogicalToDevice(size);
        SetMapMode(mode);
        return;
    }
    size->cx = MulDiv(size->cx, ::GetDeviceCaps(m_attribDC, LOGPIXELSX), 2540);
    size->cy = MulDiv(size->cy, ::GetDeviceCaps(m_attribDC, LOGPIXELSY), 2540);
}

void CDC::HimetricToLogical(SIZE* size)
{
    HimetricToDevice(size);
    DeviceToLogical(size);
}

void CDC::LogicalToHimetric(SIZE* size)
{
    LogicalToDevice(size);
    DeviceToHimetric(size);
}

CPaintDC::CPaintDC(CWindow* window) : m_window(window != nullptr ? window->GetHandle() : nullptr)
{
    if (m_window != nullptr)
        Attach(::BeginPaint(m_window, &m_paint));
}

CPaintDC::~CPaintDC()
{
    if (m_outputDC != nullptr) {
        ::EndPaint(m_window, &m_paint);
        Detach();
    }
}

CClientDC::CClientDC(CWindow* window) : m_window(window != nullptr ? window->GetHandle() : nullptr)
{
    Attach(::GetDC(m_window));
}

CClientDC::~CClientDC()
{
    if (m_outputDC != nullptr)
        ::ReleaseDC(m_window, Detach());
}

CWindowDC::CWindowDC(CWindow* window) : m_window(window != nullptr ? window->GetHandle() : nullptr)
{
    Attach(::GetWindowDC(m_window));
}

CWindowDC::~CWindowDC()
{
    if (m_outputDC != nullptr)
        ::ReleaseDC(m_window, Detach());
}

CTempDC::CTempDC(HDC dc)
{
    m_outputDC = dc;
    SetAttribDC(dc);
}

CTempDC::~CTempDC()
{
    m_outputDC = nullptr;
    m_attribDC = nullptr;
}

} // namespace gdi
