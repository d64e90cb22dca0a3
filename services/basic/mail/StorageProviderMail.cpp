#include "base/core/Platform.h"

#include "services/basic/StorageProviderMail.h"

#include "base/core/KnownPtr.h"
#include "services/basic/mail/StorageServiceMail.h"

#include <new>

namespace {

bool IsCreate(const GUID* operation)
{
    return operation != nullptr && SameGuid(*operation, IID_ICreateStorageService);
}

} // namespace

int CStorageProviderMail::CanStore(const wchar_t* uri, const wchar_t*, const GUID* operation)
{
    if (uri == nullptr || !IsCreate(operation))
        return 0;
    static constexpr wchar_t kScheme[] = L"mail:";
    for (int i = 0; i < 5; ++i) {
        const wchar_t c = uri[i];
        const wchar_t lower = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
        if (lower != kScheme[i])
            return 0;
    }
    return 1;
}

int CStorageProviderMail::SupportsOperation(const GUID* operation)
{
    return IsCreate(operation) ? 1 : 0;
}

int CStorageProviderMail::CreateService(const GUID* operation, void** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = nullptr;
    if (!IsCreate(operation))
        return 0;
    CKnownPtr<CStorageServiceMail> service(new (std::nothrow) CStorageServiceMail(this));
    if (!service)
        return 0;
    if (!service->QueryInterface(IID_ICreateStorageService, worker))
        return 0;
    service.Detach();
    return 1;
}
