#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"
#include "base/shell/IdList.h"
#include "base/text/String.h"

#include <shlobj.h>

// The shell's own context menu of one shell item: runs one of its verbs
// without showing anything, shows it and runs the user's pick, or renames the
// item through its parent folder.
//
// Threading: window thread only. While a menu is tracked the owner window is
// subclassed, so that the shell's owner-drawn submenus ("Send to", "Open
// with") get their menu messages; the menu object and the owner's previous
// procedure sit in process-wide slots for that time, which makes tracking
// non-reentrant: one menu open at a time.
// Ownership: created on the stack for one use; it owns the popup menu, its
// reference to the parent folder and its copy of the child's id.
class CShellContextMenu
{
public:
    // The command ids handed to QueryContextMenu: offsets 0 to 32766.
    static constexpr UINT kFirstCommand = 1;
    static constexpr UINT kLastCommand = 0x7FFF;

    CShellContextMenu() = default;
    virtual ~CShellContextMenu();

    CShellContextMenu(const CShellContextMenu&) = delete;
    CShellContextMenu& operator=(const CShellContextMenu&) = delete;

    // Binds to the item's parent folder and keeps its last id; for an empty
    // list (the Desktop itself), the Desktop folder and an empty list.
    // Releases what an earlier Init kept.
    bool Init(LPCITEMIDLIST absolute);
    // The same with the parent folder and the child's one-item list already
    // at hand (a folder that is not reached from the Desktop, as in tests).
    bool Init(IShellFolder* parent, LPCITEMIDLIST child);
    void SetOwner(HWND owner) { m_owner = owner; }

    // Runs the command whose verb equals verb, without regard to case.
    bool InvokeVerb(const wchar_t* verb);
    // Shows the menu at point (screen) and runs the user's choice. command
    // receives the tracked id (0 when the menu was dismissed), verb the
    // chosen command's verb or an empty text.
    bool TrackAndInvoke(POINT point, UINT* command, CString* verb);
    // Renames the item, when its folder says it may be renamed.
    bool Rename(const CString& name);

    // True while some menu is tracked by this class in the process.
    static bool IsTracking();

private:
    // The item's menu object at its best level (3, 2 or 1); null on failure.
    IContextMenu* GetMenuObject(int* level);
    bool EnsureMenu();
    bool FillMenu(IContextMenu* menuObject);
    static bool RunCommand(IContextMenu* menuObject, UINT offset);

    HMENU m_menu = nullptr;
    CComPtr<IShellFolder> m_parent;
    CIdList m_child;
    HWND m_owner = nullptr;
};
