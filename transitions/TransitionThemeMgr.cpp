#include "base/core/Platform.h"

#include "transitions/TransitionThemeMgr.h"

#include "appcore/settings/AppContext.h"
#include "appcore/settings/KeyGuard.h"
#include "appcore/settings/KeyedRecordList.h"
#include "appcore/startup/StartupStyle.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionProfileBorder.h"
#include "transitions/TransitionProfileSplit.h"
#include "transitions/TransitionReg.h"
#include "transitions/TransitionRegBorder.h"
#include "transitions/TransitionRegSplit.h"
#include "transitions/TransitionTheme.h"

#include <cwchar>
#include <new>

namespace {

constexpr const wchar_t kTransitionValue[] = L"Transition";
constexpr const wchar_t kRandomValue[] = L"Random";
constexpr const wchar_t kThemesKey[] = L"Themes";
constexpr const wchar_t kNameValue[] = L"Name";
constexpr const wchar_t kProfilesValue[] = L"Profiles";

// How a built-in theme is filled.
enum class CFill
{
    None,
    Fade,
    SlideHorizontal,
    SlideVertical,
    SlideOpen,
    BorderSides,
    BorderCorners,
    SplitSides,
    SplitCross,
};

struct CBuiltIn
{
    UINT nameId;
    int kind;
    CFill fill;
    const wchar_t* key;
};

// Positions are fixed: the player takes 3 and 4 by index, the random theme
// picks from 2 on, and "Transition" stores a built-in theme by its index.
constexpr CBuiltIn kBuiltIns[] = {
    {1410, CTransitionTheme::kKindNone, CFill::None, nullptr},
    {1411, CTransitionTheme::kKindRandom, CFill::None, nullptr},
    {1385, CTransitionTheme::kKindList, CFill::Fade, L"Fade"},
    {2140, CTransitionTheme::kKindList, CFill::SlideHorizontal, L"BorderSlide"},
    {2141, CTransitionTheme::kKindList, CFill::SlideVertical, L"BorderSlide"},
    {2144, CTransitionTheme::kKindList, CFill::SlideOpen, L"SplitSlide"},
    {1386, CTransitionTheme::kKindList, CFill::BorderSides, L"BorderShow"},
    {1387, CTransitionTheme::kKindList, CFill::BorderCorners, L"BorderShow"},
    {1390, CTransitionTheme::kKindList, CFill::SplitSides, L"SplitShow"},
    {1391, CTransitionTheme::kKindList, CFill::SplitCross, L"SplitShow"},
    {1404, CTransitionTheme::kKindList, CFill::BorderSides, L"BorderGradient"},
    {1405, CTransitionTheme::kKindList, CFill::BorderCorners, L"BorderGradient"},
    {1408, CTransitionTheme::kKindList, CFill::SplitSides, L"SplitGradient"},
    {1409, CTransitionTheme::kKindList, CFill::SplitCross, L"SplitGradient"},
    {1392, CTransitionTheme::kKindList, CFill::BorderSides, L"BorderSlide"},
    {1393, CTransitionTheme::kKindList, CFill::BorderCorners, L"BorderSlide"},
    {1396, CTransitionTheme::kKindList, CFill::SplitSides, L"SplitSlide"},
    {1397, CTransitionTheme::kKindList, CFill::SplitCross, L"SplitSlide"},
    {1398, CTransitionTheme::kKindList, CFill::BorderSides, L"BorderStretch"},
    {1399, CTransitionTheme::kKindList, CFill::BorderCorners, L"BorderStretch"},
    {1402, CTransitionTheme::kKindList, CFill::SplitSides, L"SplitStretch"},
    {1403, CTransitionTheme::kKindList, CFill::SplitCross, L"SplitStretch"},
};

bool TwoStyles(const CTransitionReg* reg)
{
    if (const auto* border = dynamic_cast<const CTransitionRegBorder*>(reg))
        return border->HasTwoStyles();
    if (const auto* split = dynamic_cast<const CTransitionRegSplit*>(reg))
        return split->HasTwoStyles();
    return false;
}

void AddBorder(CTransitionTheme& theme, int kind, int origin, int style)
{
    theme.AddProfile(std::make_unique<CTransitionProfileBorder>(kind, 500, 1, origin, style));
}

void AddSplit(CTransitionTheme& theme, int kind, int motion, int orientation, int style)
{
    theme.AddProfile(std::make_unique<CTransitionProfileSplit>(kind, 500, 1, motion, orientation, style));
}

void Fill(CTransitionTheme& theme, CFill fill, CTransitionReg* reg)
{
    const int kind = reg->GetIndex();
    const bool two = TwoStyles(reg);
    // The first theme of a pair has only Hide when the kind offers two
    // styles; the second has Hide and Reveal then. Otherwise all three.
    const int sideStyles = two ? 1 : 3;
    const int cornerStyles = two ? 2 : 3;
    switch (fill) {
    case CFill::None:
        break;
    case CFill::Fade:
        theme.AddProfile(reg->NewProfile());
        break;
    case CFill::SlideHorizontal:
        AddBorder(theme, kind, 0, 2);
        AddBorder(theme, kind, 2, 2);
        break;
    case CFill::SlideVertical:
        AddBorder(theme, kind, 1, 2);
        AddBorder(theme, kind, 3, 2);
        break;
    case CFill::SlideOpen:
        AddSplit(theme, kind, 1, 0, 0);
        AddSplit(theme, kind, 0, 0, 1);
        break;
    case CFill::BorderSides:
        for (int style = 0; style < sideStyles; ++style) {
            for (int origin = 0; origin < 4; ++origin)
                AddBorder(theme, kind, origin, style);
        }
        break;
    case CFill::BorderCorners:
        for (int style = 0; style < cornerStyles; ++style) {
            for (int origin = 4; origin < 8; ++origin)
                AddBorder(theme, kind, origin, style);
        }
        break;
    case CFill::SplitSides:
        for (int style = 0; style < sideStyles; ++style) {
            AddSplit(theme, kind, 0, 0, style);
            AddSplit(theme, kind, 0, 1, style);
            AddSplit(theme, kind, 1, 0, style);
            AddSplit(theme, kind, 1, 1, style);
        }
        break;
    case CFill::SplitCross:
        for (int style = 0; style < cornerStyles; ++style) {
            AddSplit(theme, kind, 0, 2, style);
            AddSplit(theme, kind, 1, 2, style);
        }
        break;
    }
}

// A theme is stored under its name, which must name one sub-key.
bool Storable(const CTransitionTheme& theme)
{
    return !theme.IsBuiltIn() && !theme.GetName().IsEmpty() && wcschr(theme.GetName(), L'\\') == nullptr;
}

const CStartupStyle*& StartupStyleSlot()
{
    static const CStartupStyle* style = nullptr;
    return style;
}

} // namespace

