#include "base/core/Platform.h"

#include "services/processors/cropboard/CropboardFrameContext.h"

#include "appcore/settings/AppContext.h"
#include "base/text/String.h"

#include <climits>

namespace {

int Flag(int value)
{
    return value != 0 ? 1 : 0;
}

} // namespace

CAppContext* CCropboardFrameContext::Settings() const
{
    return m_settings != nullptr ? m_settings : GetAppContext();
}

int CCropboardFrameContext::ReadInt(const wchar_t* name, int fallback, int lowest, int highest) const
{
    CAppContext* settings = Settings();
    int value = fallback;
    if (settings == nullptr || !settings->ReadServiceInt(CString(kServiceKey), CString(name), &value))
        return fallback;
    return value < lowest || value > highest ? fallback : value;
}

void CCropboardFrameContext::WriteInt(const wchar_t* name, int value) const
{
    if (CAppContext* settings = Settings())
        settings->WriteServiceInt(CString(kServiceKey), CString(name), value);
}

void CCropboardFrameContext::Load()
{
    m_showMenu = Flag(ReadInt(L"ShowMenu", 1, INT_MIN, INT_MAX));
    m_showStatus = Flag(ReadInt(L"ShowStatus", 1, INT_MIN, INT_MAX));
    m_showToolBar = Flag(ReadInt(L"ShowToolBar", 1, INT_MIN, INT_MAX));
    m_cropMode = ReadInt(L"CropMode", 0, 0, 1);
    UnpackCropSize(static_cast<uint32_t>(ReadInt(L"CropSize", 0, INT_MIN, INT_MAX)), m_cropWidth,
                   m_cropHeight);
    m_showPosition = Flag(ReadInt(L"ShowPosition", 0, INT_MIN, INT_MAX));
    m_showGrid = ReadInt(L"ShowGrid", 0, 0, 2);
    m_showRuler = Flag(ReadInt(L"ShowRuler", 1, INT_MIN, INT_MAX));
}

uint32_t CCropboardFrameContext::PackCropSize(int width, int height)
{
    return (static_cast<uint32_t>(height) & 0xFFFFu) << 16 | (static_cast<uint32_t>(width) & 0xFFFFu);
}

void CCropboardFrameContext::UnpackCropSize(uint32_t packed, int& width, int& height)
{
    width = static_cast<int>(packed & 0xFFFFu);
    height = static_cast<int>(packed >> 16);
}

void CCropboardFrameContext::SetShowMenu(int show)
{
    m_showMenu = Flag(show);
    WriteInt(L"ShowMenu", m_showMenu);
}

void CCropboardFrameContext::SetShowStatus(int show)
{
    m_showStatus = Flag(show);
    WriteInt(L"ShowStatus", m_showStatus);
}

void CCropboardFrameContext::SetShowToolBar(int show)
{
    m_showToolBar = Flag(show);
    WriteInt(L"ShowToolBar", m_showToolBar);
}

void CCropboardFrameContext::SetCropMode(int mode)
{
    m_cropMode = mode == 1 ? 1 : 0;
    WriteInt(L"CropMode", m_cropMode);
}

bool CCropboardFrameContext::SetCropSize(int width, int height)
{
    if (width < 0 || width > 0xFFFF || height < 0 || height > 0xFFFF)
        return false;
    m_cropWidth = width;
    m_cropHeight = height;
    WriteInt(L"CropSize", static_cast<int>(PackCropSize(width, height)));
    return true;
}

void CCropboardFrameContext::SetShowPosition(int show)
{
    m_showPosition = Flag(show);
    WriteInt(L"ShowPosition", m_showPosition);
}

void CCropboardFrameContext::SetShowGrid(int grid)
{
    m_showGrid = grid >= 0 && grid <= 2 ? grid : 0;
    WriteInt(L"ShowGrid", m_showGrid);
}

void CCropboardFrameContext::SetShowRuler(int show)
{
    m_showRuler = Flag(show);
    WriteInt(L"ShowRuler", m_showRuler);
}
