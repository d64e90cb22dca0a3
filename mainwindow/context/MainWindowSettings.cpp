// The setting groups of the main frame and the wallpaper slider.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/settings/KeyGuard.h"
#include "appcore/settings/SettingGroups.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "mainwindow/context/HotKeyBinding.h"
#include "mainwindow/context/MainFrameContext.h"
#include "mainwindow/context/WallpaperSliderContext.h"

#include <new>

namespace {

constexpr const wchar_t kWallpaperSliderKey[] = L"WallpaperSlider";

// Start-up style bits of an image package that choose its panes.
enum : uint32_t
{
    kPackageShowMenu = 0x2,
    kPackageShowToolBar = 0x4,
    kPackageShowStatus = 0x8,
    kPackageShowFolderView = 0x100,
    kPackageShowInformationView = 0x200,
    kPackageScreenShowStatus = 0x400,
    kPackageScreenShowToolBar = 0x800,
    kPackageScreenShowFolderView = 0x1000,
    kPackageScreenShowInformationView = 0x2000,
};

struct ToolSizes
{
    int a;
    int b;
};

// By the display's size class: small screens get the smaller tools.
ToolSizes GetToolSizes(int sizeClass)
{
    static constexpr ToolSizes kSizes[] = {{2, 1}, {3, 2}, {3, 3}};
    if (sizeClass < 0)
        sizeClass = 0;
    if (sizeClass > 2)
        sizeClass = 2;
    return kSizes[sizeClass];
}

int Bit(uint32_t bits, uint32_t bit)
{
    return (bits & bit) != 0 ? 1 : 0;
}

void SetPackageDefaults(uint32_t bits, int screenMode, const ToolSizes& sizes, CMainFrameContext& context)
{
    context.SetShowMenu(Bit(bits, kPackageShowMenu));
    if (screenMode == 2) {
        context.SetShowStatus(Bit(bits, kPackageScreenShowStatus));
        context.SetShowToolBar(Bit(bits, kPackageScreenShowToolBar));
        context.SetShowFolderView(Bit(bits, kPackageScreenShowFolderView));
        context.SetShowInformationView(Bit(bits, kPackageScreenShowInformationView));
    } else {
        context.SetShowToolBar(Bit(bits, kPackageShowToolBar));
        context.SetShowStatus(Bit(bits, kPackageShowStatus));
        context.SetShowFolderView(Bit(bits, kPackageShowFolderView));
        context.SetShowInformationView(Bit(bits, kPackageShowInformationView));
    }
    context.SetCarouselShrinked(0);
    context.SetToolShrinked(1);
    context.SetToolSize(sizes.a);
}

void SetProgramDefaults(int frameStyle, int screenMode, const ToolSizes& sizes, CMainFrameContext& context)
{
    context.SetShowToolBar(1);
    context.SetShowStatus(1);
    context.SetImageViewAttach(1);
    context.SetImageViewAlign(1);
    context.SetShowInformationView(1);
    context.SetCarouselShrinked(0);
    if (screenMode == 2) {
        context.SetInformationViewShrinked(0);
        context.SetToolShrinked(1);
        context.SetToolSize(sizes.a);
        return;
    }
    if (frameStyle == 1 && screenMode == 1) {
        context.SetInformationViewShrinked(1);
        context.SetToolShrinked(0);
        context.SetToolSize(sizes.a);
        return;
    }
    if (screenMode == 1) {
        context.SetShowMenu(1);
        context.SetInformationViewShrinked(1);
        context.SetToolShrinked(1);
        context.SetToolSize(sizes.b);
        return;
    }
    // The full browser layout.
    if (frameStyle != 1)
        context.SetShowMenu(1);
    context.SetShowImageView(0);
    context.SetShowThumbnail(1);
    context.SetShowFolderView(1);
    context.SetFolderViewShrinked(0);
    context.SetInformationViewShrinked(1);
    context.SetCarouselShrinked(frameStyle == 1 ? 0 : 1);
    context.SetToolShrinked(0);
    context.SetToolSize(sizes.b);
}

class CLayoutReader
{
public:
    CLayoutReader(CAppContext& settings, const wchar_t* section, CMainFrameContext& context)
        : m_settings(settings), m_section(section), m_context(context)
    {}

    void Read(const wchar_t* key, int (CMainFrameContext::*get)() const, void (CMainFrameContext::*set)(int))
    {
        int value = (m_context.*get)();
        m_settings.ReadLayoutInt(m_section, key, &value);
        (m_context.*set)(value);
    }

private:
    CAppContext& m_settings;
    const wchar_t* m_section;
    CMainFrameContext& m_context;
};

CString Concat(const wchar_t* first, const wchar_t* second)
{
    CString text(first);
    text += second;
    return text;
}

} // namespace

