#pragma once

#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"
#include "base/text/String.h"
#include "mainwindow/frame/SoftwareUpdateGuard.h"

// The frame's view of an update the progress dialog has downloaded: checked
// against the updater's signed index and started with the updater program.
// The index stays the caller's and must outlive this object.
class CDownloadedUpdate : public IDownloadedUpdate
{
public:
    // folder: where the package was downloaded; fileName: the new program
    // in it; kept: the components the user chose.
    CDownloadedUpdate(const CUpdateIndex* index, const CUpdateComponentList& kept, const CString& folder,
                      const CString& fileName, LANGID language);

    bool IsVerified() override;
    bool StartUpdater(HWND owner) override;

private:
    const CUpdateIndex* m_index;
    CUpdateComponentList m_kept;
    CString m_folder;
    CString m_fileName;
    LANGID m_language;
};
