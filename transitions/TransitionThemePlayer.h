#pragma once

#include "base/core/Platform.h"

#include "base/system/Random.h"

#include <memory>

class CTransition;
class CTransitionTheme;
class CTransitionThemeMgr;

// Chooses the renderer of each change of image from a theme: the window's
// CreateTransition and ReleaseTransition answer through it. Plays a fixed
// theme (the one a preview shows) or the manager's current theme; in order,
// at random (the manager's random flag, or the theme "Random"), or, for a
// two-profile theme, by direction. A swipe plays the fixed slide themes.
// Window thread only.
class CTransitionThemePlayer
{
public:
    // themes: null for the program's theme manager.
    explicit CTransitionThemePlayer(CTransitionThemeMgr* themes = nullptr);
    virtual ~CTransitionThemePlayer() = default;
    CTransitionThemePlayer(const CTransitionThemePlayer&) = delete;
    CTransitionThemePlayer& operator=(const CTransitionThemePlayer&) = delete;

    // direction: 1 forwards, 2 backwards, 0 none; mode: 0 normal, 1 a
    // horizontal swipe, 2 a vertical one. Null for no transition.
    std::unique_ptr<CTransition> GetNextTransition(int direction, int mode);
    static void ReleaseTransition(std::unique_ptr<CTransition> transition);
    // Plays theme (not owned; null: the manager's current theme) from its
    // first profile.
    void SetTheme(const CTransitionTheme* theme);

    int GetPosition() const { return m_position; }
    // Tests seed the generator for a known order.
    CRandom& GetRandom() { return m_random; }

private:
    CTransitionThemeMgr* Themes() const;

    CTransitionThemeMgr* m_themes;
    const CTransitionTheme* m_fixedTheme = nullptr;
    int m_position = 0;
    CRandom m_random;
};
