#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <shlobj.h>

// The shell's folder browser with a preselected folder; its callback
// messages become virtual calls on this object. Window thread only; the
// thread must have initialised COM as the shell requires.
class CFolderDialog
{
public:
    // The shell's browser entry point; tests answer in its place.
    using BrowseFunction = PIDLIST_ABSOLUTE(WINAPI*)(BROWSEINFOW*);

    // Folder and title may be null; a null title is an empty title.
    CFolderDialog(HWND owner, const wchar_t* initialFolder, const wchar_t* title, UINT flags);
    virtual ~CFolderDialog() = default;

    CFolderDialog(const CFolderDialog&) = delete;
    CFolderDialog& operator=(const CFolderDialog&) = delete;

    // 1 with the chosen folder's path; 2 when cancelled or when the choice
    // has no file-system path (a virtual shell folder).
    virtual int DoModal();
    // Selects the initial folder; true.
    virtual bool OnInitialized();
    // Keeps the path of the new selection and shows it as the status text.
    virtual void OnSelChanged(PCIDLIST_ABSOLUTE item);
    // 1 keeps the browser open.
    virtual int OnValidateFailed(const wchar_t* typedName);
    virtual int OnCallback(HWND window, UINT message, LPARAM lParam);

    CString GetFolderPath() const { return m_selectedPath; }
    HWND GetBrowserWindow() const { return m_window; }
    const BROWSEINFOW& GetBrowseInfo() const { return m_browseInfo; }

    LRESULT EnableOK(bool enable);
    LRESULT SetSelection(const wchar_t* path);
    LRESULT SetSelection(PCIDLIST_ABSOLUTE item);

    // Null puts the shell's function back; answers the one replaced.
    static BrowseFunction SetBrowseFunction(BrowseFunction function);

private:
    static int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM lParam, LPARAM data);

    HWND m_window = nullptr;
    CString m_initialFolder;
    BROWSEINFOW m_browseInfo;
    CString m_selectedPath;
    wchar_t m_displayName[MAX_PATH];
    wchar_t m_path[MAX_PATH];
    CString m_title;
};

// The browser with the flags the application uses; on OK folder receives
// the chosen path and the answer is true; a cancelled run, or a choice
// without a file-system path, answers false and leaves folder as it was.
bool ShowFolderDialog(HWND owner, const CString& initialFolder, const CString& title, CString& folder);
