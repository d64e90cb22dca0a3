// The setting groups whose records live below the facade: layout value
// names, the image view's settings and window placements.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/settings/KeyGuard.h"
#include "appcore/settings/SettingGroups.h"
#include "base/core/KnownPtr.h"
#include "appcore/viewoptions/ImageViewContext.h"
#include "window/tools/WindowPlacement.h"

namespace {

CString LayoutName(const wchar_t* section, const wchar_t* key)
{
    CString name(section != nullptr ? section : L"");
    name += key != nullptr ? key : L"";
    return name;
}

} // namespace

const wchar_t* CAppContext::GetLayoutSection(int frameStyle, int screenMode)
{
    if (screenMode == 2)
        return L"Screen";
    if (frameStyle == 1)
        return screenMode == 1 ? L"ModernSimple" : L"Modern";
    return screenMode == 1 ? L"Simple" : L"";
}

const wchar_t* CAppContext::GetScreenBarSection(int bar)
{
    switch (bar) {
    case 1:
        return L"ScreenStatusBar";
    case 2:
        return L"ScreenToolBar";
    case 4:
        return L"ScreenInformationBar";
    default:
        return L"";
    }
}

int CAppContext::ReadLayoutInt(const wchar_t* section, const wchar_t* key, int* value)
{
    return ReadInt(nullptr, LayoutName(section, key), value);
}

int CAppContext::WriteLayoutInt(const wchar_t* section, const wchar_t* key, int value)
{
    return WriteInt(nullptr, LayoutName(section, key), value);
}

int CAppContext::LoadViewSettings(CImageViewContext& context)
{
    // Every value goes through the record's setter, which holds it in its
    // range, so a hand-edited or damaged store cannot overrun the view's
    // tables or make a zoom whose picture overflows.
    using C = CImageViewOption;
    CImageViewOption& option = context;
    ReadSettingInto(*this, L"ViewMode", 0, option, &C::SetViewMode);
    ReadSettingInto(*this, L"ScrollMode", 1, option, &C::SetScrollMode);
    ReadSettingInto(*this, L"ZoomModeAll", option, &C::GetZoomModeAll, &C::SetZoomModeAll);
    // Stored as the scale times 10000; a negative integer is a large scale
    // written by a 32-bit unsigned writer, not a negative one. A missing
    // value is 0, which the limited fit modes read as "no zoom stored".
    int scale = 0;
    ReadInt(nullptr, L"ScaleAll", &scale);
    context.SetScaleAll(static_cast<float>(static_cast<double>(static_cast<uint32_t>(scale)) / 10000.0));
    ReadSettingInto(*this, L"FitModeAll", option, &C::GetFitModeAll, &C::SetFitModeAll);
    ReadSettingInto(*this, L"LoopPlay", option, &C::GetLoopPlay, &C::SetLoopPlay);
    ReadSettingInto(*this, L"AutoSpeedLevel", option, &C::GetAutoSpeedLevel, &C::SetAutoSpeedLevel);
    ReadSettingInto(*this, L"ImageScrollLineLevel", option, &C::GetImageScrollLineLevel,
                    &C::SetImageScrollLineLevel);
    ReadSettingInto(*this, L"ThumbnailScrollLineLevel", option, &C::GetThumbnailScrollLineLevel,
                    &C::SetThumbnailScrollLineLevel);
    // The stored name keeps its old spelling; without it the interval
    // follows the speed level just read.
    ReadSettingInto(*this, L"AutoSlideInerval", context.DefaultSlideInterval(), option,
                    &C::SetAutoSlideInterval);
    ReadSettingInto(*this, L"AutoDirection", 1, option, &C::SetAutoDirection);
    ReadSettingInto(*this, L"LeftButtonAction", option, &C::GetLeftButtonAction, &C::SetLeftButtonAction);
    ReadSettingInto(*this, L"ForceWheelSwitch", option, &C::GetForceWheelSwitch, &C::SetForceWheelSwitch);
    ReadSettingInto(*this, L"ForceMButtonFullscreen", option, &C::GetForceMButtonFullscreen,
                    &C::SetForceMButtonFullscreen);
    ReadSettingInto(*this, L"ResetViewPos", option, &C::GetResetViewPos, &C::SetResetViewPos);
    ReadSettingInto(*this, L"ScaleAlgorithm", option, &C::GetScaleAlgorithm, &C::SetScaleAlgorithm);
    ReadSettingInto(*this, L"ZoomLock", option, &C::GetZoomLock, &C::SetZoomLock);
    ReadSettingInto(*this, L"MinimumScrollSpan", option, &C::GetMinimumScrollSpan, &C::SetMinimumScrollSpan);
    return 1;
}

int CAppContext::ReadWindowPlacement(const wchar_t* section, CWindowPlacement& placement)
{
    IPersistentKey* opened = nullptr;
    if (!OpenKey(section, kKeyAccessRead, 0, &opened))
        return 0;
    CKeyGuard key(*this, opened);
    // Fixed defaults, not the record's: a section without values is a
    // normal window with an empty rectangle.
    int flags = 2;
    int showCmd = 3;
    int left = 0, right = 0, top = 0, bottom = 0;
    key->ReadInt(L"PlacementFlags", &flags);
    key->ReadInt(L"PlacementShowCmd", &showCmd);
    key->ReadInt(L"Left", &left);
    key->ReadInt(L"Right", &right);
    key->ReadInt(L"Top", &top);
    key->ReadInt(L"Bottom", &bottom);
    placement.SetFlags(static_cast<UINT>(flags));
    placement.SetShowCmd(static_cast<UINT>(showCmd));
    placement.SetRect(RECT{left, top, right, bottom});
    return 1;
}

int CAppContext::WriteWindowPlacement(const wchar_t* section, const CWindowPlacement& placement)
{
    IPersistentKey* opened = nullptr;
    if (!OpenKey(section, kKeyAccessReadWrite, 1, &opened))
        return 0;
    CKeyGuard key(*this, opened);
    const RECT* rect = placement.GetRect();
    if (!key->WriteInt(L"PlacementFlags", static_cast<int>(placement.GetFlags())) ||
        !key->WriteInt(L"PlacementShowCmd", static_cast<int>(placement.GetShowCmd())) ||
        !key->WriteInt(L"Left", rect->left) || !key->WriteInt(L"Right", rect->right) ||
        !key->WriteInt(L"Top", rect->top) || !key->WriteInt(L"Bottom", rect->bottom))
        return 0;
    return 1;
}
