#include "base/core/Platform.h"

#include "plugins/Paint/tools/PaintTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/tools/PaintToolConfig.h"
#include "plugins/Paint/tools/ViewContext.h"

namespace paint {

namespace {

constexpr const wchar_t* kPaintModeKey = L"PaintTool.PaintMode";
constexpr const wchar_t* kSelectionModeKey = L"PaintTool.SelectionMode";
constexpr int kDefaultPaintMode = CPaintTool::kPaintImage;
// A painted selection adds to the old one unless the user chose otherwise.
constexpr int kDefaultSelectionMode = 1;
constexpr int kSelectionModeCount = 3;
constexpr int kPaintModeCount = 2;
constexpr int kDrawModeCount = 3;

bool IntersectRects(const RECT& a, const RECT& b, RECT& result)
{
    result.left = a.left > b.left ? a.left : b.left;
    result.top = a.top > b.top ? a.top : b.top;
    result.right = a.right < b.right ? a.right : b.right;
    result.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return result.left < result.right && result.top < result.bottom;
}

bool SameSize(const RECT& a, const RECT& b)
{
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// destination shrunk to clip, sourceRect's corner moved with it, so the two
// stay aligned pixel for pixel; false when nothing is left.
bool ClipTransfer(const RECT& clip, RECT& destination, RECT& sourceRect)
{
    RECT clipped;
    if (!IntersectRects(destination, clip, clipped))
        return false;
    sourceRect.left += clipped.left - destination.left;
    sourceRect.top += clipped.top - destination.top;
    sourceRect.right = sourceRect.left + (clipped.right - clipped.left);
    sourceRect.bottom = sourceRect.top + (clipped.bottom - clipped.top);
    destination = clipped;
    return true;
}

// A stored value outside the picker's range (an edited or foreign store)
// would select no item; the default stands in for it.
int InRangeOr(int value, int count, int fallback)
{
    return value >= 0 && value < count ? value : fallback;
}

} // namespace

void CPaintTool::OnActivate()
{
    CacheDrawSettings();
}

void CPaintTool::LoadSettings()
{
    CPaintToolConfig* config = GetPaintConfig();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (config == nullptr || settings == nullptr)
        return;
    int paintMode = kDefaultPaintMode;
    settings->GetInt(kPaintModeKey, paintMode);
    config->SetPaintMode(InRangeOr(paintMode, kPaintModeCount, kDefaultPaintMode));
    int selectionMode = kDefaultSelectionMode;
    settings->GetInt(kSelectionModeKey, selectionMode);
    config->SetSelectionMode(InRangeOr(selectionMode, kSelectionModeCount, kDefaultSelectionMode));
    const int defaultDrawMode = GetDefaultDrawMode();
    int drawMode = defaultDrawMode;
    settings->GetInt(GetDrawModeKey(), drawMode);
    config->SetDrawMode(InRangeOr(drawMode, kDrawModeCount, defaultDrawMode));
}

void CPaintTool::SaveSettings()
{
    CPaintToolConfig* config = GetPaintConfig();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (config == nullptr || settings == nullptr)
        return;
    settings->SetInt(kPaintModeKey, config->GetPaintMode());
    settings->SetInt(kSelectionModeKey, config->GetSelectionMode());
    settings->SetInt(GetDrawModeKey(), config->GetDrawMode());
}

bool CPaintTool::IsPaintingMask() const
{
    return SupportsMaskPainting() && m_paintMode == kPaintMask;
}

CSurface* CPaintTool::GetTargetSurface()
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr)
        return nullptr;
    if (IsPaintingMask())
        return &paper->GetSelection().GetMask();
    return &paper->GetWorkSurface();
}

CSurface* CPaintTool::GetLayerSurface()
{
    CPaintPaper* paper = GetPaper();
    return paper != nullptr ? paper->GetActiveLayer() : nullptr;
}

void CPaintTool::InvalidateImage(const RECT* rects, int count)
{
    CPaintPaper* paper = GetPaper();
    if (paper == nullptr || rects == nullptr || count <= 0)
        return;
    if (IsPaintingMask()) {
        paper->GetSelection().UpdateBounds();
        paper->RecomposeMaskRects(rects, count);
        return;
    }
    paper->RecomposeRects(rects, count);
}

void CPaintTool::InvalidateImageRect(const RECT& rect)
{
    InvalidateImage(&rect, 1);
}

void CPaintTool::InvalidateImageRegion(const RECT* rects, int count)
{
    InvalidateImage(rects, count);
    ForwardToCanvas();
}

void CPaintTool::InvalidateImageRegion2(const RECT& rect)
{
    InvalidateImageRegion(&rect, 1);
}

void CPaintTool::ForwardToCanvas()
{
    if (CPaintPaper* paper = GetPaper())
        paper->UpdateOverlays();
}

bool CPaintTool::BeginSelectionEdit()
{
    CSelection* selection = GetSelection();
    if (selection == nullptr || selection->IsEmpty()) {
        DiscardBackup();
        return true;
    }
    const RECT bounds = selection->GetBounds();
    if (!BeginEdit(bounds))
        return false;
    return selection->Clear();
}

