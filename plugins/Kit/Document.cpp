#include "base/core/Platform.h"

#include "plugins/Kit/Document.h"

namespace kit {

void CDocument::SetTitle(const wchar_t* title)
{
    m_title = title;
}

void CDocument::SetPathName(const wchar_t* pathName)
{
    m_pathName = pathName;
}

int CDocument::IsModified() const
{
    return m_modified;
}

void CDocument::SetModified(int modified)
{
    m_modified = modified;
}

bool CDocument::IsUntitled() const
{
    return m_pathName.IsEmpty();
}

int CDocument::OnNewDocument()
{
    // Keeps the path's buffer for the next name.
    m_pathName = L"";
    SetModified(0);
    m_open = 1;
    return 1;
}

int CDocument::OnOpenDocument(const wchar_t* pathName)
{
    SetPathName(pathName);
    SetModified(0);
    m_open = 1;
    return 1;
}

int CDocument::OnSaveDocument(const wchar_t* pathName)
{
    SetPathName(pathName);
    SetModified(0);
    return 1;
}

void CDocument::OnCloseDocument()
{
    m_pathName = L"";
    SetModified(0);
    m_open = 0;
}

} // namespace kit
