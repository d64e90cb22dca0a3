#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

class IServiceManager;

namespace archive {

// What the archive space, the workers, the preview and the tree pane need of
// the archive service: the host, its password provider and the service's
// settings. The service is the one real context; tests give a fake.
//
// The password operations take the host's provider afresh on every call and
// may run on any thread (the provider serialises its questions). The setting
// getters read plain fields the settings dialog changes on the main thread.
class CArchiveServiceContext
{
public:
    // The host's service manager; null before the service was initialised.
    virtual IServiceManager* GetServiceManager() = 0;

    // Whether the host opens encrypted image files.
    virtual bool IsEncryptedEnabled() = 0;
    // A password the host remembers for key; false leaves password alone.
    virtual bool GetKnownPassword(const wchar_t* key, CString& password) = 0;
    // Asks the user with owner as the question's owner; false when declined
    // or when no question can be shown.
    virtual bool AskPassword(HWND owner, const wchar_t* key, CString& password) = 0;
    // Lets a question the user declined earlier be shown again.
    virtual void ResetPasswordDeclined() = 0;

    // "Resursive": a listing reports the images of every folder below it.
    virtual int GetRecursive() = 0;
    // "ArchiveAsFolder": archive files met in a folder open like folders.
    virtual int GetArchiveAsFolder() = 0;
    // "InformationLevel", 0 to 5: what a preview picture shows.
    virtual int GetInformationLevel() = 0;
    // "SearchMyDocuments": the archive search includes the documents folder.
    virtual int GetSearchMyDocuments() = 0;
    // "SearchFolders", read from the store each time; empty when absent.
    virtual CString GetSearchFoldersSetting() = 0;
    // "MaxEntrySize": entries larger than this are refused as damaged.
    virtual uint64_t GetMaxEntrySize() = 0;

    // The service's settings dialog over owner: 1 when the user confirmed it
    // (the new values are then in force and stored), else 0.
    virtual int ShowSettings(HWND owner) = 0;

protected:
    CArchiveServiceContext() = default;
    CArchiveServiceContext(const CArchiveServiceContext&) = default;
    CArchiveServiceContext& operator=(const CArchiveServiceContext&) = default;
    ~CArchiveServiceContext() = default;
};

} // namespace archive
