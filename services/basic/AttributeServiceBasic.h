#pragma once

#include "base/core/Platform.h"

#include "base/crypto/CryptoPasswordHandler.h"
#include "services/bases/WorkerBases.h"

class CBasicServiceAccess;
class Stream;

// Reads a local image file's metadata without decoding its pixels: the EXIF
// attribute set of a JPEG file, otherwise the image size into the update
// record. Encrypted files are read through a deciphering stream; the password
// is asked through the service, never when the controller is silent.
//
// One worker serves one request on its caller's thread.
class CAttributeServiceBasic final : public CAttributeServiceBase, public CCryptoPasswordHandler
{
public:
    CAttributeServiceBasic(IAttributeProvider* provider, CBasicServiceAccess* access);

    // The fifteen extensions read here (any case, without the dot).
    static bool IsSupportedExtension(const wchar_t* extension);

    bool GetKnownPassword(const wchar_t* keyText, CString& password) override;
    bool AskPassword(const wchar_t* keyText, CString& password) override;

protected:
    ~CAttributeServiceBasic() override = default;
    int OnExecute(CAttributeServiceParam& param) override;

private:
    int ReadAttributes(Stream* stream, const wchar_t* extension, IImageUpdate* update,
                       IAttributes** attributes);

    CBasicServiceAccess* m_access;
};
