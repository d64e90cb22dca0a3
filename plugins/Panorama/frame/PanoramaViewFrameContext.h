#pragma once

#include "base/core/Platform.h"

namespace panorama {

// What the panorama window shows around its picture, kept in the plug-in's
// section between runs, and whether it is in full screen now (never kept).
// While in full screen the window hides its bars without changing their
// flags, so leaving full screen brings back what the user chose. Copies take
// every field. Window thread of the viewer.
class CPanoramaViewFrameContext
{
public:
    static constexpr wchar_t kShowMenuKey[] = L"ShowMenu";
    static constexpr wchar_t kShowToolBarKey[] = L"ShowToolBar";
    static constexpr wchar_t kShowStatusKey[] = L"ShowStatus";

    // Reads the three show flags from the plug-in's settings; a flag never
    // stored is on.
    void Load();
    // Writes the three show flags; a failed write does not stop the others.
    void Save() const;

    int GetFullScreen() const { return m_fullScreen; }
    void SetFullScreen(int fullScreen) { m_fullScreen = fullScreen != 0 ? 1 : 0; }
    int GetShowMenu() const { return m_showMenu; }
    void SetShowMenu(int show) { m_showMenu = show != 0 ? 1 : 0; }
    int GetShowToolBar() const { return m_showToolBar; }
    void SetShowToolBar(int show) { m_showToolBar = show != 0 ? 1 : 0; }
    int GetShowStatus() const { return m_showStatus; }
    void SetShowStatus(int show) { m_showStatus = show != 0 ? 1 : 0; }

    // What is on screen now: a flag that is on, and not in full screen.
    bool IsMenuShown() const { return m_showMenu != 0 && m_fullScreen == 0; }
    bool IsToolBarShown() const { return m_showToolBar != 0 && m_fullScreen == 0; }
    bool IsStatusShown() const { return m_showStatus != 0 && m_fullScreen == 0; }

private:
    int m_fullScreen = 0;
    int m_showMenu = 1;
    int m_showStatus = 1;
    int m_showToolBar = 1;
};

} // namespace panorama
