#include "base/core/Platform.h"

#include "transitions/TransitionThemeMgr.h"

#include "appcore/settings/AppContext.h"

#include <iterator>
#include <memory>

namespace {

constexpr const wchar_t kTransitionValue[] = L"Transition";
constexpr const wchar_t kRandomValue[] = L"Random";

struct CThemeEntry
{
    const wchar_t* key;
    const wchar_t* name;
    const wchar_t* profile;
};

constexpr CThemeEntry kThemes[] = {
    {L"Plain", L"No Transition", L"None"},
    {L"Fade", L"Fade", L"Fade"},
    {L"Slide", L"Slide", L"SlideLeft;SlideRight;SlideUp;SlideDown"},
    {L"Mixed", L"Mixed", L"Fade;SlideLeft;SlideUp"},
};

} // namespace

CTransitionThemeMgr::CTransitionThemeMgr(CAppContext* settings) : m_settings(settings)
{
    for (const CThemeEntry& entry : kThemes)
        m_themes.push_back({entry.key, CString(entry.name), CString(entry.profile)});
}

bool CTransitionThemeMgr::Load()
{
    if (m_themes.empty())
        return false;
    m_current = 0;
    m_random = false;
    if (m_settings == nullptr)
        return true;
    CString key;
    if (m_settings->ReadString(nullptr, kTransitionValue, key) != 0) {
        const int index = FindTheme(key.GetText());
        if (index >= 0)
            m_current = index;
    }
    int random = 0;
    if (m_settings->ReadInt(nullptr, kRandomValue, &random) != 0)
        m_random = random != 0;
    return true;
}

const CTransitionThemeMgr::CTheme* CTransitionThemeMgr::GetTheme(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_themes[static_cast<size_t>(index)];
}

const wchar_t* CTransitionThemeMgr::GetName(int index) const
{
    const CTheme* theme = GetTheme(index);
    return theme != nullptr ? theme->name.GetText() : L"";
}

const wchar_t* CTransitionThemeMgr::GetProfileText(int index) const
{
    const CTheme* theme = GetTheme(index);
    return theme != nullptr ? theme->profile.GetText() : L"";
}

int CTransitionThemeMgr::FindTheme(const wchar_t* key) const
{
    if (key == nullptr)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (::lstrcmpiW(m_themes[static_cast<size_t>(i)].key, key) == 0)
            return i;
    }
    return -1;
}

bool CTransitionThemeMgr::SetCurrentTheme(int index)
{
    const CTheme* theme = GetTheme(index);
    if (theme == nullptr)
        return false;
    m_current = index;
    if (m_settings != nullptr)
        m_settings->WriteString(nullptr, kTransitionValue, theme->key);
    return true;
}

void CTransitionThemeMgr::SetRandom(bool random)
{
    m_random = random;
    if (m_settings != nullptr)
        m_settings->WriteInt(nullptr, kRandomValue, random ? 1 : 0);
}

void CTransitionThemeMgr::ReloadNames()
{
    // No translated names yet: the built-in ones come back.
    for (size_t i = 0; i < m_themes.size() && i < std::size(kThemes); ++i)
        m_themes[i].name = kThemes[i].name;
}

CTransitionThemeMgr* GetTransitionThemeManager()
{
    static std::unique_ptr<CTransitionThemeMgr> manager = [] {
        auto made = std::make_unique<CTransitionThemeMgr>(GetAppContext());
        if (!made->Load())
            made.reset();
        return made;
    }();
    return manager.get();
}
