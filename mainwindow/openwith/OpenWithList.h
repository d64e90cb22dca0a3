#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"

#include <map>
#include <vector>

// The programs the "Open With" submenu offers for one file extension, read
// from the user's recent list, the extension's own list and its perceived
// type's list, in that order and without repeats (names compare ignoring
// case). It also keeps one small icon per menu command and draws the items
// with them. A member of the main frame; window thread only.
class COpenWithList
{
public:
    static constexpr UINT kFirstCommand = 46201;
    static constexpr UINT kLastCommand = 46400;
    static constexpr UINT kChooseProgramCommand = 30285;
    // Characters of a subkey name read from an open-with list.
    static constexpr DWORD kMaxNameLength = 520;
    static constexpr int kIconSize = 16;

    COpenWithList() = default;
    COpenWithList(const COpenWithList&) = delete;
    COpenWithList& operator=(const COpenWithList&) = delete;

    // False for an empty extension; otherwise reads the three lists anew.
    bool SetExtension(const wchar_t* extension);
    const CString& GetExtension() const { return m_extension; }
    int GetProgramCount() const { return static_cast<int>(m_names.size()); }
    bool GetProgramAt(int index, CString& name) const;
    // Appends unless an equal name (ignoring case) is there; true when added.
    bool AddProgram(const wchar_t* name);
    // Forgets the names and the menu icons.
    void Clear();
    // The icon of a menu command; the list takes it over (null removes).
    void SetProgramIcon(UINT command, HICON icon);
    HICON GetProgramIcon(UINT command) const;

    // Runs the system's Open With dialog for the file: rundll32.exe of the
    // system folder with "shell32.dll,OpenAs_RunDLL " and the path as it is.
    bool ChooseProgram(HWND owner, const wchar_t* file);

    // Fills the submenu: every item but the last ("Choose Program...") is
    // removed, the list is read for the extension (given with or without
    // its dot) and each program that resolves is inserted at the top with
    // its icon under kFirstCommand + its position; a separator follows them.
    // Answers the number of programs inserted.
    int FillMenu(HMENU menu, const wchar_t* extension);
    // Runs the program of a menu command for the file; false for a command
    // outside the list or a program that no longer resolves.
    bool RunCommand(UINT command, HWND owner, const wchar_t* file);

    // The menu messages of the owner window; true when the item was one of
    // this list's.
    void OnInitMenuPopup(HMENU menu);
    bool OnMeasureItem(MEASUREITEMSTRUCT* item);
    bool OnDrawItem(const DRAWITEMSTRUCT* item);

protected:
    void ReadExplorerList();
    void ReadClassesList();
    void ReadPerceivedTypeList();
    void ReadSubKeyNames(HKEY root, const wchar_t* path);

private:
    CString m_extension;
    std::vector<CString> m_names;
    std::map<UINT, CIcon> m_icons;
};
