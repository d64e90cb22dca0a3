#include "base/core/Platform.h"

#include "services/basic/BasicServiceAccess.h"

#include "appcore/settings/AppContext.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "image/data/ImageDataFile.h"
#include "services/model/ItemInterfaces.h"
#include "image/color/ColorTransform.h"
#include "window/core/SystemInfo.h"

#include <icm.h>
#include <new>

int CBasicServiceAccess::GetOsVersion()
{
    return GetProcessSystemInfo().GetOsVersion();
}

int CBasicServiceAccess::GetShowHidden()
{
    return GetAppContext()->GetShowHidden();
}

bool CBasicServiceAccess::ApplyColorProfile(CImage& image, const void* profile, uint32_t size)
{
    CColorTransform transform;
    return transform.CreateFromProfile(profile, size, INTENT_PERCEPTUAL) && transform.Apply(&image);
}

CBasicServiceAccess& CBasicServiceAccess::GetDefault()
{
    static CBasicServiceAccess access;
    return access;
}

int CBasicServiceAccess::OpenFileData(const wchar_t* uri, IImageUpdate* update,
                                      CCryptoPasswordHandler* handler, IImageData** data)
{
    *data = nullptr;
    CKnownPtr<CImageDataFile> file(new (std::nothrow) CImageDataFile);
    if (!file || !file->Open(uri, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return kResultNotFound;

    uint8_t header[CCryptoStreamHelper::kHeaderSize];
    if (IsEncryptionEnabled() == 1 && CCryptoStreamHelper::ReadHeader(file.Get(), header)) {
        if (update != nullptr) {
            update->SetMask(update->GetMask() | kUpdateItemFlags);
            update->SetItemFlags(kItemFlagEncrypted, kItemFlagEncrypted);
        }
        CString password;
        const int checked = CCryptoStreamHelper::AskAndCheckPassword(header, password, handler);
        if (checked < 0)
            return checked;
        IImageData* plain = nullptr;
        const int made =
            CCryptoStreamHelper::CreateCryptoImageData(file.Get(), password, header + 32, &plain);
        SecureZeroMemory(const_cast<wchar_t*>(password.GetText()), password.GetLength() * sizeof(wchar_t));
        if (made < 0 || plain == nullptr)
            return kResultFail;
        // The deciphering object owns the file now.
        file.Detach();
        *data = plain;
        return kResultOk;
    }
    file->Seek(0, 0, nullptr);
    *data = file.Detach();
    return kResultOk;
}
