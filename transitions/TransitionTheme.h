#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "transitions/TransitionProfile.h"

#include <memory>
#include <vector>

// A named, ordered list of transition profiles. Its name is its identity:
// the decimal index for the built-in and package themes, a GUID string for a
// user theme (also its settings key). Kind 0 runs no transition, 1 plays any
// other theme, 2 plays its own profiles. Main thread only; owned by the theme
// manager (or by a dialog editing a copy).
class CTransitionTheme
{
public:
    enum : int
    {
        kKindNone = 0,
        kKindRandom = 1,
        kKindList = 2,
    };

    CTransitionTheme() = default;
    // Copies every field and clones every profile.
    CTransitionTheme(const CTransitionTheme& other);
    CTransitionTheme& operator=(const CTransitionTheme& other);
    ~CTransitionTheme();

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const CString& GetName() const { return m_name; }
    void SetName(const wchar_t* name) { m_name = name; }
    // Loads the name from the string table when it is empty and a name id
    // is set.
    CString GetDisplayName();
    void SetDisplayName(const wchar_t* name) { m_displayName = name; }
    UINT GetNameId() const { return m_nameId; }
    void SetNameId(UINT id) { m_nameId = id; }
    bool IsBuiltIn() const { return m_builtIn; }
    void SetBuiltIn(bool builtIn) { m_builtIn = builtIn; }
    // Forgets a loaded display name so that the next ask loads it again.
    void ResetDisplayName() { m_displayName = CString(); }

    int GetProfileCount() const { return static_cast<int>(m_profiles.size()); }
    // Null for an index out of range.
    const CTransitionProfile* GetProfile(int index) const;
    // False for null.
    bool AddProfile(std::unique_ptr<CTransitionProfile> profile);
    // Before index (at the end when it equals the count); false for an index
    // out of range or null.
    bool InsertProfile(int index, std::unique_ptr<CTransitionProfile> profile);
    bool RemoveProfile(int index);
    bool SetProfile(int index, std::unique_ptr<CTransitionProfile> profile);
    void DeleteProfiles();

    // Each profile's text followed by ";".
    CString FormatProfiles() const;
    // Replaces the profiles by those of text ("Fade(Duration=500);..."). An
    // empty text gives none; a final ";" ends the text. False at the first
    // piece that gives no profile (an empty piece between two ";" too), with
    // the profiles before it kept.
    bool ParseProfiles(const wchar_t* text);

private:
    int m_kind = kKindList;
    CString m_name;
    CString m_displayName;
    UINT m_nameId = 0;
    bool m_builtIn = false;
    std::vector<std::unique_ptr<CTransitionProfile>> m_profiles;
};
