#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// Flag bits of a file type as the association records keep them (the
// service's file-type flags).
enum : int
{
    // The program's verb is the type's default verb by default.
    kFileTypeDefaultMenuByDefault = 0x1,
    // The program's icon is the type's icon by default.
    kFileTypeDefaultIconByDefault = 0x2,
    // A folder or drive class ("Directory", "Drive").
    kFileTypeFolderClass = 0x8,
    // The icon is the program's own icon 14.
    kFileTypeProgramIcon = 0x20,
};

// One file type the program can associate with itself: an extension (".jpg")
// or a shell class ("Directory", "Drive"), the icon the program would give
// it, the user's three choices for it, and the shell's previous default verb
// and icon that the program puts back when it lets go of the type.
//
// A plain value: copies carry every field.
class CFileTypeRegister
{
public:
    CFileTypeRegister() = default;
    CFileTypeRegister(const wchar_t* name, const wchar_t* extension, int flags, int showContextMenu,
                      int defaultMenu, int iconIndex, int defaultIcon, const wchar_t* iconPath);

    void Assign(const CFileTypeRegister& other) { *this = other; }

    const CString& GetName() const { return m_name; }
    const CString& GetExtension() const { return m_extension; }
    const CString& GetIconPath() const { return m_iconPath; }
    int GetFlags() const { return m_flags; }
    int GetShowContextMenu() const { return m_showContextMenu; }
    int GetDefaultMenu() const { return m_defaultMenu; }
    int GetIconIndex() const { return m_iconIndex; }
    int GetDefaultIcon() const { return m_defaultIcon; }
    const CString& GetOldDefaultMenu() const { return m_oldDefaultMenu; }
    const CString& GetOldDefaultIcon() const { return m_oldDefaultIcon; }
    bool IsFolderType() const { return (m_flags & kFileTypeFolderClass) != 0; }
    // A shell class such as "Directory": the extension is empty or does not
    // begin with a dot.
    bool IsClassKey() const { return m_extension.IsEmpty() || m_extension[0] != L'.'; }
    bool HasIcon() const { return m_iconIndex >= 0; }

    void SetName(const wchar_t* name) { m_name = name; }
    void SetExtension(const wchar_t* extension) { m_extension = extension; }
    void SetIconPath(const wchar_t* path) { m_iconPath = path; }
    void SetFlags(int flags) { m_flags = flags; }
    void SetShowContextMenu(int value) { m_showContextMenu = value; }
    void SetDefaultMenu(int value) { m_defaultMenu = value; }
    void SetIconIndex(int index) { m_iconIndex = index; }
    void SetDefaultIcon(int value) { m_defaultIcon = value; }
    void SetOldDefaultMenu(const wchar_t* verb) { m_oldDefaultMenu = verb; }
    void SetOldDefaultIcon(const wchar_t* icon) { m_oldDefaultIcon = icon; }

    // The "DefaultIcon" text: the icon path, a comma and the icon index.
    // False (text untouched) when the type has no icon of the program.
    bool GetIconText(CString& text) const;

private:
    CString m_name;
    CString m_extension;
    CString m_iconPath;
    int m_flags = 0;
    int m_showContextMenu = 0;
    int m_defaultMenu = 0;
    int m_iconIndex = -1;
    int m_defaultIcon = 1;
    CString m_oldDefaultMenu;
    CString m_oldDefaultIcon;
};
