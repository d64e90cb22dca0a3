#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <commdlg.h>

#include <vector>

class CAppContext;
class CModule;
struct CNewImageOptions;

// The flags of every save dialog the explorers show.
inline constexpr DWORD kExplorerSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;

// Everything the Basic explorers show: the open and save dialogs, the folder
// chooser, the new-image dialog, the name entry and error boxes. The
// program's prompter shows the real dialogs; tests put in one that records
// what was asked and scripts the answers.
//
// Main thread only; every dialog is modal to its owner.
class CExplorerPrompter
{
public:
    virtual ~CExplorerPrompter() = default;

    // The open dialog allowing several files, path and file required; the
    // chosen paths in order. False when cancelled.
    virtual bool ChooseOpenFiles(HWND owner, const CString& filter, std::vector<CString>& paths);
    // The save dialog starting in initialFolder (empty: the system's choice);
    // the chosen filter's extension is appended to a name without one.
    virtual bool ChooseSaveFile(HWND owner, const CString& initialName, const CString& filter, DWORD flags,
                                const CString& initialFolder, CString& path);
    // The folder chooser starting at the folder it remembers, with its
    // default prompt.
    virtual bool ChooseFolder(HWND owner, CString& folder);
    // The new-image dialog; options are changed only on OK.
    virtual bool ChooseNewImage(HWND owner, int colorOption, CNewImageOptions& options);
    // The name entry titled by caption, starting with name; on OK name takes
    // the entered text.
    virtual bool EnterName(HWND owner, const CString& caption, CString& name);
    virtual void ShowError(HWND owner, const CString& text);

    // Where the folder chooser remembers its folder; null: the program's
    // settings.
    void SetSettings(CAppContext* settings) { m_settings = settings; }
    // Where the name entry and the new-image dialog take their templates;
    // null: the module the program's texts come from.
    void SetResources(const CModule* resources) { m_resources = resources; }

private:
    CAppContext* m_settings = nullptr;
    const CModule* m_resources = nullptr;
};

// The prompter in use: the program's own unless a test set another.
CExplorerPrompter& GetExplorerPrompter();
// Null puts the program's own back; answers the one replaced (null for the
// program's own).
CExplorerPrompter* SetExplorerPrompter(CExplorerPrompter* prompter);
