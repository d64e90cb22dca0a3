#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeHandTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/tools/PaintToolFrame.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

constexpr int kDefaultBrush = 0;
constexpr int kDefaultSpacing = 1;
constexpr int kDefaultPressure = 1000;
constexpr float kPressureScale = 1000.0f;

bool IsEmptyRect(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

void UniteRect(RECT& into, const RECT& rect)
{
    if (IsEmptyRect(rect))
        return;
    if (IsEmptyRect(into)) {
        into = rect;
        return;
    }
    into.left = std::min(into.left, rect.left);
    into.top = std::min(into.top, rect.top);
    into.right = std::max(into.right, rect.right);
    into.bottom = std::max(into.bottom, rect.bottom);
}

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

CFreeHandTool::CFreeHandTool(int row, const wchar_t* brushKey, const wchar_t* spacingKey,
                             const wchar_t* pressureKey)
    : m_brushKey(brushKey), m_spacingKey(spacingKey), m_pressureKey(pressureKey)
{
    SetToolRow(row);
}

CFreeHandToolConfig* CFreeHandTool::GetConfigObject()
{
    CPaintToolFrame* frame = GetFrame();
    CBrushMgr* brushes = frame != nullptr ? frame->GetBrushMgr() : nullptr;
    // Bound again once when the tips first become available (the tool may
    // have been asked before it had a frame), never otherwise: binding
    // selects the first tip and would lose the loaded brush.
    if (!m_configBound || (m_boundBrushes == nullptr && brushes != nullptr)) {
        m_configBound = true;
        m_boundBrushes = brushes;
        m_config.SetToolAndBrushes(this, brushes);
    }
    return &m_config;
}

POINT CFreeHandTool::ToImage(POINT viewPoint) const
{
    const CPaintPaper* paper = GetPaper();
    return paper != nullptr ? paper->ViewToCanvas(viewPoint) : viewPoint;
}

void CFreeHandTool::OnActivate()
{
    CPaintTool::OnActivate();
    m_dirty = RECT{0, 0, 0, 0};
}

void CFreeHandTool::OnDeactivate()
{
    if (m_stroking)
        EndStroke(m_currentPoint);
    CommitPending();
    ClearStatus();
    CPaintTool::OnDeactivate();
}

bool CFreeHandTool::CancelEdit()
{
    // A stroke still under the pointer is ended first: the moves and the
    // release that follow must not paint into the reverted area or commit a
    // part of the cancelled stroke.
    CancelStroke();
    if (!m_pending)
        return false;
    if (!IsEmptyRect(m_dirty)) {
        if (IsPaintingMask())
            RestoreBackup();
        else
            RevertRegion(m_dirty);
    } else if (IsPaintingMask()) {
        DiscardBackup();
    }
    m_dirty = RECT{0, 0, 0, 0};
    m_pending = false;
    return true;
}

int CFreeHandTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CPaintTool::OnLButtonDown(canvas, point);
    CacheDrawSettings();
    BeginStroke(point);
    return 1;
}

int CFreeHandTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CPaintTool::OnLButtonUp(canvas, point);
    EndStrokeAndCommit(point);
    return 1;
}

int CFreeHandTool::OnMouseMove(CCanvas*, POINT point)
{
    ShowPointerStatus(point);
    AddStrokePoint(point);
    return 1;
}

void CFreeHandTool::BeginStroke(POINT point)
{
    // A stroke left pending (its release never came) is committed first, so
    // each stroke stays one undo step.
    if (m_stroking)
        EndStroke(m_currentPoint);
    CommitPending();
    m_pending = true;
    m_stroking = true;
    m_pressPoint = m_previousPoint = m_currentPoint = point;
    m_moved = false;
    CSurface* target = GetTargetSurface();
    if (target == nullptr || !target->Is32Bit())
        return;
    const CSurface* source = GetLayerSurface();
    m_params = SStrokeParams();
    FillStrokeParams(m_params);
    RECT clip{0, 0, target->GetWidth(), target->GetHeight()};
    const CSurface* mask = nullptr;
    if (IsPaintingImage()) {
        CSelection* selection = GetSelection();
        if (selection != nullptr && !selection->IsEmpty()) {
            clip = selection->GetBounds();
            mask = &selection->GetMask();
        }
    } else if (!BeginEdit(clip)) {
        // Without a backup the mask could not be put back on Esc.
        return;
    }
    m_engine.SetParams(m_params);
    if (!m_engine.Attach(this, target, clip, source, mask, nullptr))
        return;
    m_engine.Begin(ToImage(point));
}