CTransitionThemeMgr::CTransitionThemeMgr(CAppContext* settings, const CStartupStyle* startup)
    : m_settings(settings), m_startup(startup)
{}

CTransitionThemeMgr::~CTransitionThemeMgr() = default;

int CTransitionThemeMgr::Build()
{
    DeleteAllThemes();
    AddBuiltInThemes();
    if (m_startup != nullptr && !m_startup->GetTransitionThemeName().IsEmpty() &&
        !m_startup->GetTransitionThemeText().IsEmpty()) {
        auto theme = std::make_unique<CTransitionTheme>();
        theme->SetBuiltIn(true);
        theme->SetDisplayName(m_startup->GetTransitionThemeName());
        theme->ParseProfiles(m_startup->GetTransitionThemeText());
        AddTheme(std::move(theme));
    }
    LoadThemes();

    int random = m_startup != nullptr ? m_startup->GetRandomTransitions() : 0;
    if (m_settings != nullptr)
        m_settings->ReadInt(nullptr, kRandomValue, &random);
    m_random = random != 0;

    CString name;
    if (m_settings != nullptr)
        m_settings->ReadString(nullptr, kTransitionValue, name);
    int current = 0;
    if (!name.IsEmpty()) {
        current = FindTheme(name);
    } else {
        current = m_startup != nullptr ? m_startup->GetTransitionIndex() : -1;
        if (current >= GetCount())
            current = GetCount() - 1;
    }
    m_current = current >= 0 ? current : 0;
    return 0;
}

void CTransitionThemeMgr::AddBuiltInThemes()
{
    CTransitionFactory* factory = GetTransitionFactory();
    for (const CBuiltIn& entry : kBuiltIns) {
        CTransitionReg* reg = entry.key != nullptr ? factory->FindReg(entry.key) : nullptr;
        if (entry.key != nullptr && reg == nullptr)
            continue;
        auto theme = std::make_unique<CTransitionTheme>();
        theme->SetKind(entry.kind);
        theme->SetNameId(entry.nameId);
        theme->SetBuiltIn(true);
        if (reg != nullptr)
            Fill(*theme, entry.fill, reg);
        AddTheme(std::move(theme));
    }
}

void CTransitionThemeMgr::LoadThemes()
{
    if (m_settings == nullptr)
        return;
    IPersistentKey* opened = nullptr;
    if (!m_settings->OpenKey(kThemesKey, kKeyAccessRead, 0, &opened))
        return;
    CKeyGuard list(*m_settings, opened);
    CKnownPtr<CStringImpl> name(new (std::nothrow) CStringImpl());
    if (!name)
        return;
    const int count = list->GetSubKeyCount();
    for (int i = 0; i < count; ++i) {
        if (!list->GetSubKeyName(i, name.Get()))
            continue;
        auto theme = std::make_unique<CTransitionTheme>();
        // Themes after a damaged one are not trusted; nothing is deleted
        // from the store.
        if (!ReadTheme(list.Get(), CString(name->GetString()), *theme))
            return;
        m_themes.push_back(std::move(theme));
    }
}

bool CTransitionThemeMgr::ReadTheme(IPersistentKey* listKey, const CString& name, CTransitionTheme& theme)
{
    CKnownPtr<IPersistentKey> key;
    if (!listKey->OpenSubKey(name, kKeyAccessRead, 0, key.Out()) || !key)
        return false;
    CString displayName;
    CString profiles;
    if (!ReadKeyText(key.Get(), kNameValue, displayName) || !ReadKeyText(key.Get(), kProfilesValue, profiles))
        return false;
    theme.SetName(name);
    theme.SetDisplayName(displayName);
    theme.SetBuiltIn(false);
    return theme.ParseProfiles(profiles);
}

