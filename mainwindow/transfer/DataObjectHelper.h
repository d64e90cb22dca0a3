#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <ole2.h>

// Takes a dropped or pasted data object into a folder: the shell's file
// list is copied (effect 1) or moved (effect 2) there, and virtual files (a
// file group descriptor with "FileContents") are written there from their
// streams. Names come from another program: each is reduced to a relative
// name inside the folder or refused, and nothing is written outside it or
// over an existing file.
//
// Main thread. A source that offers asynchronous mode is told when the
// transfer starts and ends.
class CDataObjectHelper
{
public:
    CDataObjectHelper();
    virtual ~CDataObjectHelper() = default;

    void SetAlwaysInBackground(bool always) { m_alwaysInBackground = always ? 1 : 0; }
    bool IsAlwaysInBackground() const { return m_alwaysInBackground != 0; }

    // The "Preferred DropEffect" the object carries; 1 (copy) without one.
    DWORD GetPreferredDropEffect(IDataObject* dataObject) const;

    // True when the object carried files and every one of them arrived.
    bool OnDrop(const CString& folder, IDataObject* dataObject, DWORD effect, HWND owner = nullptr);

    // The name a descriptor's file gets inside the folder: its parts
    // without root, drive or empty and "." parts, each a valid file name;
    // false for a name with ".." or ":" parts or nothing left.
    static bool MakeRelativeName(const wchar_t* name, CString& relative);

private:
    bool DropFileList(const CString& folder, IDataObject* dataObject, bool move);
    bool DropVirtualFiles(const CString& folder, IDataObject* dataObject);

    int m_alwaysInBackground = 0;
    UINT m_descriptorW = 0;
    UINT m_descriptorA = 0;
    UINT m_contents = 0;
    UINT m_preferredFormat = 0;
};
