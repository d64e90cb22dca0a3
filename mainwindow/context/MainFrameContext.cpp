#include "base/core/Platform.h"

#include "mainwindow/context/MainFrameContext.h"

int CMainFrameContext::GetSortOrder() const
{
    return (m_sort.GetKind() & 0xFF) | ((m_sort.GetAttribute() & 0xFF) << 8) |
           ((m_sort.IsAscending() ? 1 : 0) << 16);
}

void CMainFrameContext::SetSortOrder(int value)
{
    m_sort.SetKind(value & 0xFF);
    m_sort.SetAttribute((value >> 8) & 0xFF);
    m_sort.SetAscending(((value >> 16) & 0xFF) != 0);
}

bool CMainFrameContext::EnsureMainPane(bool show)
{
    if (m_showThumbnail != 0 || m_showImageView != 0)
        return true;
    if (show)
        m_showImageView = 1;
    return false;
}
