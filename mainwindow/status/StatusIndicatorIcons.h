#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

// The two activity indicators of the status bars: a red disc while a search
// runs and a green one while images load, each with a grey copy for when it
// is idle. The main status bar and the screen status window share the
// record. Window thread only.
class CStatusIndicatorIcons
{
public:
    static constexpr UINT kSearchIcon = 201;
    static constexpr UINT kLoadIcon = 199;

    CStatusIndicatorIcons() = default;
    ~CStatusIndicatorIcons() { Release(); }

    CStatusIndicatorIcons(const CStatusIndicatorIcons&) = delete;
    CStatusIndicatorIcons& operator=(const CStatusIndicatorIcons&) = delete;

    // Both indicators on, no icons.
    void Init();
    // Releases what it holds, then loads both icons 16 x 16 from module (the
    // current language module) and makes their copies; a copy that cannot
    // be made is the loaded icon itself. False when an icon is missing.
    bool Load(HMODULE module);
    void Release();

    // True only when the flag changed.
    bool SetSearchState(bool on);
    bool SetLoadState(bool on);
    bool GetSearchState() const { return m_searchOn != 0; }
    bool GetLoadState() const { return m_loadOn != 0; }

    // The coloured icon when the indicator is on, else the grey one.
    HICON GetSearchIcon() const { return m_searchOn ? m_search.icon : m_search.grey; }
    HICON GetLoadIcon() const { return m_loadOn ? m_load.icon : m_load.grey; }

private:
    // A loaded (shared) icon with its converted and grey copies; the copies
    // own what differs from the loaded icon.
    struct Pair
    {
        HICON icon = nullptr;
        HICON grey = nullptr;
        CIcon ownedIcon;
        CIcon ownedGrey;

        void Make(HICON loaded);
        void Clear();
    };

    Pair m_search;
    Pair m_load;
    int m_searchOn = 1;
    int m_loadOn = 1;
};
