#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

#include <commdlg.h>

#include <memory>
#include <vector>

// The system's open and save dialogs in the explorer style with a hook. The
// hook's child dialog (an empty one inside the visible common dialog) is
// bound to the object, so the common-dialog notifications arrive as virtual
// calls. Filters are one string of parts separated by "|": description,
// patterns, description, patterns, ..., closed by an empty part; patterns of
// one entry are separated by ";".
//
// Threading: window thread only; the pending dialog is kept per thread.
class CFileDialog : public CDialog
{
public:
    static constexpr int kNameEdit = 1152;
    static constexpr DWORD kBufferLength = 102400;
    // The system open dialog's entry point; tests answer in its place.
    using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
    using GetSaveFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

    // Null or empty texts are "none". The default extension goes to the
    // system as it is; the extension to select picks the last filter entry
    // listing it.
    CFileDialog(bool open, const wchar_t* defaultExtension, const wchar_t* fileName, DWORD flags,
                const wchar_t* filter, const wchar_t* selectExtension, HWND owner,
                const wchar_t* initialDirectory);
    ~CFileDialog() override = default;

    int DoModal() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // True refuses the name and keeps the dialog open.
    virtual bool OnFileNameOK() { return false; }
    virtual void OnInitDone() {}
    virtual void OnSelChange() {}
    virtual void OnFolderChange() {}
    // Keeps the typed name's extension in step with the chosen entry in save
    // dialogs.
    virtual void OnTypeChange();

    const wchar_t* GetFileBuffer() const { return m_file.data(); }
    // Null position after the last path.
    CString GetNextPathName(const wchar_t*& position) const;
    // The extension of the first pattern of the selected entry ("*.*" gives
    // "*"); empty for index 0 or an entry without patterns.
    CString GetFilterExtension() const;
    bool MatchesSelectedFilter(const CString& extension) const;
    bool MatchesAnyFilter(const CString& extension) const;
    int GetFilterCount() const { return m_filterCount; }
    bool IsOpenDialog() const { return m_open != 0; }
    OPENFILENAMEW& GetRecord() { return m_record; }
    const OPENFILENAMEW& GetRecord() const { return m_record; }

    // A wildcard is no extension: nothing is appended or swapped in for it
    // (a name such as "photo.*" cannot be saved).
    static bool IsUsableExtension(const CString& extension);
    // Null puts the system's function back; answers the one replaced (null
    // for the system's). Replaces the open entry of FileDialogSystem only.
    static GetOpenFileNameFunction SetGetOpenFileNameFunction(GetOpenFileNameFunction function);

private:
    static UINT_PTR CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool EntryHasExtension(int index, const CString& extension) const;

    OPENFILENAMEW m_record{};
    std::vector<wchar_t> m_file;
    std::vector<wchar_t> m_filter;
    std::vector<wchar_t> m_initialDirectory;
    // Description and patterns of every entry, as the caller gave them.
    std::vector<CString> m_parts;
    int m_filterCount = 0;
    int m_open = 0;
};

// What every CFileDialog asks of the system to show itself, replaceable by
// tests (as SetMessageBoxExSystem replaces the message box's): the open and
// the save dialog's entry points. A stand-in gets the filled record, may write
// the chosen path into lpstrFile and nFilterIndex, and answers as the system
// would (TRUE chosen, FALSE cancelled); it runs on the dialog's thread in
// place of the modal loop, so the hook and its notifications never run. A
// null entry is the system's own function (null rather than its address,
// which differs between the import thunk and the import table).
struct FileDialogSystem
{
    CFileDialog::GetOpenFileNameFunction getOpenFileName = nullptr;
    CFileDialog::GetSaveFileNameFunction getSaveFileName = nullptr;
};
// Answers the one replaced. Window thread only, like the dialogs.
FileDialogSystem SetFileDialogSystem(const FileDialogSystem& system);

// False for an empty path; otherwise drive and directory (with the trailing
// separator), name without extension, extension without its ".".
bool SplitFilePath(const CString& path, CString& directory, CString& name, CString& extension);

// Each returns true when a path was chosen; a cancelled dialog leaves path
// as it was.
bool BrowseForOpenFile(HWND owner, const CString& filter, CString& path);
bool BrowseForSaveFile(HWND owner, const CString& filter, CString& path);
// The extension to select picks the filter entry shown first; the chosen
// entry's extension is appended to a chosen name without one. The initial
// name is made a valid file name first.
bool ShowSaveFileDialogEx(HWND owner, const CString& initialName, const CString& selectExtension,
                          const CString& filter, DWORD flags, const CString& initialDirectory, CString& path);
bool ShowSaveFileDialog(HWND owner, const CString& initialName, const CString& selectExtension,
                        const CString& filter, DWORD flags, CString& path);
