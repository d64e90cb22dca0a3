#include "base/core/Platform.h"

#include "plugins/Paint/frame/PaintFrameContext.h"

#include "plugins/Kit/PluginSettings.h"

namespace paint {

void CPaintFrameContext::ApplyKindDefaults(bool embedded, bool viewerRestrictions)
{
    if (embedded) {
        Set(kit::kFrameShowMenu, 0);
        Set(kit::kFrameShowToolBar, 0);
        Set(kit::kFrameShowStatus, 0);
    }
    if (viewerRestrictions) {
        Set(kit::kFrameShowColorBox, 0);
        Set(kit::kFrameShowLayerWindow, 0);
        Set(kit::kFrameShowHistoryWindow, 0);
    }
}

void CPaintFrameContext::Load(const wchar_t* prefix)
{
    // Not the kit's LoadFrameContext: that one starts every flag from the
    // plain default and would undo the defaults of an embedded frame.
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    for (int flag = 0; flag < kit::kFrameFlagCount; ++flag) {
        if (flag == kit::kFrameShowHistoryWindow)
            continue;
        int value = Get(flag);
        settings->GetIntPrefixed(prefix != nullptr ? prefix : L"", GetKey(flag), value);
        Set(flag, value);
    }
}

void CPaintFrameContext::Save(const wchar_t* prefix) const
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings != nullptr)
        settings->SaveFrameContext(prefix != nullptr ? prefix : L"", *this);
}

uint32_t CPaintFrameContext::LoadForeColor()
{
    int value = static_cast<int>(kDefaultForeColor);
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->GetInt(kForeColorKey, value);
    return static_cast<uint32_t>(value);
}

uint32_t CPaintFrameContext::LoadBackColor()
{
    int value = static_cast<int>(kDefaultBackColor);
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->GetInt(kBackColorKey, value);
    return static_cast<uint32_t>(value);
}

int CPaintFrameContext::LoadColorMode(int fallback)
{
    int value = fallback;
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->GetInt(kColorModeKey, value);
    // A mode the colour box does not know would index past its tables.
    return value >= 0 && value < kColorModeCount ? value : 0;
}

void CPaintFrameContext::SaveColors(uint32_t foreColor, uint32_t backColor, int mode)
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    settings->SetInt(kForeColorKey, static_cast<int>(foreColor));
    settings->SetInt(kBackColorKey, static_cast<int>(backColor));
    settings->SetInt(kColorModeKey, mode);
}

} // namespace paint