void CFreeHandTool::AddStrokePoint(POINT point)
{
    if (!m_stroking || SamePoint(point, m_currentPoint))
        return;
    m_previousPoint = m_currentPoint;
    m_moved = true;
    m_currentPoint = point;
    m_engine.AddPoint(ToImage(point));
}

void CFreeHandTool::EndStroke(POINT point)
{
    m_currentPoint = point;
    if (m_stroking) {
        const POINT imagePoint = ToImage(point);
        m_engine.End(&imagePoint);
    }
    m_stroking = false;
}

void CFreeHandTool::EndStrokeAndCommit(POINT point)
{
    EndStroke(point);
    CommitPending();
}

void CFreeHandTool::CancelStroke()
{
    if (!m_stroking)
        return;
    m_engine.End(nullptr);
    m_stroking = false;
}

void CFreeHandTool::CommitPending()
{
    if (m_pending) {
        if (IsPaintingMask())
            DiscardBackup();
        else if (!IsEmptyRect(m_dirty))
            CommitRegion(m_dirty);
    }
    m_dirty = RECT{0, 0, 0, 0};
    m_pending = false;
}

void CFreeHandTool::ShowPointerStatus(POINT point)
{
    ShowPointColorStatus(point);
}

void CFreeHandTool::FillStrokeParams(SStrokeParams& params)
{
    CFreeHandToolConfig* config = GetConfigObject();
    params.mode = GetColourMode();
    params.color = GetForeColor();
    params.blendOperation = GetBlendMode();
    params.brush = config->GetBrush();
    params.spacing = config->GetSpacing();
    params.pressure = config->GetPressure();
}

void CFreeHandTool::OnStrokeRect(const RECT& rect)
{
    UniteRect(m_dirty, rect);
    InvalidateImageRegion2(rect);
}

CSurface* CFreeHandTool::GetBrushTip(int index)
{
    CPaintToolFrame* frame = GetFrame();
    CBrushMgr* brushes = frame != nullptr ? frame->GetBrushMgr() : nullptr;
    if (brushes == nullptr || brushes->GetCount() == 0)
        return nullptr;
    return brushes->GetAt(std::clamp(index, 0, brushes->GetCount() - 1));
}

int CFreeHandTool::GetSavedBrush() const
{
    int value = kDefaultBrush;
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->GetInt(m_brushKey, value);
    return value;
}

int CFreeHandTool::GetSavedSpacing() const
{
    int value = kDefaultSpacing;
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->GetInt(m_spacingKey, value);
    return value;
}

float CFreeHandTool::GetSavedPressure() const
{
    if (m_pressureKey == nullptr)
        return 1.0f;
    int value = kDefaultPressure;
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->GetInt(m_pressureKey, value);
    // A stored value outside 0..1000 (edited by hand) is held to the
    // slider's range.
    return static_cast<float>(std::clamp(value, 0, kDefaultPressure)) / kPressureScale;
}

void CFreeHandTool::LoadSettings()
{
    CPaintTool::LoadSettings();
    CFreeHandToolConfig* config = GetConfigObject();
    config->SetBrush(GetSavedBrush());
    config->SetSpacing(GetSavedSpacing());
    if (m_pressureKey != nullptr)
        config->SetPressure(GetSavedPressure());
}

void CFreeHandTool::SaveSettings()
{
    CPaintTool::SaveSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    CFreeHandToolConfig* config = GetConfigObject();
    const int brush = config->GetBrush();
    if (brush >= 0)
        settings->SetInt(m_brushKey, brush);
    settings->SetInt(m_spacingKey, config->GetSpacing());
    if (m_pressureKey != nullptr) {
        const float pressure = std::clamp(config->GetPressure(), 0.0f, 1.0f);
        settings->SetInt(m_pressureKey, static_cast<int>(std::floor(pressure * kPressureScale)));
    }
}

} // namespace paint
