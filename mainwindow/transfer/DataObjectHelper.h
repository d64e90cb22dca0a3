#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <ole2.h>

// Takes a dropped or pasted data object into a folder through a drop task
// (DropTask.h): the shell's file list is copied (effect 1) or moved (effect
// 2) there, and virtual files are written there from their contents. The
// task runs in the background, on the program's drop task manager, when the
// source transfers asynchronously or the helper is told to always do so;
// otherwise at once. Either way its result goes to the data-object
// services when it ends.
//
// Main thread.
class CDataObjectHelper
{
public:
    CDataObjectHelper();
    virtual ~CDataObjectHelper() = default;

    void SetAlwaysInBackground(bool always) { m_alwaysInBackground = always ? 1 : 0; }
    bool IsAlwaysInBackground() const { return m_alwaysInBackground != 0; }

    // The "Preferred DropEffect" the object carries; 1 (copy) without one.
    DWORD GetPreferredDropEffect(IDataObject* dataObject) const;

    // The conflict action the drops take; without one set, the services'
    // (free name without services).
    void SetConflictAction(int action) { m_conflictAction = action; }
    int GetConflictAction() const;

    // In the background: true when the task started. At once: true when
    // the object carried files and every one of them arrived.
    bool OnDrop(const CString& folder, IDataObject* dataObject, DWORD effect, HWND owner = nullptr);

    // The name a descriptor's file gets inside the folder: its parts
    // without root, drive or empty and "." parts, each a valid file name;
    // false for a name with ".." or ":" parts, a part that names a device
    // ("CON", "nul.txt") or nothing left.
    static bool MakeRelativeName(const wchar_t* name, CString& relative);

private:
    int m_alwaysInBackground = 0;
    int m_conflictAction = -1;
    UINT m_descriptorW = 0;
    UINT m_descriptorA = 0;
    UINT m_contents = 0;
    UINT m_preferredFormat = 0;
};