int CAppContext::LoadFrameSettings(int sizeClass, CMainFrameContext& context)
{
    using C = CMainFrameContext;
    ReadSettingInto(*this, L"FrameStyle", context, &C::GetFrameStyle, &C::SetFrameStyle);
    LoadLayoutSettings(context.GetFrameStyle(), context.GetScreenMode(), sizeClass, context);
    ReadSettingInto(*this, L"ScreenMode", context, &C::GetPreferredScreenMode, &C::SetPreferredScreenMode);
    ReadSettingInto(*this, L"ShowAddressBar", context, &C::GetShowAddressBar, &C::SetShowAddressBar);
    ReadSettingInto(*this, L"OperationMode", context, &C::GetOperationMode, &C::SetOperationMode);
    ReadSettingInto(*this, L"SortOrder", context, &C::GetSortOrder, &C::SetSortOrder);
    ReadSettingInto(*this, L"AutoSort", context, &C::GetAutoSort, &C::SetAutoSort);
    ReadSettingInto(*this, L"AutoRebuild", context, &C::GetAutoRebuild, &C::SetAutoRebuild);
    ReadSettingInto(*this, L"StayOnTop", context, &C::GetStayOnTop, &C::SetStayOnTop);
    for (int bar : {C::kStatusBar, C::kToolBar, C::kInformationBar}) {
        const wchar_t* name = GetScreenBarSection(bar);
        int locked = context.IsBarLocked(bar) ? 1 : 0;
        ReadInt(nullptr, Concat(name, L"Lock"), &locked);
        context.SetBarLocked(bar, locked);
        int autoHide = context.IsBarAutoHide(bar) ? 1 : 0;
        ReadInt(nullptr, Concat(name, L"AutoHide"), &autoHide);
        context.SetBarAutoHide(bar, autoHide);
    }
    int color = static_cast<int>(context.GetBackground());
    ReadInt(nullptr, L"Background", &color);
    context.SetBackground(static_cast<COLORREF>(color));
    color = static_cast<int>(context.GetFullScreenColor());
    ReadInt(nullptr, L"FullScreenColor", &color);
    context.SetFullScreenColor(static_cast<COLORREF>(color));
    ReadSettingInto(*this, L"ShowCheckBoard", context, &C::GetShowCheckBoard, &C::SetShowCheckBoard);
    ReadSettingInto(*this, L"HistogramType", context, &C::GetHistogramType, &C::SetHistogramType);
    ReadSettingInto(*this, L"InteractionMode", context, &C::GetInteractionMode, &C::SetInteractionMode);
    return 1;
}

int CAppContext::LoadLayoutSettings(int frameStyle, int screenMode, int sizeClass, CMainFrameContext& context)
{
    using C = CMainFrameContext;
    const ToolSizes sizes = GetToolSizes(sizeClass);
    if (GetRunMode() == kRunModePackage)
        SetPackageDefaults(GetPackageStyleBits(), screenMode, sizes, context);
    else
        SetProgramDefaults(frameStyle, screenMode, sizes, context);

    CLayoutReader layout(*this, GetLayoutSection(frameStyle, screenMode), context);
    if (frameStyle == 0 && screenMode != 2)
        layout.Read(L"ShowMenu", &C::GetShowMenu, &C::SetShowMenu);
    layout.Read(L"ShowToolBar", &C::GetShowToolBar, &C::SetShowToolBar);
    layout.Read(L"ShowStatus", &C::GetShowStatus, &C::SetShowStatus);
    layout.Read(L"ShowInformationView", &C::GetShowInformationView, &C::SetShowInformationView);
    if (screenMode == 0) {
        layout.Read(L"ShowThumbnail", &C::GetShowThumbnail, &C::SetShowThumbnail);
        layout.Read(L"ShowImageView", &C::GetShowImageView, &C::SetShowImageView);
        layout.Read(L"ShowFolderView", &C::GetShowFolderView, &C::SetShowFolderView);
        layout.Read(L"ImageViewAttach", &C::GetImageViewAttach, &C::SetImageViewAttach);
        layout.Read(L"ImageViewAlign", &C::GetImageViewAlign, &C::SetImageViewAlign);
        layout.Read(L"ImageViewPos", &C::GetImageViewPos, &C::SetImageViewPos);
        layout.Read(L"ImageViewShrinked", &C::GetImageViewShrinked, &C::SetImageViewShrinked);
        layout.Read(L"ThumbnailViewPos", &C::GetThumbnailViewPos, &C::SetThumbnailViewPos);
        layout.Read(L"ThumbnailViewShrinked", &C::GetThumbnailViewShrinked, &C::SetThumbnailViewShrinked);
        layout.Read(L"FolderViewPos", &C::GetFolderViewPos, &C::SetFolderViewPos);
        layout.Read(L"FolderViewShrinked", &C::GetFolderViewShrinked, &C::SetFolderViewShrinked);
    }
    if (screenMode != 2) {
        layout.Read(L"InformationViewPos", &C::GetInformationViewPos, &C::SetInformationViewPos);
        layout.Read(L"InformationViewShrinked", &C::GetInformationViewShrinked,
                    &C::SetInformationViewShrinked);
    }
    layout.Read(L"ToolSize", &C::GetToolSize, &C::SetToolSize);
    if (frameStyle == 1 || screenMode == 2) {
        layout.Read(L"CarouselShrinked", &C::GetCarouselShrinked, &C::SetCarouselShrinked);
        layout.Read(L"ToolShrinked", &C::GetToolShrinked, &C::SetToolShrinked);
    }
    // A layout without either main pane would show nothing to browse.
    context.EnsureMainPane(true);
    return 1;
}

