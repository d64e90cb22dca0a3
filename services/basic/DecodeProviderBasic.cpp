#include "base/core/Platform.h"

#include "services/basic/DecodeProviderBasic.h"

#include "appcore/settings/AppContext.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/DecodeServiceBasic.h"
#include "services/basic/DecodeServiceThumbnail.h"

#include <new>

namespace {

constexpr wchar_t kServiceKey[] = L"Basic";
constexpr wchar_t kEnabledValue[] = L"DecodeProvider";

bool SameText(const wchar_t* a, const wchar_t* b)
{
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

} // namespace

CDecodeProviderBasic::CDecodeProviderBasic(IService* service, CBasicServiceAccess* access)
    : m_service(service), m_access(access != nullptr ? access : &CBasicServiceAccess::GetDefault())
{
    m_enabled = GetAppContext()->ReadServiceFlag(kServiceKey, kEnabledValue);
}

int CDecodeProviderBasic::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, IID_IDecodeProvider))
        return 0;
    if (object != nullptr)
        *object = static_cast<IDecodeProvider*>(this);
    return 1;
}

const wchar_t* CDecodeProviderBasic::GetName()
{
    m_name = L"Basic Decode Provider";
    return m_name;
}

const wchar_t* CDecodeProviderBasic::GetDescription()
{
    m_description = L"Provide decoding service for JPG, Bitmap, PNG, VQD, GIF, WebP, Icon, Cursor, WMF, EMF, "
                    L"PCX and TGA format.";
    return m_description;
}

int CDecodeProviderBasic::SetEnabled(int enabled)
{
    m_enabled = enabled;
    GetAppContext()->WriteServiceInt(kServiceKey, kEnabledValue, enabled);
    return 1;
}

int CDecodeProviderBasic::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IDecodeProvider;
    return 1;
}

int CDecodeProviderBasic::IsSupported(const wchar_t* extension)
{
    return CDecodeServiceBasic::IsSupportedExtension(extension) ? 1 : 0;
}

int CDecodeProviderBasic::HasCapability(int capability, const wchar_t* extension)
{
    if (extension == nullptr || *extension == 0)
        return 0;
    switch (capability) {
    case kDecodeCapabilityThumbnail:
        // "jpe" and "jfif" are decoded in full only, so callers never ask the
        // thumbnail worker for them.
        return SameText(extension, L"jpg") || SameText(extension, L"jpeg") || SameText(extension, L"webp")
                   ? 1
                   : 0;
    case kDecodeCapabilityColorManagement:
        return SameText(extension, L"ico") || SameText(extension, L"cur") ? 0 : 1;
    default:
        return 0;
    }
}

int CDecodeProviderBasic::CreateService(IDecodeService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CDecodeServiceBasic(this, m_access);
    return *worker != nullptr ? 1 : 0;
}

int CDecodeProviderBasic::CreateThumbnailService(IDecodeService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CDecodeServiceThumbnail(this, m_access);
    return *worker != nullptr ? 1 : 0;
}
