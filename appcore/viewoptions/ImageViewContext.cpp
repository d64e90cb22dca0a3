#include "base/core/Platform.h"

#include "appcore/viewoptions/ImageViewContext.h"

#include "appcore/settings/AppContext.h"
#include "window/drawing/Layout.h"

#include <cmath>

namespace {

// The stored form of a zoom factor: ten-thousandths, truncated. The setter
// holds the factor within 0..100, so this fits an int.
int StoredScale(float scale)
{
    return static_cast<int>(static_cast<double>(scale) * 10000.0);
}

} // namespace

void CImageViewContext::Assign(const CImageViewContext& other)
{
    if (this == &other)
        return;
    CImageViewOption::Assign(other);
    AssignOwn(other);
}

void CImageViewContext::AssignOwn(const CImageViewContext& other)
{
    SetZoomMode(other.m_zoomMode);
    SetScale(other.m_scale);
    SetFitMode(other.m_fitMode);
    SetBorderless(other.m_borderless);
    SetPlaying(other.m_playing);
    SetPosition(other.m_position);
    SetFindText(other.m_findText);
}

void CImageViewContext::SetScale(float value)
{
    // Written so that NaN fails the first test too.
    if (!(value >= 0.0f))
        m_scale = 0.0f;
    else
        m_scale = value > kMaxScale ? kMaxScale : value;
}

void CImageViewContext::Load(CAppContext& settings, const CImageViewOption* package)
{
    if (package != nullptr)
        CopyPackageValues(*package);
    else if (settings.GetRunMode() == kRunModeNormal)
        settings.LoadViewSettings(*this);
    TakeZoomFromAll();
}

void CImageViewContext::CopyPackageValues(const CImageViewOption& package)
{
    if (&package == this)
        return;
    SetViewMode(package.GetViewMode());
    SetScrollMode(package.GetScrollMode());
    SetAutoDirection(package.GetAutoDirection());
    SetAutoSpeedLevel(package.GetAutoSpeedLevel());
    SetAutoSlideInterval(package.GetAutoSlideInterval());
    SetLoopPlay(package.GetLoopPlay());
    SetScaleAll(package.GetScaleAll());
    SetFitModeAll(package.GetFitModeAll());
    SetScaleAlgorithm(package.GetScaleAlgorithm());
    SetLeftButtonAction(package.GetLeftButtonAction());
    SetForceWheelSwitch(package.GetForceWheelSwitch());
    SetForceMButtonFullscreen(package.GetForceMButtonFullscreen());
    SetResetViewPos(package.GetResetViewPos());
    SetImageScrollLineLevel(package.GetImageScrollLineLevel());
    SetThumbnailScrollLineLevel(package.GetThumbnailScrollLineLevel());
    SetZoomLock(package.GetZoomLock());
}

void CImageViewContext::TakeZoomFromAll()
{
    SetZoomMode(GetZoomModeAll());
    SetScale(GetScaleAll());
    SetFitMode(GetFitModeAll());
    SetPosition(-1);
    SetPlaying(0);
    SetBorderless(0);
}

void CImageViewContext::WriteKey(const wchar_t* name, int value)
{
    if (m_store != nullptr)
        m_store->WriteInt(nullptr, name, value);
}

// Each write-through compares the value asked for with the stored one, so an
// unchanged value writes nothing; an out-of-range value is stored and written
// as its setter holds it.
#define PIXAVON_WRITE_THROUGH(Field, Key)                                                                    \
    bool CImageViewContext::Write##Field(int value)                                                          \
    {                                                                                                        \
        const int old = Get##Field();                                                                        \
        if (value == old)                                                                                    \
            return false;                                                                                    \
        Set##Field(value);                                                                                   \
        WriteKey(Key, Get##Field());                                                                         \
        return Get##Field() != old;                                                                          \
    }

PIXAVON_WRITE_THROUGH(AutoDirection, L"AutoDirection")
// The stored name keeps its old spelling.
PIXAVON_WRITE_THROUGH(AutoSlideInterval, L"AutoSlideInerval")
PIXAVON_WRITE_THROUGH(AutoSpeedLevel, L"AutoSpeedLevel")
PIXAVON_WRITE_THROUGH(LeftButtonAction, L"LeftButtonAction")
PIXAVON_WRITE_THROUGH(LoopPlay, L"LoopPlay")
PIXAVON_WRITE_THROUGH(ForceMButtonFullscreen, L"ForceMButtonFullscreen")
PIXAVON_WRITE_THROUGH(ForceWheelSwitch, L"ForceWheelSwitch")
PIXAVON_WRITE_THROUGH(ResetViewPos, L"ResetViewPos")
PIXAVON_WRITE_THROUGH(MinimumScrollSpan, L"MinimumScrollSpan")
PIXAVON_WRITE_THROUGH(ImageScrollLineLevel, L"ImageScrollLineLevel")
PIXAVON_WRITE_THROUGH(ThumbnailScrollLineLevel, L"ThumbnailScrollLineLevel")

#undef PIXAVON_WRITE_THROUGH

bool CImageViewContext::WriteScrollMode(bool vertical)
{
    const int value = vertical ? 1 : 0;
    if (value == GetScrollMode())
        return false;
    SetScrollMode(value);
    WriteKey(L"ScrollMode", value);
    return true;
}

void CImageViewContext::WriteScaleAlgorithm(int value)
{
    SetScaleAlgorithm(value);
    WriteKey(L"ScaleAlgorithm", GetScaleAlgorithm());
}

void CImageViewContext::WriteZoomLock(int value, bool hostActive)
{
    SetZoomLock(value);
    WriteKey(L"ZoomLock", value);
    if (value != 0 && hostActive)
        TakeZoomAllFromCurrent();
}

void CImageViewContext::SaveZoomAll()
{
    WriteKey(L"ZoomModeAll", GetZoomModeAll());
    WriteKey(L"ScaleAll", StoredScale(GetScaleAll()));
    WriteKey(L"FitModeAll", GetFitModeAll());
}

void CImageViewContext::TakeZoomAllFromCurrent()
{
    SetZoomModeAll(GetZoomMode());
    SetScaleAll(GetScale());
    SetFitModeAll(GetFitMode());
    SaveZoomAll();
}

void CImageViewContext::SwitchToSingleLayout()
{
    SetViewMode(0);
    SetFitModeAll(FitPicture);
    SetFitMode(FitPicture);
    SetZoomModeAll(0);
    SetZoomMode(0);
    SetScale(GetScaleAll());
    SetScrollMode(1);
    WriteKey(L"ViewMode", 0);
    WriteKey(L"ScrollMode", 1);
    SaveZoomAll();
}

bool CImageViewContext::SwitchToContinuousLayout(int fitMode)
{
    int scrollMode;
    if (fitMode == FitWidth || fitMode == LimitWidth)
        scrollMode = 1;
    else if (fitMode == FitHeight || fitMode == LimitHeight)
        scrollMode = 0;
    else
        return false;
    SetViewMode(1);
    SetFitModeAll(fitMode);
    SetFitMode(fitMode);
    SetZoomModeAll(0);
    SetZoomMode(0);
    SetScale(GetScaleAll());
    SetScrollMode(scrollMode);
    WriteKey(L"ViewMode", 1);
    WriteKey(L"ScrollMode", scrollMode);
    SaveZoomAll();
    return true;
}
