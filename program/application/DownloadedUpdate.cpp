#include "base/core/Platform.h"

#include "program/application/DownloadedUpdate.h"

#include "program/update/UpdateOffer.h"
#include "program/update/UpdatePackageCheck.h"

CDownloadedUpdate::CDownloadedUpdate(const CUpdateIndex* index, const CUpdateComponentList& kept,
                                     const CString& folder, const CString& fileName, LANGID language)
    : m_index(index), m_kept(kept), m_folder(folder), m_fileName(fileName), m_language(language)
{}

bool CDownloadedUpdate::IsVerified()
{
    return IsUpdatePackageVerified(m_index, m_kept, m_folder, m_fileName);
}

bool CDownloadedUpdate::StartUpdater(HWND owner)
{
    return RunUpdater(owner, m_folder, m_fileName, m_index, m_kept, m_language);
}
