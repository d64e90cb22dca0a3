#include "base/core/Platform.h"

#include "plugins/Kit/FrameContext.h"

namespace kit {

namespace {

struct SPaintFrameFlagInfo
{
    const wchar_t* key;
    int defaultValue;
};

// The history window's default is 0 here: it is read with 0, and whatever a
// context holds for it is never answered.
constexpr SPaintFrameFlagInfo kPaintFrameFlags[kFrameFlagCount] = {
    {L"ShowMenu", 1},
    {L"ShowToolBar", 1},
    {L"ShowStatus", 1},
    {L"ShowToolBox", 1},
    {L"ShowColorBox", 1},
    {L"ShowCell", 1},
    {L"ShowCheckBoard", 1},
    {L"ShowGrid", 0},
    {L"TransparentBitmap", 1},
    {L"ShowLayerWindow", 1},
    {L"ShowHistoryWindow", 0},
    {L"ShowRuler", 1},
    {L"SelectionRenderMode", 0},
};

bool IsPaintFrameFlag(int flag)
{
    return flag >= 0 && flag < kFrameFlagCount;
}

} // namespace

CPaintFrameContext::CPaintFrameContext()
{
    for (int flag = 0; flag < kFrameFlagCount; ++flag)
        m_flags[flag] = kPaintFrameFlags[flag].defaultValue;
}

int CPaintFrameContext::Get(int flag) const
{
    if (!IsPaintFrameFlag(flag) || flag == kFrameShowHistoryWindow)
        return 0;
    return m_flags[flag];
}

void CPaintFrameContext::Set(int flag, int value)
{
    if (IsPaintFrameFlag(flag))
        m_flags[flag] = value;
}

const wchar_t* CPaintFrameContext::GetKey(int flag)
{
    return IsPaintFrameFlag(flag) ? kPaintFrameFlags[flag].key : nullptr;
}

int CPaintFrameContext::GetDefault(int flag)
{
    return IsPaintFrameFlag(flag) ? kPaintFrameFlags[flag].defaultValue : 0;
}

} // namespace kit
