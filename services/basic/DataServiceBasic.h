#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoPasswordHandler.h"
#include "services/bases/WorkerBases.h"

class CBasicServiceAccess;

// Hands out the encoded bytes of a local item: a small thumbnail from the
// folder's system thumbnail cache when the service allows it, an encrypted
// file through a deciphering stream, a plain file as it is, and for a folder
// (or a path that does not exist) the composed folder picture.
//
// One worker serves one request on its caller's thread. Passwords are asked
// through the service, never when the controller is silent.
class CDataServiceBasic final : public CDataServiceBase, public CCryptoPasswordHandler
{
public:
    // The largest thumbnail the system cache is asked for.
    static constexpr int kSystemCacheLimit = 96;

    CDataServiceBasic(IDataProvider* provider, CBasicServiceAccess* access);

    bool GetKnownPassword(const wchar_t* keyText, CString& password) override;
    bool AskPassword(const wchar_t* keyText, CString& password) override;

protected:
    ~CDataServiceBasic() override = default;
    int OnExecute(CDataServiceParam& param) override;

private:
    int ReadFromSystemCache(CDataServiceParam& param);
    int ReadFile(CDataServiceParam& param);
    int ComposeFolder(CDataServiceParam& param);

    CBasicServiceAccess* m_access;
};
