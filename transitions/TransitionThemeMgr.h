#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <memory>
#include <vector>

class CAppContext;
class IPersistentKey;
class CStartupStyle;
class CTransitionTheme;

// Owns every transition theme: the 22 built-in ones made from the factory's
// kinds, the theme an image package or screen saver carries, and the user's
// themes stored under "Themes" (one sub-key per theme, named by its GUID,
// with "Name" and "Profiles"). Keeps the current theme (stored by name as
// "Transition": a built-in theme's name is its fixed index, a user theme's
// its GUID, so nothing moves when themes are added) and the random flag
// ("Random"). Themes are never reordered; indexes 0 "None", 1 "Random",
// 3 "Slide Horizontal" and 4 "Slide Vertical" have fixed meanings.
// Main thread only.
class CTransitionThemeMgr
{
public:
    // settings: where themes and the choice are stored; null keeps them in
    // memory only. startup: the running package's style (its theme and
    // defaults); null for none.
    explicit CTransitionThemeMgr(CAppContext* settings, const CStartupStyle* startup = nullptr);
    virtual ~CTransitionThemeMgr();
    CTransitionThemeMgr(const CTransitionThemeMgr&) = delete;
    CTransitionThemeMgr& operator=(const CTransitionThemeMgr&) = delete;

    // Adds the built-in and package themes, loads the stored ones and reads
    // the choice; answers 0.
    int Build();

    int GetCount() const { return static_cast<int>(m_themes.size()); }
    // Null for an index out of range.
    CTransitionTheme* GetTheme(int index) const;
    // The display name; empty for an index out of range.
    CString GetDisplayName(int index) const;
    // The profile text; empty for an index out of range.
    CString GetProfileText(int index) const;
    // The first theme whose name is exactly name; 0 when none is.
    int FindTheme(const wchar_t* name) const;

    // Names the theme with the current count and appends it; false for null.
    bool AddTheme(std::unique_ptr<CTransitionTheme> theme);
    // Names the theme with a new GUID, appends and stores it; false for null
    // or when no GUID can be made.
    bool AddUserTheme(std::unique_ptr<CTransitionTheme> theme);
    // Copies theme into the one at index and stores it; false for an index
    // out of range.
    bool ReplaceTheme(int index, const CTransitionTheme& theme);
    // Takes the theme out and deletes its stored key. Removing the current
    // theme makes theme 0 current; removing one before it keeps the same
    // theme current at its new index.
    bool RemoveTheme(int index);
    void DeleteAllThemes();

    int GetCurrentTheme() const { return m_current; }
    // Stores the index and writes the theme's name; false (nothing changed)
    // for an index out of range.
    bool SetCurrentTheme(int index);
    bool IsRandom() const { return m_random; }
    void SetRandom(bool random);

    // After a language change: built-in themes load their display names
    // again when next asked.
    void ResetThemeNames();

private:
    void AddBuiltInThemes();
    void LoadThemes();
    bool ReadTheme(IPersistentKey* listKey, const CString& name, CTransitionTheme& theme);
    void SaveTheme(CTransitionTheme& theme);
    void DeleteStoredTheme(const CTransitionTheme& theme);

    CAppContext* m_settings;
    const CStartupStyle* m_startup;
    std::vector<std::unique_ptr<CTransitionTheme>> m_themes;
    bool m_random = false;
    int m_current = 0;
};

// The program's theme manager over the program's settings and start-up
// style, made and built on the first call.
CTransitionThemeMgr* GetTransitionThemeManager();
// The start-up style the program's manager reads its package theme and
// defaults from; set by the program before the first call, none otherwise.
void SetTransitionStartupStyle(const CStartupStyle* style);
