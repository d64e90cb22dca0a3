#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

class CAppContext;
class IServiceManager;

// "Temporary Data": whether thumbnails are cached on disk and where, and
// what the program leaves behind. The three delete buttons act at once, so
// Cancel does not bring anything back; OK writes the cache switch, the cache
// path (a folder that does not exist is stored as empty) and the clear-at-exit
// choice when they differ. Modal; main thread only.
class CDialogTemporarySetting : public CDialog
{
public:
    // settings null: the program's facade; services: the services whose
    // temporary files the second delete button clears (null: none).
    explicit CDialogTemporarySetting(HWND parent, CAppContext* settings = nullptr,
                                     IServiceManager* services = nullptr);

    bool IsChanged() const { return m_changed != 0; }
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnOK();
    virtual void OnCancel();

private:
    void EnableControls();
    void DeleteThumbnails();
    void DeleteServiceFiles();
    void ClearHistory();
    void BrowseCachePath();

    CAppContext* m_settings;
    IServiceManager* m_services;
    int m_changed = 0;
    // The path shown when the dialog opened, against which OK compares.
    CString m_shownPath;
};
