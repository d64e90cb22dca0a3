#include "base/core/Platform.h"

#include "services/basic/DecodeProviderBasic.h"

#include "app/settings/AppContext.h"

namespace {

constexpr wchar_t kServiceKey[] = L"Basic";
constexpr wchar_t kEnabledValue[] = L"DecodeProvider";

} // namespace

CDecodeProviderBasic::CDecodeProviderBasic(IService* service) : m_service(service)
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
    return 0;
}

int CDecodeProviderBasic::HasCapability(int capability, const wchar_t* extension)
{
    return 0;
}

int CDecodeProviderBasic::CreateService(IDecodeService** worker)
{
    if (worker != nullptr)
        *worker = nullptr;
    return 0;
}

int CDecodeProviderBasic::CreateThumbnailService(IDecodeService** worker)
{
    if (worker != nullptr)
        *worker = nullptr;
    return 0;
}
