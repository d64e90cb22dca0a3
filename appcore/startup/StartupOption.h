#pragma once

#include "base/core/Platform.h"

#include "appcore/startup/OutputControlSetting.h"
#include "appcore/startup/StartupStyle.h"
#include "base/text/String.h"

// Everything one start of the program decided before the first window: the
// run mode, the package's title and permissions, the screen saver's flags
// and the window style. Filled once at start-up, only read afterwards.
class CStartupOption
{
public:
    enum RunMode : int
    {
        kNormalProgram = 0,
        kImagePackage = 1,
        kScreenSaver = 2,
    };

    CStartupOption() = default;
    CStartupOption(const CStartupOption& other) { Assign(other); }
    CStartupOption& operator=(const CStartupOption& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CStartupOption() = default;

    void Assign(const CStartupOption& other);

    int GetRunMode() const { return m_runMode; }
    void SetRunMode(int mode) { m_runMode = mode; }
    bool IsWallpaperOnly() const { return m_wallpaperOnly != 0; }
    void SetWallpaperOnly(int value) { m_wallpaperOnly = value; }
    const CString& GetPackageTitle() const { return m_packageTitle; }
    void SetPackageTitle(const wchar_t* title) { m_packageTitle = title; }
    const COutputControlSetting& GetOutputControl() const { return m_outputControl; }
    COutputControlSetting& GetOutputControl() { return m_outputControl; }
    void SetOutputControl(const COutputControlSetting& control) { m_outputControl = control; }
    const CStartupStyle& GetStyle() const { return m_style; }
    CStartupStyle& GetStyle() { return m_style; }
    void SetStyle(const CStartupStyle& style) { m_style.Assign(style); }
    bool IsPreview() const { return m_preview != 0; }
    void SetPreview(int value) { m_preview = value; }
    bool IsConfigure() const { return m_configure != 0; }
    void SetConfigure(int value) { m_configure = value; }
    HWND GetParentWindow() const { return m_parentWindow; }
    void SetParentWindow(HWND window) { m_parentWindow = window; }
    int GetUsesListFile() const { return m_usesListFile; }
    void SetUsesListFile(int value) { m_usesListFile = value; }

private:
    int m_runMode = kNormalProgram;
    int m_wallpaperOnly = 0;
    CString m_packageTitle;
    COutputControlSetting m_outputControl;
    CStartupStyle m_style;
    int m_preview = 0;
    int m_configure = 0;
    HWND m_parentWindow = nullptr;
    int m_usesListFile = 0;
};
