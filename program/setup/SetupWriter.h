#pragma once

#include "base/core/Platform.h"

#include "program/setup/SetupRequest.h"

class CAppContext;

// Every effect of the first-run setup outside the wizard's own pages: the
// store, its values, the shortcuts, the uninstall entry, the start-up
// shortcut, the commit and the messages. The setup runs them in its fixed
// order; tests derive from this to see that order and to script failures.
//
// Main thread only.
class CSetupWriter
{
public:
    CSetupWriter(CAppContext& settings, const CSetupRequest& request);
    virtual ~CSetupWriter() = default;

    CSetupWriter(const CSetupWriter&) = delete;
    CSetupWriter& operator=(const CSetupWriter&) = delete;

    // Makes the system image list ready for the type tree.
    virtual void FileIconInit();
    // 1 when the store was created (and "SettingMode" written).
    virtual int CreateStore(int settingMode);
    virtual void WriteInt(const wchar_t* name, int value);
    virtual void WriteString(const wchar_t* name, const wchar_t* value);
    virtual bool CreateProgramsMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName);
    virtual bool CreateDesktopShortcut(const wchar_t* name);
    virtual bool CreateQuickLaunchShortcut(const wchar_t* name);
    virtual bool WriteUninstallEntry(const wchar_t* displayName, const wchar_t* publisher);
    virtual void SetEnableWallpaperSlider(int enable);
    virtual void SyncRunAtStartup();
    // 1 when the store was committed.
    virtual int Save();
    // A message box with the program's caption; the string from the module.
    virtual void ShowMessage(UINT stringId, UINT iconFlags);

    CAppContext& GetSettings() const { return m_settings; }
    const CSetupRequest& GetRequest() const { return m_request; }

protected:
    CAppContext& m_settings;
    const CSetupRequest& m_request;
};
