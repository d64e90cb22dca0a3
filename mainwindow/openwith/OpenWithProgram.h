#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"

// One program the shell offers for opening a file, resolved from its
// registration under HKEY_CLASSES_ROOT\Applications\<name>: the executable,
// the name to show and the small icon. A temporary value of the window
// thread; the icon is owned and destroyed with the value.
class COpenWithProgram
{
public:
    // Characters kept of an expanded command line before asking again with
    // the size the system reports.
    static constexpr DWORD kExpandLength = 520;

    COpenWithProgram() = default;
    COpenWithProgram(const COpenWithProgram&) = delete;
    COpenWithProgram& operator=(const COpenWithProgram&) = delete;

    // False, with everything cleared, when the program is not registered,
    // asks not to be offered ("NoOpenWith"), has no usable command, names no
    // existing executable or has no name to show.
    bool Resolve(const wchar_t* name);
    // Starts the executable with the file, quoted, through the shell's
    // "open"; false for an empty file or an unresolved program, or when the
    // start fails.
    bool Run(HWND owner, const wchar_t* file) const;

    const CString& GetName() const { return m_name; }
    const CString& GetExecutable() const { return m_executable; }
    const CString& GetDisplayName() const { return m_displayName; }
    HICON GetIcon() const { return m_icon.Get(); }
    // Hands the icon over to the caller's owner.
    HICON DetachIcon() { return m_icon.Detach(); }

    // The executable a command line names: up to and including the first
    // occurrence of name (ignoring case), after one leading quotation mark.
    // False when the name does not occur.
    static bool ExecutableFromCommand(const wchar_t* command, const wchar_t* name, CString& executable);
    // The name to show: the version resource's "FileDescription", else its
    // "CompanyName", else the file name without its extension.
    static CString DisplayNameOf(const wchar_t* executable);

private:
    void Clear();

    CString m_name;
    CString m_executable;
    CString m_displayName;
    CIcon m_icon;
};