void CTransitionThemeMgr::SaveTheme(CTransitionTheme& theme)
{
    if (m_settings == nullptr || !Storable(theme))
        return;
    IPersistentKey* opened = nullptr;
    if (!m_settings->OpenKey(kThemesKey, kKeyAccessReadWrite, 1, &opened))
        return;
    CKeyGuard list(*m_settings, opened);
    CKnownPtr<IPersistentKey> key;
    if (!list->OpenSubKey(theme.GetName(), kKeyAccessReadWrite, 1, key.Out()) || !key)
        return;
    if (key->WriteString(kNameValue, theme.GetDisplayName()))
        key->WriteString(kProfilesValue, theme.FormatProfiles());
}

void CTransitionThemeMgr::DeleteStoredTheme(const CTransitionTheme& theme)
{
    if (m_settings == nullptr || !Storable(theme))
        return;
    IPersistentKey* opened = nullptr;
    if (!m_settings->OpenKey(kThemesKey, kKeyAccessReadWrite, 0, &opened))
        return;
    CKeyGuard list(*m_settings, opened);
    CKnownPtr<IPersistentKey> key;
    if (list->OpenSubKey(theme.GetName(), kKeyAccessReadWrite, 0, key.Out()) && key)
        key->DeleteKey();
}

CTransitionTheme* CTransitionThemeMgr::GetTheme(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_themes[static_cast<size_t>(index)].get();
}

CString CTransitionThemeMgr::GetDisplayName(int index) const
{
    CTransitionTheme* theme = GetTheme(index);
    return theme != nullptr ? theme->GetDisplayName() : CString();
}

CString CTransitionThemeMgr::GetProfileText(int index) const
{
    const CTransitionTheme* theme = GetTheme(index);
    return theme != nullptr ? theme->FormatProfiles() : CString();
}

int CTransitionThemeMgr::FindTheme(const wchar_t* name) const
{
    if (name == nullptr)
        return 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_themes[static_cast<size_t>(i)]->GetName() == name)
            return i;
    }
    return 0;
}

bool CTransitionThemeMgr::AddTheme(std::unique_ptr<CTransitionTheme> theme)
{
    if (!theme)
        return false;
    theme->SetName(CString(GetCount()));
    m_themes.push_back(std::move(theme));
    return true;
}

bool CTransitionThemeMgr::AddUserTheme(std::unique_ptr<CTransitionTheme> theme)
{
    CString name;
    if (!theme || !CreateGuidString(name))
        return false;
    theme->SetName(name);
    theme->SetBuiltIn(false);
    m_themes.push_back(std::move(theme));
    SaveTheme(*m_themes.back());
    return true;
}

bool CTransitionThemeMgr::ReplaceTheme(int index, const CTransitionTheme& theme)
{
    CTransitionTheme* stored = GetTheme(index);
    if (stored == nullptr)
        return false;
    *stored = theme;
    SaveTheme(*stored);
    return true;
}

bool CTransitionThemeMgr::RemoveTheme(int index)
{
    if (GetTheme(index) == nullptr)
        return false;
    std::unique_ptr<CTransitionTheme> removed = std::move(m_themes[static_cast<size_t>(index)]);
    m_themes.erase(m_themes.begin() + index);
    if (index == m_current) {
        SetCurrentTheme(0);
    } else if (index < m_current) {
        // The same theme stays current one place lower; its stored name has
        // not changed, so nothing is written.
        --m_current;
    }
    DeleteStoredTheme(*removed);
    return true;
}

void CTransitionThemeMgr::DeleteAllThemes()
{
    m_themes.clear();
}

bool CTransitionThemeMgr::SetCurrentTheme(int index)
{
    const CTransitionTheme* theme = GetTheme(index);
    if (theme == nullptr)
        return false;
    m_current = index;
    if (m_settings != nullptr)
        m_settings->WriteString(nullptr, kTransitionValue, theme->GetName());
    return true;
}

void CTransitionThemeMgr::SetRandom(bool random)
{
    m_random = random;
    if (m_settings != nullptr)
        m_settings->WriteInt(nullptr, kRandomValue, random ? 1 : 0);
}

void CTransitionThemeMgr::ResetThemeNames()
{
    for (const auto& theme : m_themes) {
        if (theme->IsBuiltIn() && theme->GetNameId() != 0)
            theme->ResetDisplayName();
    }
}

void SetTransitionStartupStyle(const CStartupStyle* style)
{
    StartupStyleSlot() = style;
}

CTransitionThemeMgr* GetTransitionThemeManager()
{
    static std::unique_ptr<CTransitionThemeMgr> manager = [] {
        auto made = std::make_unique<CTransitionThemeMgr>(GetAppContext(), StartupStyleSlot());
        if (made->Build() < 0)
            made.reset();
        return made;
    }();
    return manager.get();
}
