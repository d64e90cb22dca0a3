#include "base/core/Platform.h"

#include "mainwindow/status/StatusIndicatorIcons.h"

#include "window/drawing/IconConversions.h"

void CStatusIndicatorIcons::Pair::Make(HICON loaded)
{
    Clear();
    if (loaded == nullptr)
        return;
    // ConvertIconForImageList answers the icon itself when image lists draw
    // alpha; only a new icon is ours to destroy.
    HICON converted = ConvertIconForImageList(loaded);
    if (converted != nullptr && converted != loaded)
        ownedIcon.Attach(converted);
    icon = converted != nullptr ? converted : loaded;
    ownedGrey = CreateGrayIcon(icon, IsImageListAlphaCapable());
    grey = ownedGrey ? ownedGrey.Get() : loaded;
}

void CStatusIndicatorIcons::Pair::Clear()
{
    icon = nullptr;
    grey = nullptr;
    ownedIcon.Close();
    ownedGrey.Close();
}

void CStatusIndicatorIcons::Init()
{
    Release();
    m_searchOn = 1;
    m_loadOn = 1;
}

bool CStatusIndicatorIcons::Load(HMODULE module)
{
    Release();
    // Shared icons: the system keeps them for the module's life.
    m_search.Make(LoadIconImage(module, kSearchIcon, 16, 16));
    m_load.Make(LoadIconImage(module, kLoadIcon, 16, 16));
    return m_search.icon != nullptr && m_load.icon != nullptr;
}

void CStatusIndicatorIcons::Release()
{
    m_search.Clear();
    m_load.Clear();
}

bool CStatusIndicatorIcons::SetSearchState(bool on)
{
    if ((m_searchOn != 0) == on)
        return false;
    m_searchOn = on ? 1 : 0;
    return true;
}

bool CStatusIndicatorIcons::SetLoadState(bool on)
{
    if ((m_loadOn != 0) == on)
        return false;
    m_loadOn = on ? 1 : 0;
    return true;
}
