#include "base/core/Platform.h"

#include "plugins/Paint/tools/AbstractTool.h"

#include "plugins/Paint/canvas/Canvas.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolConfig.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "plugins/Paint/tools/ViewContext.h"
#include "window/colors/ColorBox.h"

#include <cwchar>

namespace paint {

namespace {

// What a new colour box starts with, so a frame without one paints as if it
// had an untouched box.
constexpr uint32_t kDefaultForeColor = 0xFF000000u;
constexpr uint32_t kDefaultBackColor = 0xFFFFFFFFu;

// "x,y", "r,g,b,a", "l, t", "w * h": the longest is four 32-bit numbers.
constexpr size_t kStatusTextLength = 64;

bool IntersectRects(const RECT& a, const RECT& b, RECT& result)
{
    result.left = a.left > b.left ? a.left : b.left;
    result.top = a.top > b.top ? a.top : b.top;
    result.right = a.right < b.right ? a.right : b.right;
    result.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return result.left < result.right && result.top < result.bottom;
}

void FormatPoint(wchar_t (&text)[kStatusTextLength], POINT point)
{
    std::swprintf(text, kStatusTextLength, L"%d,%d", static_cast<int>(point.x), static_cast<int>(point.y));
}

} // namespace

const wchar_t* CAbstractTool::GetName() const
{
    const CToolInfo* info = GetToolInfo(m_toolRow);
    return info != nullptr ? info->name : L"";
}

const wchar_t* CAbstractTool::GetDisplayName() const
{
    return GetToolInfo(m_toolRow) != nullptr ? GetToolDisplayName(m_toolRow) : L"";
}

HICON CAbstractTool::GetIcon() const
{
    const CToolInfo* info = GetToolInfo(m_toolRow);
    return info != nullptr ? LoadToolIcon(info->iconId) : nullptr;
}

HCURSOR CAbstractTool::GetRowCursor() const
{
    const CToolInfo* info = GetToolInfo(m_toolRow);
    return info != nullptr ? LoadToolCursor(info->cursorId) : nullptr;
}

HCURSOR CAbstractTool::GetCursor(CCanvas*, POINT)
{
    return GetRowCursor();
}

bool CAbstractTool::HasShortcutKey() const
{
    const CToolInfo* info = GetToolInfo(m_toolRow);
    return info != nullptr && info->hasShortcutKey;
}

int CAbstractTool::GetShortcutKey() const
{
    const CToolInfo* info = GetToolInfo(m_toolRow);
    return info != nullptr ? info->shortcutKey : -1;
}

bool CAbstractTool::IsCurrent() const
{
    const CPaintEditor* editor = GetEditor();
    return editor != nullptr && editor->GetCurrentTool() == this;
}

int CAbstractTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    if (canvas != nullptr)
        CComponent::CaptureComponent(canvas);
    m_lastPoint = point;
    return 0;
}

int CAbstractTool::OnLButtonUp(CCanvas* canvas, POINT)
{
    if (canvas != nullptr)
        CComponent::ReleaseComponent(canvas);
    return 0;
}

bool CAbstractTool::SetToolMgr(CToolMgr* manager)
{
    m_toolMgr = manager;
    return true;
}

void CAbstractTool::Reserved(int) {}

uint32_t CAbstractTool::GetForeColor() const
{
    CPaintToolFrame* frame = GetFrame();
    CColorBox* box = frame != nullptr ? frame->GetColorBox() : nullptr;
    return box != nullptr ? box->GetForeColor() : kDefaultForeColor;
}

uint32_t CAbstractTool::GetBackColor() const
{
    CPaintToolFrame* frame = GetFrame();
    CColorBox* box = frame != nullptr ? frame->GetColorBox() : nullptr;
    return box != nullptr ? box->GetBackColor() : kDefaultBackColor;
}

bool CAbstractTool::Draw(CGraphics2D*)
{
    return true;
}

CPaintToolFrame* CAbstractTool::GetFrame() const
{
    return m_toolMgr != nullptr ? m_toolMgr->GetFrame() : nullptr;
}

CPaintEditor* CAbstractTool::GetEditor() const
{
    CPaintToolFrame* frame = GetFrame();
    return frame != nullptr ? frame->GetEditor() : nullptr;
}

CPaintPaper* CAbstractTool::GetPaper() const
{
    CPaintToolFrame* frame = GetFrame();
    return frame != nullptr ? frame->GetPaper() : nullptr;
}

CSelection* CAbstractTool::GetSelection() const
{
    CPaintPaper* paper = GetPaper();
    return paper != nullptr ? &paper->GetSelection() : nullptr;
}

CSelectionSurface* CAbstractTool::GetSelectionMask() const
{
    CSelection* selection = GetSelection();
    return selection != nullptr ? &selection->GetMask() : nullptr;
}

CViewContext* CAbstractTool::GetViewContext() const
{
    CPaintToolFrame* frame = GetFrame();
    return frame != nullptr ? frame->GetViewContext() : nullptr;
}

