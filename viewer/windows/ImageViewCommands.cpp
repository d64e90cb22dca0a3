#include "base/core/Platform.h"

#include "viewer/windows/ImageView.h"

#include "appcore/settings/AppContext.h"
#include "appcore/texts/TextHelpers.h"
#include "base/graphics/GdiOwners.h"
#include "base/system/FallbackText.h"
#include "base/system/Module.h"
#include "browser/controller/ControllerLockScope.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "viewer/dialogs/DialogCustomZoom.h"
#include "viewer/dialogs/DialogFind.h"
#include "viewer/dialogs/DialogGo.h"
#include "viewer/windows/ImageViewCommands.h"
#include "window/core/CmdUI.h"
#include "window/drawing/Layout.h"
#include "window/zoom/ZoomSteps.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using namespace view_command;

constexpr uint32_t kStyleFullScreenPackage = 1;
constexpr uint32_t kStyleKeepFullScreen = 32;
constexpr int kUnknownPage = 600;
constexpr int kMaxPercent = 10000;
// Page Up and Page Down of the zoomed single layout in the continuous
// view mode jump this many images.
constexpr int kPageImages = 5;

const CTextEntry kMessageTexts[] = {
    {CImageView::kNotFoundTextId, L"There are no pictures found in the search direction."},
};

struct PercentCommand
{
    UINT id;
    int percent;
};
constexpr PercentCommand kPercents[] = {{kZoom25, 25},   {kZoom50, 50},   {kZoom75, 75},
                                        {kZoom125, 125}, {kZoom10, 10},   {kZoom150, 150},
                                        {kZoom200, 200}, {kZoom400, 400}, {kZoom100, 100}};

struct FitCommand
{
    UINT current;
    UINT all;
    int fitMode;
};
constexpr FitCommand kFits[] = {{kFitPicture, kFitPictureAll, FitPicture},
                                {kFillView, kFillViewAll, FillView},
                                {kFitWidth, kFitWidthAll, FitWidth},
                                {kFitHeight, kFitHeightAll, FitHeight},
                                {kFitView, kFitViewAll, FitView},
                                {kLimitWidth, kLimitWidthAll, LimitWidth},
                                {kLimitHeight, kLimitHeightAll, LimitHeight}};

int PercentOf(UINT id)
{
    for (const PercentCommand& entry : kPercents)
        if (entry.id == id)
            return entry.percent;
    return 0;
}

