#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <vector>

// The transition kinds a slide show can run between two pictures, each with
// a fixed key (what themes and settings store) and a display name that
// follows the language.
class CTransitionFactory
{
public:
    struct CKind
    {
        const wchar_t* key;
        CString name;
    };

    CTransitionFactory();

    int GetCount() const { return static_cast<int>(m_kinds.size()); }
    // Null for an index out of range.
    const CKind* GetKind(int index) const;
    // -1 when no kind has that key (compared without case).
    int FindKind(const wchar_t* key) const;
    // Refreshes the display names after a language change.
    void ReloadNames();

private:
    std::vector<CKind> m_kinds;
};

// The program's factory, made on the first call; null when it cannot start.
CTransitionFactory* GetTransitionFactory();
