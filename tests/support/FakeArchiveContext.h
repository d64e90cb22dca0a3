#pragma once

// The archive service as the archive library's parts see it, for tests that
// build those parts without the service: settings a test sets directly, and
// the password operations over a lent host password provider (usually a
// test::CScriptedPasswords), as the real service does.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "plugins/Archive/space/ArchiveServiceContext.h"
#include "services/model/PasswordInterfaces.h"

#include <atomic>
#include <cstdint>

namespace test {

class CFakeArchiveContext : public archive::CArchiveServiceContext
{
public:
    IServiceManager* manager = nullptr;
    IPasswordProvider* passwords = nullptr;
    int recursive = 1;
    int archiveAsFolder = 1;
    int informationLevel = 1;
    int searchMyDocuments = 1;
    CString searchFolders;
    uint64_t maxEntrySize = uint64_t(1) << 30;
    // How often the settings dialog was asked for.
    std::atomic<int> settingsShown{0};
    // Owner windows the questions were asked with, the last one kept.
    std::atomic<HWND> lastOwner{nullptr};

    IServiceManager* GetServiceManager() override { return manager; }
    bool IsEncryptedEnabled() override
    {
        return passwords != nullptr && passwords->IsEncryptionEnabled() != 0;
    }
    bool GetKnownPassword(const wchar_t* key, CString& password) override
    {
        CKnownPtr<CStringImpl> text(new CStringImpl);
        if (passwords == nullptr || passwords->LookupPassword(key, text.Get()) <= 0)
            return false;
        password = text->GetString();
        return true;
    }
    bool AskPassword(HWND owner, const wchar_t* key, CString& password) override
    {
        lastOwner = owner;
        CKnownPtr<CStringImpl> text(new CStringImpl);
        if (passwords == nullptr || passwords->AskPassword(owner, key, text.Get()) <= 0)
            return false;
        password = text->GetString();
        return true;
    }
    void ResetPasswordDeclined() override
    {
        if (passwords != nullptr)
            passwords->ResetCancel();
    }
    int GetRecursive() override { return recursive; }
    int GetArchiveAsFolder() override { return archiveAsFolder; }
    int GetInformationLevel() override { return informationLevel; }
    int GetSearchMyDocuments() override { return searchMyDocuments; }
    CString GetSearchFoldersSetting() override { return searchFolders; }
    uint64_t GetMaxEntrySize() override { return maxEntrySize; }
    int ShowSettings(HWND owner) override
    {
        settingsShown++;
        lastOwner = owner;
        return 0;
    }
};

} // namespace test
