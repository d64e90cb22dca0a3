#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "base/text/StringImpl.h"
#include "services/model/ServiceGuid.h"

inline constexpr GUID IID_IPasswordProvider = MakeGuid("{F2303F72-AD73-4689-B152-6D277160B572}");

// The host's one store of the passwords of encrypted images, reached through
// IServiceManager::GetPasswordProvider. It belongs to the service manager and
// lives as long as it: Release does nothing. Every operation may be called
// from any thread; at most one password dialog shows at a time, and threads
// that asked while it was open are answered from what it gave.
class IPasswordProvider : public IKnown
{
public:
    // The cached setting "EnableEncrypted": 0 means encrypted files are
    // not opened at all.
    virtual int IsEncryptionEnabled() = 0;
    // The key's password without a dialog (the last password entered when
    // "SharePassword" is on and the key has none); 1 with the out string set,
    // 0 leaving it untouched.
    virtual int LookupPassword(const wchar_t* key, IString* password) = 0;
    // Shows the dialog unless another thread's dialog served this key while
    // this one waited; 1 with the out string set. After a cancelled dialog it
    // answers 0 at once until ResetCancel.
    virtual int AskPassword(HWND owner, const wchar_t* key, IString* password) = 0;
    virtual int ResetCancel() = 0;

protected:
    virtual ~IPasswordProvider() = default;
};
