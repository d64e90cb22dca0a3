#pragma once

#include "base/core/Platform.h"

namespace pupilite {

// What the red-eye editor shows, as it is kept between sessions in the
// library's settings section: the menu, tool bar and status bar, and whether
// the eye rectangle carries its coordinate labels ("ShowPosition"). Loaded
// once when the window starts and saved once when it goes; in between the
// frame changes the flags freely. A new context holds the defaults.
class CPupiliteFrameContext
{
public:
    static constexpr wchar_t kShowMenuKey[] = L"ShowMenu";
    static constexpr wchar_t kShowToolBarKey[] = L"ShowToolBar";
    static constexpr wchar_t kShowStatusKey[] = L"ShowStatus";
    static constexpr wchar_t kShowPositionKey[] = L"ShowPosition";

    CPupiliteFrameContext() = default;
    CPupiliteFrameContext(const CPupiliteFrameContext&) = default;
    CPupiliteFrameContext& operator=(const CPupiliteFrameContext&) = default;

    // Reads the four flags through kit::CPluginSettings. "ShowMenu" not
    // stored (or no store yet) is on; any other flag not stored keeps its
    // current value, which on a new context is the default. Any stored
    // non-zero value counts as on.
    void Load();
    // Writes all four, each even after another failed.
    void Save() const;

    int GetShowMenu() const { return m_showMenu; }
    int GetShowToolBar() const { return m_showToolBar; }
    int GetShowStatus() const { return m_showStatus; }
    int GetShowPosition() const { return m_showPosition; }
    void SetShowMenu(int show) { m_showMenu = show != 0 ? 1 : 0; }
    void SetShowToolBar(int show) { m_showToolBar = show != 0 ? 1 : 0; }
    void SetShowStatus(int show) { m_showStatus = show != 0 ? 1 : 0; }
    void SetShowPosition(int show) { m_showPosition = show != 0 ? 1 : 0; }

private:
    int m_showMenu = 1;
    int m_showStatus = 1;
    int m_showToolBar = 1;
    int m_showPosition = 0;
};

} // namespace pupilite
