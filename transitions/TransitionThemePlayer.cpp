#include "base/core/Platform.h"

#include "transitions/TransitionThemePlayer.h"

#include "transitions/Transition.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionTheme.h"
#include "transitions/TransitionThemeMgr.h"

namespace {

// The fixed themes a swipe plays, and the first theme the random theme
// picks from.
constexpr int kSlideHorizontalTheme = 3;
constexpr int kSlideVerticalTheme = 4;
constexpr int kFirstPlayableTheme = 2;

std::unique_ptr<CTransition> MakeRenderer(const CTransitionTheme& theme, int index)
{
    return GetTransitionFactory()->CreateTransition(theme.GetProfile(index));
}

} // namespace

CTransitionThemePlayer::CTransitionThemePlayer(CTransitionThemeMgr* themes) : m_themes(themes) {}

CTransitionThemeMgr* CTransitionThemePlayer::Themes() const
{
    return m_themes != nullptr ? m_themes : GetTransitionThemeManager();
}

std::unique_ptr<CTransition> CTransitionThemePlayer::GetNextTransition(int direction, int mode)
{
    CTransitionThemeMgr* themes = Themes();
    if (mode != 0) {
        const int index = mode == 1 ? kSlideHorizontalTheme : kSlideVerticalTheme;
        const CTransitionTheme* slide = themes != nullptr ? themes->GetTheme(index) : nullptr;
        if (slide == nullptr || slide->GetProfileCount() < 2)
            return nullptr;
        return MakeRenderer(*slide, direction == 1 ? 1 : 0);
    }
    const CTransitionTheme* theme = m_fixedTheme;
    if (theme == nullptr && themes != nullptr)
        theme = themes->GetTheme(themes->GetCurrentTheme());
    if (theme == nullptr || theme->GetKind() == CTransitionTheme::kKindNone)
        return nullptr;
    bool randomProfile = themes != nullptr && themes->IsRandom();
    if (theme->GetKind() == CTransitionTheme::kKindRandom) {
        const int count = themes != nullptr ? themes->GetCount() : 0;
        if (count - kFirstPlayableTheme <= 0)
            return nullptr;
        theme = themes->GetTheme(kFirstPlayableTheme + m_random.NextInt(count - 3));
        if (theme == nullptr)
            return nullptr;
        randomProfile = true;
    }
    const int profiles = theme->GetProfileCount();
    if (profiles <= 0)
        return nullptr;
    int pick = 0;
    if (randomProfile) {
        pick = m_random.NextInt(profiles - 1);
    } else if (profiles == 2 && direction != 0) {
        pick = direction == 1 ? 1 : 0;
    } else {
        pick = m_position;
        m_position = pick + 1 < profiles ? pick + 1 : 0;
    }
    // A position left over from a longer theme plays the first profile.
    if (pick >= profiles)
        pick = 0;
    return MakeRenderer(*theme, pick);
}

void CTransitionThemePlayer::ReleaseTransition(std::unique_ptr<CTransition> transition)
{
    CTransitionFactory::ReleaseTransition(std::move(transition));
}

void CTransitionThemePlayer::SetTheme(const CTransitionTheme* theme)
{
    m_fixedTheme = theme;
    m_position = 0;
}