bool CPaintTool::BeginEdit(const RECT& rect)
{
    m_backupRect = rect;
    CSurface* target = GetTargetSurface();
    if (target == nullptr || !target->Is32Bit()) {
        DiscardBackup();
        return false;
    }
    RECT area;
    if (!IntersectRects(rect, target->GetBounds(), area)) {
        DiscardBackup();
        return true;
    }
    m_backupOrigin = POINT{area.left, area.top};
    if (!m_backup.CopyRectFrom(*target, area)) {
        DiscardBackup();
        return false;
    }
    return true;
}

void CPaintTool::DiscardBackup()
{
    m_backup.Destroy();
}

bool CPaintTool::RestoreBackupRect(const RECT& destination, const RECT& source)
{
    CSurface* target = GetTargetSurface();
    if (!HasBackup() || target == nullptr || !SameSize(destination, source))
        return false;
    // The backup holds the image area that starts at m_backupOrigin.
    RECT backupArea{source.left - m_backupOrigin.x, source.top - m_backupOrigin.y,
                    source.right - m_backupOrigin.x, source.bottom - m_backupOrigin.y};
    RECT targetArea = destination;
    if (!ClipTransfer(m_backup.GetBounds(), backupArea, targetArea))
        return false;
    return target->CompositeRect(targetArea, m_backup, backupArea, kCompositeCopy);
}

bool CPaintTool::RestoreBackup()
{
    if (!HasBackup())
        return false;
    // Where the pixels came from, not the rectangle BeginEdit was given: the
    // part of that outside the target was never backed up.
    const RECT area{m_backupOrigin.x, m_backupOrigin.y, m_backupOrigin.x + m_backup.GetWidth(),
                    m_backupOrigin.y + m_backup.GetHeight()};
    const bool restored = RestoreBackupRect(area, area);
    if (restored)
        InvalidateImageRect(area);
    DiscardBackup();
    return restored;
}

bool CPaintTool::CopyToTarget(CSurface* target, const RECT& destination, const CSurface& source,
                              const RECT& sourceRect)
{
    return TransferToTarget(target, destination, source, sourceRect, kCopyTransfer);
}

bool CPaintTool::BlendToTarget(CSurface* target, const RECT& destination, const CSurface& source,
                               const RECT& sourceRect, int blendMode)
{
    return TransferToTarget(target, destination, source, sourceRect, blendMode);
}

bool CPaintTool::TransferToTarget(CSurface* target, const RECT& destination, const CSurface& source,
                                  const RECT& sourceRect, int blendMode)
{
    if (target == nullptr || !SameSize(destination, sourceRect))
        return false;
    const CSelection* selection = IsPaintingImage() ? GetSelection() : nullptr;
    if (selection == nullptr || selection->IsEmpty()) {
        if (blendMode == kCopyTransfer)
            return target->CompositeRect(destination, source, sourceRect, kCompositeCopy);
        return target->CompositeRect(destination, source, sourceRect, blendMode);
    }
    const CSelectionSurface& mask = selection->GetMask();
    RECT targetArea = destination;
    RECT sourceArea = sourceRect;
    // Pixels outside the selection's bounds never change, whatever the
    // source covers; inside, the mask weighs each one.
    if (!ClipTransfer(selection->GetBounds(), targetArea, sourceArea) ||
        !ClipTransfer(mask.GetBounds(), targetArea, sourceArea))
        return false;
    if (blendMode == kCopyTransfer)
        return target->CopyMasked(targetArea, mask, targetArea, source, sourceArea);
    return target->CompositeRectMasked(targetArea, mask, targetArea, source, sourceArea, blendMode);
}

int CPaintTool::GetDrawMode()
{
    CPaintToolConfig* config = GetPaintConfig();
    return config != nullptr ? config->GetDrawMode() : kDrawBlendOver;
}

int CPaintTool::GetBlendMode()
{
    return BlendModeOf(GetDrawMode());
}

int CPaintTool::BlendModeOf(int drawMode)
{
    switch (drawMode) {
    case kDrawReplace:
        return kCompositeCopy;
    case kDrawErase:
        return kCompositeClear;
    case kDrawBlendOver:
    default:
        return kCompositeSourceOver;
    }
}

void CPaintTool::CacheDrawSettings()
{
    CPaintToolConfig* config = GetPaintConfig();
    m_paintMode = config != nullptr ? config->GetPaintMode() : kPaintImage;
}

bool CPaintTool::CommitRegion(const RECT& rect)
{
    CPaintPaper* paper = GetPaper();
    return paper != nullptr && paper->RecordRegion(rect);
}

bool CPaintTool::RevertRegion(const RECT& rect)
{
    CPaintPaper* paper = GetPaper();
    return paper != nullptr && paper->StoreWorkRect(rect);
}

SIZE CPaintTool::ScrollIntoView(POINT viewPoint)
{
    CPaintPaper* paper = GetPaper();
    CViewContext* context = GetViewContext();
    if (paper == nullptr || context == nullptr)
        return SIZE{0, 0};
    // Canvas space -> the tree's root space, which is the view's content
    // space -> the view's client area.
    const POINT client = context->ContentToClient(paper->ComponentToRoot(viewPoint));
    return context->GetAutoScrollStep(client);
}

} // namespace paint