CRendererList* CAbstractTool::GetRendererList() const
{
    CPaintPaper* paper = GetPaper();
    return paper != nullptr ? &paper->GetContext().GetRendererList() : nullptr;
}

CToolConfig* CAbstractTool::GetToolConfig()
{
    return paint::GetToolConfig(this);
}

bool CAbstractTool::PickColorAt(POINT viewPoint, uint32_t& color) const
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return false;
    const POINT point = paper->ViewToCanvas(viewPoint);
    const CSurface& work = paper->GetWorkSurface();
    // Right and bottom edges are exclusive: a point there is past the last
    // pixel.
    if (!work.Is32Bit() || point.x < 0 || point.y < 0 || point.x >= work.GetWidth() ||
        point.y >= work.GetHeight())
        return false;
    color = work.GetPixelAt(point.x, point.y);
    return true;
}

void CAbstractTool::SetStatusText(const wchar_t* text)
{
    SetStatusText2(text, L"");
}

void CAbstractTool::SetStatusText2(const wchar_t* text1, const wchar_t* text2)
{
    if (CViewContext* context = GetViewContext())
        context->SetStatusText(text1 != nullptr ? text1 : L"", text2 != nullptr ? text2 : L"");
}

void CAbstractTool::ShowPointStatus(POINT imagePoint)
{
    wchar_t text[kStatusTextLength];
    FormatPoint(text, imagePoint);
    SetStatusText(text);
}

void CAbstractTool::ShowPointColorStatus(POINT viewPoint)
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return;
    wchar_t point[kStatusTextLength];
    FormatPoint(point, paper->ViewToCanvas(viewPoint));
    uint32_t color = 0;
    if (!PickColorAt(viewPoint, color)) {
        SetStatusText(point);
        return;
    }
    wchar_t channels[kStatusTextLength];
    std::swprintf(channels, kStatusTextLength, L"%d,%d,%d,%d", static_cast<int>((color >> 16) & 0xFF),
                  static_cast<int>((color >> 8) & 0xFF), static_cast<int>(color & 0xFF),
                  static_cast<int>(color >> 24));
    SetStatusText2(point, channels);
}

void CAbstractTool::ShowTwoPointStatus(POINT first, POINT second)
{
    wchar_t text1[kStatusTextLength];
    wchar_t text2[kStatusTextLength];
    FormatPoint(text1, first);
    FormatPoint(text2, second);
    SetStatusText2(text1, text2);
}

void CAbstractTool::ShowRectStatus(const RECT& rect)
{
    wchar_t corner[kStatusTextLength];
    wchar_t size[kStatusTextLength];
    std::swprintf(corner, kStatusTextLength, L"%d, %d", static_cast<int>(rect.left),
                  static_cast<int>(rect.top));
    // The difference of two coordinates can pass INT_MAX; the status shows
    // it as the 64-bit number it is.
    std::swprintf(size, kStatusTextLength, L"%lld * %lld",
                  static_cast<long long>(rect.right) - static_cast<long long>(rect.left),
                  static_cast<long long>(rect.bottom) - static_cast<long long>(rect.top));
    SetStatusText2(corner, size);
}

void CAbstractTool::ShowSelectionStatus()
{
    const CSelection* selection = GetSelection();
    if (selection == nullptr || selection->IsEmpty()) {
        ClearStatus();
        return;
    }
    ShowRectStatus(selection->GetBounds());
}

bool CAbstractTool::StartTimer(UINT_PTR id, UINT milliseconds)
{
    CViewContext* context = GetViewContext();
    return context != nullptr && context->StartTimer(id, milliseconds);
}

void CAbstractTool::StopTimer(UINT_PTR id)
{
    if (CViewContext* context = GetViewContext())
        context->StopTimer(id);
}

bool CAbstractTool::DrawOnTarget(CSurface* target, const RECT& rect, bool clipToSelection, int smoothing)
{
    if (target == nullptr || !target->Is32Bit() || rect.left >= rect.right || rect.top >= rect.bottom)
        return false;
    RECT area;
    if (!IntersectRects(rect, target->GetBounds(), area))
        return false;
    const CSelection* selection = clipToSelection ? GetSelection() : nullptr;
    const CBGRAImage* mask = nullptr;
    if (selection != nullptr && !selection->IsEmpty()) {
        const CSelectionSurface& selectionMask = selection->GetMask();
        // The mask is read over the same rectangle as the target, so both
        // must hold it.
        if (!IntersectRects(area, selection->GetBounds(), area) ||
            !IntersectRects(area, selectionMask.GetBounds(), area))
            return false;
        mask = &selectionMask;
    }
    CGraphicsContext context;
    context.SetBackEnd(m_backEnd);
    CGraphics2D* graphics = context.Begin(target, area, mask, mask != nullptr ? &area : nullptr);
    if (graphics == nullptr)
        return false;
    graphics->SetSmoothingMode(smoothing);
    const bool drawn = Draw(graphics);
    // Every drawing has reached the target by now; ending lets go of the
    // back end's picture before the caller recomposes.
    context.End();
    return drawn;
}

} // namespace paint