int CAppContext::LoadWallpaperSliderSettings(CWallpaperSliderContext& context)
{
    IPersistentKey* opened = nullptr;
    if (!OpenKey(kWallpaperSliderKey, kKeyAccessRead, 0, &opened))
        return 0;
    CKeyGuard key(*this, opened);
    CKnownPtr<CStringImpl> address(new (std::nothrow) CStringImpl());
    CKnownPtr<CStringImpl> status(new (std::nothrow) CStringImpl());
    if (!address || !status)
        return 0;
    int interval = 0, style = 3, random = 0, position = 0, currentPosition = -1, paused = 0, direction = 1;
    key->ReadInt(L"SlideInterval", &interval);
    key->ReadInt(L"Style", &style);
    key->ReadInt(L"Random", &random);
    key->ReadInt(L"Position", &position);
    key->ReadInt(L"CurrentPosition", &currentPosition);
    if (!key->ReadString(L"CurrentAddress", address.Get()))
        address->SetString(L"");
    if (!key->ReadString(L"CurrentStatus", status.Get()))
        status->SetString(L"");
    key->ReadInt(L"Paused", &paused);
    key->ReadInt(L"Direction", &direction);
    context.SetInterval(interval);
    context.SetStyle(style);
    context.SetRandom(random);
    context.SetPosition(position);
    context.SetCurrentPosition(currentPosition);
    context.SetCurrentAddress(address->GetString());
    context.SetCurrentStatus(status->GetString());
    context.SetPaused(paused);
    context.SetDirection(direction);
    return 1;
}

int CAppContext::SaveWallpaperSliderSettings(const CWallpaperSliderContext& context, int stateOnly,
                                             int paused)
{
    IPersistentKey* opened = nullptr;
    if (!OpenKey(kWallpaperSliderKey, kKeyAccessReadWrite, 1, &opened))
        return 0;
    CKeyGuard key(*this, opened);
    if (stateOnly) {
        if (!key->WriteInt(L"Position", context.GetPosition()) ||
            !key->WriteInt(L"CurrentPosition", context.GetCurrentPosition()) ||
            !key->WriteString(L"CurrentAddress", context.GetCurrentAddress()) ||
            !key->WriteString(L"CurrentStatus", context.GetCurrentStatus()) ||
            !key->WriteInt(L"Direction", context.GetDirection()))
            return 0;
    } else {
        if (!key->WriteInt(L"SlideInterval", context.GetInterval()) ||
            !key->WriteInt(L"Style", context.GetStyle()) || !key->WriteInt(L"Random", context.GetRandom()))
            return 0;
    }
    if (paused && !key->WriteInt(L"Paused", context.GetPaused()))
        return 0;
    return 1;
}

int CAppContext::LoadWallpaperHotKey(CHotKeyBinding& binding)
{
    IPersistentKey* opened = nullptr;
    if (!OpenKey(kWallpaperSliderKey, kKeyAccessRead, 0, &opened))
        return 0;
    CKeyGuard slider(*this, opened);
    CString name;
    name.Format(L"%d", binding.GetCommand());
    CKnownPtr<IPersistentKey> command;
    if (!slider->OpenSubKey(name, kKeyAccessRead, 0, command.Out()))
        return 0;
    int hotKey = 0;
    if (!command->ReadInt(L"Key", &hotKey))
        return 0;
    // A value beyond the packed 16 bits was not written by the program:
    // keep the binding's key rather than register garbage.
    if (hotKey < 0 || hotKey > kHotKeyMaxValue)
        return 0;
    binding.SetHotKey(hotKey);
    return 1;
}

int CAppContext::SaveWallpaperHotKey(const CHotKeyBinding& binding)
{
    IPersistentKey* opened = nullptr;
    if (!OpenKey(kWallpaperSliderKey, kKeyAccessReadWrite, 1, &opened))
        return 0;
    CKeyGuard slider(*this, opened);
    CString name;
    name.Format(L"%d", binding.GetCommand());
    CKnownPtr<IPersistentKey> command;
    if (!slider->OpenSubKey(name, kKeyAccessReadWrite, 1, command.Out()))
        return 0;
    return command->WriteInt(L"Key", binding.GetHotKey());
}
