#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <vector>

class CAppContext;

// The slide-show transition themes in their fixed order, the current one and
// whether the show picks a theme at random. The choice lives in the global
// settings: "Transition" holds the current theme's key (an index would move
// when themes are added), "Random" the flag. Main thread only.
class CTransitionThemeMgr
{
public:
    struct CTheme
    {
        const wchar_t* key;
        CString name;
        // The transition kinds the theme runs, keys separated by ';'.
        CString profile;
    };

    // settings: where the choice is read and written; null keeps it in
    // memory only.
    explicit CTransitionThemeMgr(CAppContext* settings);

    // Reads the stored choice; an unknown or missing key selects the first
    // theme. Fails only when there are no themes.
    bool Load();

    int GetCount() const { return static_cast<int>(m_themes.size()); }
    // Null for an index out of range.
    const CTheme* GetTheme(int index) const;
    const wchar_t* GetName(int index) const;
    const wchar_t* GetProfileText(int index) const;
    int FindTheme(const wchar_t* key) const;

    int GetCurrentTheme() const { return m_current; }
    // False (nothing stored or written) for an index out of range.
    bool SetCurrentTheme(int index);
    bool IsRandom() const { return m_random; }
    void SetRandom(bool random);

    // Refreshes the display names after a language change.
    void ReloadNames();

private:
    CAppContext* m_settings;
    std::vector<CTheme> m_themes;
    int m_current = 0;
    bool m_random = false;
};

// The program's theme manager over the program's settings, made and loaded on
// the first call; null when it cannot be.
CTransitionThemeMgr* GetTransitionThemeManager();
