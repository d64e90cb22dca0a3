#include "base/core/Platform.h"

#include "plugins/Kit/PluginSettings.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "plugins/Kit/FrameContext.h"

#include <memory>
#include <new>

namespace kit {

namespace {

constexpr const wchar_t* kServiceEnabledKey = L"ServiceEnabled";

// The static owner: the singleton goes when the library is unloaded.
std::unique_ptr<CPluginSettings>& Instance()
{
    static std::unique_ptr<CPluginSettings> instance;
    return instance;
}

bool IsKey(const wchar_t* key)
{
    return key != nullptr && key[0] != L'\0';
}

CString JoinKey(const wchar_t* prefix, const wchar_t* key)
{
    CString joined(prefix);
    joined += key;
    return joined;
}

struct SPlacementValue
{
    const wchar_t* key;
    int defaultValue;
};

// The stored order of a placement's values; the rectangle is stored left,
// right, top, bottom.
constexpr SPlacementValue kPlacementValues[] = {
    {L"PlacementFlags", 0}, {L"PlacementShowCmd", SW_SHOWNORMAL}, {L"Left", 0}, {L"Right", 0}, {L"Top", 0},
    {L"Bottom", 0},
};

constexpr int kPlacementValueCount = sizeof(kPlacementValues) / sizeof(kPlacementValues[0]);

void PlacementToValues(const WINDOWPLACEMENT& placement, int (&values)[kPlacementValueCount])
{
    values[0] = static_cast<int>(placement.flags);
    values[1] = static_cast<int>(placement.showCmd);
    values[2] = placement.rcNormalPosition.left;
    values[3] = placement.rcNormalPosition.right;
    values[4] = placement.rcNormalPosition.top;
    values[5] = placement.rcNormalPosition.bottom;
}

void ValuesToPlacement(const int (&values)[kPlacementValueCount], WINDOWPLACEMENT& placement)
{
    placement.flags = static_cast<UINT>(values[0]);
    placement.showCmd = static_cast<UINT>(values[1]);
    placement.rcNormalPosition.left = values[2];
    placement.rcNormalPosition.right = values[3];
    placement.rcNormalPosition.top = values[4];
    placement.rcNormalPosition.bottom = values[5];
}

} // namespace

CPluginSettings* CPluginSettings::GetInstance()
{
    std::unique_ptr<CPluginSettings>& instance = Instance();
    if (!instance) {
        instance.reset(new (std::nothrow) CPluginSettings);
        if (instance && instance->Init() < 0)
            instance.reset();
    }
    return instance.get();
}

bool CPluginSettings::Exists()
{
    return Instance() != nullptr;
}

int CPluginSettings::GetInt(const wchar_t* key, int& value) const
{
    if (m_store == nullptr || !IsKey(key))
        return 0;
    return m_store->ReadInt(GetSettingsSection(), key, &value);
}

int CPluginSettings::GetIntPrefixed(const wchar_t* prefix, const wchar_t* key, int& value) const
{
    if (prefix == nullptr || prefix[0] == L'\0')
        return GetInt(key, value);
    if (!IsKey(key))
        return 0;
    return GetInt(JoinKey(prefix, key).GetText(), value);
}

int CPluginSettings::GetRootInt(const wchar_t* key, int& value) const
{
    if (m_store == nullptr || !IsKey(key))
        return 0;
    // A null service key addresses the root of the store.
    return m_store->ReadInt(nullptr, key, &value);
}

int CPluginSettings::GetString(const wchar_t* key, CString& text) const
{
    if (m_store == nullptr || !IsKey(key))
        return 0;
    CKnownPtr<CStringImpl> read(new (std::nothrow) CStringImpl);
    if (!read || m_store->ReadString(GetSettingsSection(), key, read.Get()) == 0)
        return 0;
    text = read->GetValue();
    return 1;
}

int CPluginSettings::IsEnabled(const wchar_t* key) const
{
    int enabled = 1;
    GetInt(key, enabled);
    return enabled;
}

int CPluginSettings::IsServiceEnabled() const
{
    return IsEnabled(kServiceEnabledKey);
}

int CPluginSettings::SetInt(const wchar_t* key, int value) const
{
    if (m_store == nullptr || !IsKey(key))
        return 0;
    return m_store->WriteInt(GetSettingsSection(), key, value);
}

int CPluginSettings::SetIntPrefixed(const wchar_t* prefix, const wchar_t* key, int value) const
{
    if (prefix == nullptr || prefix[0] == L'\0')
        return SetInt(key, value);
    if (!IsKey(key))
        return 0;
    return SetInt(JoinKey(prefix, key).GetText(), value);
}

int CPluginSettings::SetEnabled(const wchar_t* key, int value) const
{
    return SetInt(key, value);
}

int CPluginSettings::SetServiceEnabled(int value) const
{
    return SetInt(kServiceEnabledKey, value);
}

int CPluginSettings::SetString(const wchar_t* key, const wchar_t* text) const
{
    if (m_store == nullptr || !IsKey(key) || text == nullptr)
        return 0;
    return m_store->WriteString(GetSettingsSection(), key, text) != 0 ? 1 : 0;
}

int CPluginSettings::LoadFrameContext(const wchar_t* prefix, CPaintFrameContext& context) const
{
    for (int flag = 0; flag < kFrameFlagCount; ++flag) {
        int value = CPaintFrameContext::GetDefault(flag);
        GetIntPrefixed(prefix, CPaintFrameContext::GetKey(flag), value);
        context.Set(flag, value);
    }
    return 1;
}

int CPluginSettings::SaveFrameContext(const wchar_t* prefix, const CPaintFrameContext& context) const
{
    for (int flag = 0; flag < kFrameFlagCount; ++flag)
        SetIntPrefixed(prefix, CPaintFrameContext::GetKey(flag), context.Get(flag));
    return 1;
}

int CPluginSettings::LoadWindowPlacement(const wchar_t* prefix, WINDOWPLACEMENT& placement) const
{
    int values[kPlacementValueCount];
    for (int index = 0; index < kPlacementValueCount; ++index) {
        values[index] = kPlacementValues[index].defaultValue;
        GetIntPrefixed(prefix, kPlacementValues[index].key, values[index]);
    }
    placement.length = sizeof(WINDOWPLACEMENT);
    ValuesToPlacement(values, placement);
    return 1;
}

int CPluginSettings::SaveWindowPlacement(const wchar_t* prefix, const WINDOWPLACEMENT& placement) const
{
    int values[kPlacementValueCount];
    PlacementToValues(placement, values);
    for (int index = 0; index < kPlacementValueCount; ++index) {
        if (SetIntPrefixed(prefix, kPlacementValues[index].key, values[index]) == 0)
            return 0;
    }
    return 1;
}

} // namespace kit
