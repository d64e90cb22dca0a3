#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegister.h"

CFileTypeRegister::CFileTypeRegister(const wchar_t* name, const wchar_t* extension, int flags,
                                     int showContextMenu, int defaultMenu, int iconIndex, int defaultIcon,
                                     const wchar_t* iconPath)
    : m_name(name), m_extension(extension), m_iconPath(iconPath), m_flags(flags),
      m_showContextMenu(showContextMenu), m_defaultMenu(defaultMenu), m_iconIndex(iconIndex),
      m_defaultIcon(defaultIcon)
{}

bool CFileTypeRegister::GetIconText(CString& text) const
{
    if (m_iconIndex < 0)
        return false;
    CString result = m_iconPath;
    result += L',';
    result += CString(m_iconIndex);
    text = result;
    return true;
}
