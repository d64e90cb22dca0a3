#include "base/core/Platform.h"

#include "transitions/TransitionTheme.h"

#include "transitions/TransitionFactory.h"
#include "transitions/TransitionProfile.h"
#include "transitions/TransitionTexts.h"

#include <cwchar>

CTransitionTheme::CTransitionTheme(const CTransitionTheme& other)
{
    *this = other;
}

CTransitionTheme& CTransitionTheme::operator=(const CTransitionTheme& other)
{
    if (this == &other)
        return *this;
    m_kind = other.m_kind;
    m_name = other.m_name;
    m_displayName = other.m_displayName;
    m_nameId = other.m_nameId;
    m_builtIn = other.m_builtIn;
    DeleteProfiles();
    for (const auto& profile : other.m_profiles)
        m_profiles.push_back(profile->Clone());
    return *this;
}

CTransitionTheme::~CTransitionTheme() = default;

CString CTransitionTheme::GetDisplayName()
{
    if (m_displayName.IsEmpty() && m_nameId != 0)
        m_displayName = LoadTransitionText(m_nameId);
    return m_displayName;
}

const CTransitionProfile* CTransitionTheme::GetProfile(int index) const
{
    if (index < 0 || index >= GetProfileCount())
        return nullptr;
    return m_profiles[static_cast<size_t>(index)].get();
}

bool CTransitionTheme::AddProfile(std::unique_ptr<CTransitionProfile> profile)
{
    if (!profile)
        return false;
    m_profiles.push_back(std::move(profile));
    return true;
}

bool CTransitionTheme::InsertProfile(int index, std::unique_ptr<CTransitionProfile> profile)
{
    if (index < 0 || index > GetProfileCount() || !profile)
        return false;
    m_profiles.insert(m_profiles.begin() + index, std::move(profile));
    return true;
}

bool CTransitionTheme::RemoveProfile(int index)
{
    if (index < 0 || index >= GetProfileCount())
        return false;
    m_profiles.erase(m_profiles.begin() + index);
    return true;
}

bool CTransitionTheme::SetProfile(int index, std::unique_ptr<CTransitionProfile> profile)
{
    if (index < 0 || index >= GetProfileCount())
        return false;
    m_profiles[static_cast<size_t>(index)] = std::move(profile);
    return true;
}

void CTransitionTheme::DeleteProfiles()
{
    m_profiles.clear();
}

CString CTransitionTheme::FormatProfiles() const
{
    const CTransitionFactory* factory = GetTransitionFactory();
    CString text;
    for (const auto& profile : m_profiles) {
        text += factory->FormatProfile(profile.get());
        text += L";";
    }
    return text;
}

bool CTransitionTheme::ParseProfiles(const wchar_t* text)
{
    DeleteProfiles();
    if (text == nullptr)
        return true;
    const CTransitionFactory* factory = GetTransitionFactory();
    const wchar_t* piece = text;
    while (*piece != 0) {
        const wchar_t* end = std::wcschr(piece, L';');
        const size_t length = end != nullptr ? static_cast<size_t>(end - piece) : std::wcslen(piece);
        std::unique_ptr<CTransitionProfile> profile = factory->ParseProfile(CString(piece, 0, length));
        if (!profile)
            return false;
        m_profiles.push_back(std::move(profile));
        if (end == nullptr)
            break;
        piece = end + 1;
    }
    return true;
}