const FitCommand* FitOf(UINT id, bool& all)
{
    for (const FitCommand& entry : kFits) {
        if (entry.current == id || entry.all == id) {
            all = entry.all == id;
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

bool CImageView::IsAllImagesModifier() const
{
    return IsControlDown() && IsShiftDown();
}

// --- moving ---

void CImageView::NavigateTo(int index, int transitionMode)
{
    if (index < 0 || index >= GetCount())
        return;
    if (IsPlaying())
        Play(true);
    GoTo(index, false, transitionMode);
}

void CImageView::MoveBy(int step, bool wrap, int transitionMode)
{
    const int count = GetCount();
    if (count <= 0 || step == 0)
        return;
    const int current = GetIndex();
    int64_t target = static_cast<int64_t>(current < 0 ? (step > 0 ? -1 : count) : current) + step;
    if (wrap && target >= count)
        target = 0;
    else if (wrap && target < 0)
        target = count - 1;
    target = std::clamp<int64_t>(target, 0, count - 1);
    if (target != current)
        NavigateTo(static_cast<int>(target), transitionMode);
}

bool CImageView::ScrollsOnAxis(bool vertical) const
{
    const ImageViewLayoutKind kind = GetLayoutKind();
    return m_context.GetViewMode() == 1 && (kind == kLayoutCells || kind == kLayoutStrip) &&
           IsVerticalAxis() == vertical;
}

void CImageView::ScrollNotch(bool vertical, bool forward)
{
    if (GetLayoutKind() == kLayoutSingleFitted)
        return;
    int line = vertical ? m_page.cy : m_page.cx;
    if (line <= 0)
        line = kUnknownPage;
    const int lines = GetWheelScrollLines();
    int amount = line;
    if (lines != -1 && line >= lines)
        amount = std::min(std::max(lines, 1) * GetWheelLineStep(), line);
    if (!forward)
        amount = -amount;
    OnScrollBy(vertical ? SIZE{0, amount} : SIZE{amount, 0}, 1);
}

void CImageView::PageBy(int direction)
{
    if (m_context.GetViewMode() != 1) {
        MoveBy(direction, false);
        return;
    }
    const ImageViewLayoutKind kind = GetLayoutKind();
    if (kind == kLayoutCells || kind == kLayoutStrip) {
        int page = GetAxisPage();
        if (page <= 0)
            page = kUnknownPage;
        const int64_t target =
            static_cast<int64_t>(std::max(m_position, 0)) + static_cast<int64_t>(direction) * page;
        ScrollAxisTo(static_cast<int>(std::clamp<int64_t>(target, 0, INT_MAX)), true);
        ::UpdateWindow(m_window);
        return;
    }
    MoveBy(direction * kPageImages, false);
}

// --- zoom ---

void CImageView::ApplyPercent(int percent)
{
    if (percent < 1 || percent > kMaxPercent)
        return;
    const float scale = static_cast<float>(percent) / 100.0f;
    if (IsAllImagesModifier()) {
        SetZoomAll(1, scale, m_context.GetFitModeAll());
        return;
    }
    if (GetIndex() < 0)
        return;
    ZoomAtCentre(scale);
}

void CImageView::ApplyFit(int fitMode, bool all)
{
    if (all) {
        SetZoomAll(0, m_context.GetScaleAll(), fitMode);
        return;
    }
    SetFit(fitMode);
}

void CImageView::CycleZoom()
{
    const int zoomMode = m_context.GetZoomModeAll();
    const int fitMode = m_context.GetFitModeAll();
    const float scale = m_context.GetScaleAll();
    if (zoomMode == 0 && fitMode == FitPicture) {
        SetZoomAll(1, 1.0f, fitMode);
        return;
    }
    int next = FitPicture;
    if (zoomMode == 1 && scale == 1.0f)
        next = FitWidth;
    else if (zoomMode == 0 && fitMode == FitWidth)
        next = FitHeight;
    else if (zoomMode == 0 && fitMode == FitHeight)
        next = FitView;
    SetZoomAll(0, scale, next);
}

void CImageView::RunCustomZoom()
{
    // No preset: the dialog offers the ratio typed last.
    CDialogCustomZoom dialog(m_site != nullptr ? m_site->GetOwnerWindow() : m_window);
    if (dialog.DoModal() != IDOK)
        return;
    ApplyPercent(dialog.GetRatio());
}

// --- finding ---

void CImageView::RunFind(bool ask)
{
    if (m_controller == nullptr)
        return;
    int first = 0;
    {
        CControllerLockScope lock(m_controller);
        if (ask) {
            CDialogFind dialog(m_site != nullptr ? m_site->GetOwnerWindow() : m_window);
            dialog.SetText(m_context.GetFindText());
            if (dialog.DoModal() != IDOK || dialog.GetText().IsEmpty())
                return;
            m_context.SetFindText(dialog.GetText());
            first = std::max(GetIndex(), 0);
        } else {
            if (m_context.GetFindText().IsEmpty())
                return;
            first = GetIndex() + 1;
        }
    }
    const int count = GetCount();
    if (first >= count)
        return;
    const int found = m_controller->FindItemByText(m_context.GetFindText(), first, count - 1);
    if (found >= 0) {
        Play(false);
        NavigateTo(found);
        return;
    }
    CString text;
    LoadTextWithFallback(GetAppTextModule(), kNotFoundTextId, kMessageTexts, text);
    ::MessageBoxW(m_site != nullptr ? m_site->GetOwnerWindow() : m_window, text, L"Pixavon",
                  MB_OK | MB_ICONINFORMATION);
}

void CImageView::RunGoTo()
{
    int number = 0;
    {
        CControllerLockScope lock(m_controller);
        CDialogGo dialog(m_site != nullptr ? m_site->GetOwnerWindow() : m_window);
        dialog.SetPosition(GetIndex() + 1);
        if (dialog.DoModal() != IDOK)
            return;
        number = dialog.GetPosition();
    }
    if (number < 1 || number > GetCount())
        return;
    Play(false);
    NavigateTo(number - 1);
}

// --- layouts ---

void CImageView::SwitchLayout(UINT id)
{
    const int index = GetIndex();
    Play(false);
    if (id == kSlide) {
        m_context.SwitchToSingleLayout();
        m_extentsValid = false;
        Relayout();
        if (index >= 0)
            m_handler.Start(index);
        return;
    }
    m_handler.Stop();
    int fitMode;
    if (id == kScrollVertical)
        fitMode = m_context.GetFitModeAll() == FitWidth ? FitWidth : LimitWidth;
    else
        fitMode = m_context.GetFitModeAll() == FitHeight ? FitHeight : LimitHeight;
    if (!m_context.SwitchToContinuousLayout(fitMode))
        return;
    m_position = -1;
    m_extentsValid = false;
    Relayout();
}

// --- the settings sheet ---

bool CImageView::ApplyOption(const CImageViewOption& option)
{
    const CImageViewOption before(m_context);
    bool changed = false;
    // Turned on while shown, the lock takes the current zoom as the zoom of
    // all images; a zoom the sheet changed as well replaces it below.
    const int lock = option.GetZoomLock() != 0 ? 1 : 0;
    if (lock != (before.GetZoomLock() != 0 ? 1 : 0)) {
        m_context.WriteZoomLock(lock, IsActive());
        changed = true;
    }

    bool timing = m_context.WriteAutoSlideInterval(option.GetAutoSlideInterval());
    timing = m_context.WriteAutoSpeedLevel(option.GetAutoSpeedLevel()) || timing;
    changed = m_context.WriteAutoDirection(option.GetAutoDirection()) || timing || changed;
    changed = m_context.WriteLoopPlay(option.GetLoopPlay()) || changed;
    changed = m_context.WriteLeftButtonAction(option.GetLeftButtonAction()) || changed;
    changed = m_context.WriteForceWheelSwitch(option.GetForceWheelSwitch()) || changed;
    changed = m_context.WriteForceMButtonFullscreen(option.GetForceMButtonFullscreen()) || changed;
    changed = m_context.WriteImageScrollLineLevel(option.GetImageScrollLineLevel()) || changed;
    changed = m_context.WriteThumbnailScrollLineLevel(option.GetThumbnailScrollLineLevel()) || changed;
    changed = m_context.WriteResetViewPos(option.GetResetViewPos()) || changed;

    // The span is a cell's least extent in the continuous layouts.
    bool relayout = m_context.WriteMinimumScrollSpan(option.GetMinimumScrollSpan());
    bool repaint = false;
    if (option.GetScaleAlgorithm() != before.GetScaleAlgorithm()) {
        m_context.WriteScaleAlgorithm(option.GetScaleAlgorithm());
        repaint = true;
    }

    const int index = GetIndex();
    const bool modeChanged = option.GetViewMode() != before.GetViewMode();
    bool restartHandler = false;
    if (modeChanged) {
        // As the layout commands: the show stops, and an animation plays
        // only in the single layouts.
        Play(false);
        m_handler.Stop();
        m_context.SetViewMode(option.GetViewMode());
        if (CAppContext* store = m_context.GetStore())
            store->WriteInt(nullptr, L"ViewMode", m_context.GetViewMode());
        restartHandler = m_context.GetViewMode() == 0 && index >= 0;
        relayout = true;
    }
    if (m_context.WriteScrollMode(option.GetScrollMode() != 0))
        relayout = true;

    const bool zoomChanged = option.GetZoomModeAll() != before.GetZoomModeAll() ||
                             option.GetScaleAll() != before.GetScaleAll() ||
                             option.GetFitModeAll() != before.GetFitModeAll();
    if (zoomChanged &&
        IsZoomAccepted(option.GetZoomModeAll(), option.GetScaleAll(), option.GetFitModeAll())) {
        SetZoomAllValues(option.GetZoomModeAll(), option.GetScaleAll(), option.GetFitModeAll());
        SaveZoomAll();
        // The zoom chosen for all images is the one the picture shows now.
        ApplyZoomAllToCurrent();
        if (!IsWindowFittedZoom(m_context.GetZoomMode(), m_context.GetFitMode()))
            m_runner.CancelTransition();
        relayout = true;
    }

    changed = changed || relayout || repaint;
    if (relayout) {
        m_position = -1;
        m_extentsValid = false;
        Relayout();
    } else if (repaint) {
        Redraw();
    }
    if (restartHandler)
        m_handler.Start(index);
    // Set again, the timer takes the new period.
    if (timing && IsPlaying())
        Play(true);
    return changed;
}

// --- the command switch ---

int CImageView::OnViewCommand(UINT id)
{
    const int enabled = GetEnableState(id);
    if (enabled < 0)
        return 1;
    // A command whose condition fails does nothing, yet it is the view's.
    if (enabled == 0)
        return 0;
    const bool all = IsAllImagesModifier();
    if (const int percent = PercentOf(id)) {
        ApplyPercent(percent);
        return 0;
    }
    bool fitAll = false;
    if (const FitCommand* fit = FitOf(id, fitAll)) {
        ApplyFit(fit->fitMode, fitAll || all);
        return 0;
    }
    const UINT style = m_site != nullptr ? m_site->GetStartupStyleBits() : 0;
    const bool package = (style & (kStyleFullScreenPackage | kStyleKeepFullScreen)) ==
                         (kStyleFullScreenPackage | kStyleKeepFullScreen);
    switch (id) {
    case kPrevious:
    case kNext:
        if (ScrollsOnAxis(false))
            ScrollNotch(false, id == kNext);
        else
            MoveBy(id == kNext ? 1 : -1, false);
        return 0;
    case kUp:
    case kDown:
        if (ScrollsOnAxis(true))
            ScrollNotch(true, id == kDown);
        else
            MoveBy(id == kDown ? 1 : -1, false);
        return 0;
    case kPageUp:
    case kPageDown:
        PageBy(id == kPageDown ? 1 : -1);
        return 0;
    case kFirst:
        NavigateTo(0);
        return 0;
    case kLast:
        NavigateTo(GetCount() - 1);
        return 0;
    case kPreviousImage:
    case kNextImage:
        MoveBy(id == kNextImage ? 1 : -1, false);
        return 0;
    case kScrollUp:
    case kScrollDown:
        ScrollNotch(true, id == kScrollDown);
        return 0;
    case kScrollLeft:
    case kScrollRight:
        ScrollNotch(false, id == kScrollRight);
        return 0;
    case kSlide:
    case kScrollVertical:
    case kScrollHorizontal:
        SwitchLayout(id);
        return 0;
    case kVerticalImageView:
    case kHorizontalImageView:
        if (m_context.WriteScrollMode(id == kVerticalImageView)) {
            m_position = -1;
            m_extentsValid = false;
            Relayout();
        }
        return 0;
    case kStartPlay:
        Play(true);
        return 0;
    case kStopPlay:
        Play(false);
        return 0;
    case kFaster:
    case kSlower:
        if (m_context.GetViewMode() == 1) {
            const int level = std::clamp(m_context.GetAutoSpeedLevel() + (id == kFaster ? 1 : -1), 1, 11);
            m_context.WriteAutoSpeedLevel(level);
        } else {
            m_context.WriteAutoSlideInterval(
                CImageViewOption::StepSlideInterval(m_context.GetAutoSlideInterval(), id == kFaster));
        }
        if (IsPlaying())
            Play(true);
        return 0;
    case kZoomIn:
    case kZoomOut:
        StepZoom(id == kZoomIn, all, ZoomStepGrid);
        return 0;
    case kZoomInAll:
    case kZoomOutAll:
        StepZoom(id == kZoomInAll, true, ZoomStepGrid);
        return 0;
    case kActualSize:
        if (all)
            SetZoomAll(1, 1.0f, m_context.GetFitModeAll());
        else if (!(m_context.GetZoomMode() == 1 && m_context.GetScale() == 1.0f))
            ZoomAtCentre(1.0f);
        return 0;
    case kActualSizeAll:
        SetZoomAll(1, 1.0f, m_context.GetFitModeAll());
        return 0;
    case kCustomZoom:
        RunCustomZoom();
        return 0;
    case kCycleZoom:
        CycleZoom();
        return 0;
    case kZoomLock:
        m_context.WriteZoomLock(m_context.GetZoomLock() != 0 ? 0 : 1, IsActive());
        return 0;
    case kFind:
        RunFind(true);
        return 0;
    case kFindNext:
        RunFind(false);
        return 0;
    case kGoTo:
        RunGoTo();
        return 0;
    case kRefresh:
        Refresh();
        return 0;
    case kPrint:
        Print();
        return 0;
    case kCopyView:
        CopyAsBitmap();
        return 0;
    case kEnter:
        if (!package) {
            if (m_site != nullptr)
                m_site->OpenCurrentItem(0);
        } else if (!IsPlaying()) {
            MoveBy(1, true);
        }
        return 0;
    case kOpen:
        if (!package && m_site != nullptr)
            m_site->OpenCurrentItem(1);
        return 0;
    }
    return 1;
}

// --- command states ---

// 1 enabled, 0 disabled, -1 not a command of the view.
int CImageView::GetEnableState(UINT id)
{
    const bool active = IsActive() && !IsScreenSaver();
    const int index = GetIndex();
    const int count = GetCount();
    auto known = [](bool on) { return on ? 1 : 0; };
    if (PercentOf(id) != 0)
        return known(active && index >= 0);
    bool fitAll = false;
    if (FitOf(id, fitAll) != nullptr)
        return fitAll ? known(!IsScreenSaver()) : known(active && index >= 0);
    switch (id) {
    case kPrevious:
    case kPageUp:
    case kFirst:
    case kPreviousImage:
        return known(active && (index > 0 || (id == kPrevious && ScrollsOnAxis(false))));
    case kUp:
        return known(active && (index > 0 || ScrollsOnAxis(true)));
    case kNext:
    case kPageDown:
    case kLast:
    case kNextImage:
        return known(active && (index < count - 1 || (id == kNext && ScrollsOnAxis(false))));
    case kDown:
        return known(active && (index < count - 1 || ScrollsOnAxis(true)));
    case kScrollUp:
    case kScrollDown:
    case kScrollLeft:
    case kScrollRight:
    case kFind:
    case kFindNext:
    case kGoTo:
    case kZoomInAll:
    case kZoomOutAll:
    case kFaster:
    case kSlower:
        return known(active);
    case kZoomIn:
    case kZoomOut:
    case kActualSize:
    case kCustomZoom:
    case kOpen:
    case kEnter:
        return known(active && index >= 0);
    case kActualSizeAll:
    case kCycleZoom:
    case kZoomLock:
    case kSlide:
    case kScrollVertical:
    case kScrollHorizontal:
    case kVerticalImageView:
    case kHorizontalImageView:
        return known(!IsScreenSaver());
    case kStartPlay:
        return known(active && count >= 1 && !IsPlaying());
    case kStopPlay:
        return known(active && IsPlaying());
    case kRefresh: {
        if (!active || index < 0 || m_controller == nullptr)
            return 0;
        CImageItem* item = m_controller->GetItem(index);
        return known(item != nullptr && !item->IsBusy());
    }
    case kPrint:
    case kCopyView: {
        if (!active || index < 0 || m_controller == nullptr)
            return 0;
        if (m_site != nullptr && (id == kPrint ? m_site->IsPrintAllowed() : m_site->IsCopyAllowed()) == 0)
            return 0;
        m_controller->EnterDataLock();
        const bool decoded = m_controller->GetImage(index) != nullptr;
        m_controller->LeaveDataLock();
        return known(decoded);
    }
    }
    return -1;
}

int CImageView::GetCheckState(UINT id)
{
    bool fitAll = false;
    if (const FitCommand* fit = FitOf(id, fitAll)) {
        if (fitAll)
            return m_context.GetZoomModeAll() == 0 && m_context.GetFitModeAll() == fit->fitMode ? 1 : 0;
        return m_context.GetZoomMode() == 0 && m_context.GetFitMode() == fit->fitMode ? 1 : 0;
    }
    const int fitMode = m_context.GetFitMode();
    const bool continuous = IsContinuousUsable(m_context.GetZoomMode(), fitMode, m_context.GetScrollMode());
    switch (id) {
    case kActualSize:
        return m_context.GetZoomMode() == 1 && m_context.GetScale() == 1.0f ? 1 : 0;
    case kActualSizeAll:
        return m_context.GetScaleAll() == 1.0f ? 1 : 0;
    case kZoomLock:
        return m_context.GetZoomLock() != 0 ? 1 : 0;
    case kSlide:
        return m_context.GetViewMode() == 0 ? 1 : 0;
    case kScrollVertical:
        return m_context.GetViewMode() == 1 && continuous && m_context.GetScrollMode() == 1 &&
                       fitMode != FitHeight && fitMode != LimitHeight
                   ? 1
                   : 0;
    case kScrollHorizontal:
        return m_context.GetViewMode() == 1 && continuous && m_context.GetScrollMode() == 0 &&
                       fitMode != FitWidth && fitMode != LimitWidth
                   ? 1
                   : 0;
    case kVerticalImageView:
        return m_context.GetScrollMode() == 1 ? 1 : 0;
    case kHorizontalImageView:
        return m_context.GetScrollMode() == 0 ? 1 : 0;
    }
    return 0;
}

void CImageView::OnUpdateCmdUI(CCmdUI* commandUI)
{
    if (commandUI == nullptr)
        return;
    const int enabled = GetEnableState(commandUI->m_id);
    commandUI->Enable(enabled > 0);
    if (enabled >= 0)
        commandUI->SetCheck(GetCheckState(commandUI->m_id));
}
