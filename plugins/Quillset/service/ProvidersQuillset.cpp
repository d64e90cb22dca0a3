#include "base/core/Platform.h"

#include "plugins/Quillset/service/ProvidersQuillset.h"

#include "plugins/Quillset/QuillsetResources.h"
#include "plugins/Quillset/uri/BrushUri.h"
#include "plugins/Quillset/workers/DataServiceQuillset.h"
#include "plugins/Quillset/workers/DecodeServiceQuillset.h"
#include "plugins/Quillset/workers/EncodeServiceQuillset.h"
#include "plugins/Quillset/workers/SourceServiceQuillset.h"

#include <new>

namespace quillset {

// ---- Decode ----

CDecodeProviderQuillset::CDecodeProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_DECODE_NAME, IDS_QUILLSET_DECODE_DESCRIPTION)
{}

int CDecodeProviderQuillset::IsSupported(const wchar_t* extension)
{
    // The second letter first: the host asks every decoder about every
    // extension, and nearly all fail there.
    if (extension == nullptr || extension[0] == L'\0' || (extension[1] != L'b' && extension[1] != L'B'))
        return 0;
    return IsBrushExtension(extension) ? 1 : 0;
}

int CDecodeProviderQuillset::HasCapability(int capability, const wchar_t*)
{
    return capability == kWholeContainerCapability ? 1 : 0;
}

int CDecodeProviderQuillset::CreateService(IDecodeService** worker)
{
    if (worker == nullptr)
        return 0;
    IDecodeService* made = new (std::nothrow) CDecodeServiceQuillset(this, GetQuillsetService());
    if (made == nullptr)
        return 0;
    *worker = made;
    return 1;
}

// ---- Encode ----

CEncodeProviderQuillset::CEncodeProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_ENCODE_NAME, IDS_QUILLSET_ENCODE_DESCRIPTION)
{}

int CEncodeProviderQuillset::IsSupported(const wchar_t* extension)
{
    return IsBrushExtension(extension) ? 1 : 0;
}

int CEncodeProviderQuillset::CreateService(IEncodeService** worker)
{
    if (worker == nullptr)
        return 0;
    IEncodeService* made = new (std::nothrow) CEncodeServiceQuillset(this);
    if (made == nullptr)
        return 0;
    *worker = made;
    return 1;
}

// ---- Source ----

CSourceProviderQuillset::CSourceProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_SOURCE_NAME, IDS_QUILLSET_SOURCE_DESCRIPTION)
{}

int CSourceProviderQuillset::CanSearch(const wchar_t* uri)
{
    return SplitBrushUri(uri, nullptr, nullptr, true) != 0 ? 1 : 0;
}

int CSourceProviderQuillset::IsContainer(const wchar_t* uri, int* kind)
{
    if (CanSearch(uri) == 0)
        return 0;
    if (kind != nullptr)
        *kind = 1;
    return 1;
}

int CSourceProviderQuillset::GetParentUri(const wchar_t* uri, IString* parent)
{
    return GetBrushParentUri(uri, parent);
}

int CSourceProviderQuillset::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    ISourceService* made = new (std::nothrow) CSourceServiceQuillset(this, GetQuillsetService());
    if (made == nullptr)
        return 0;
    *worker = made;
    return 1;
}

// ---- Data ----

CDataProviderQuillset::CDataProviderQuillset(CServiceQuillset* service)
    : CProviderQuillset(service, kEnabledKey, IDS_QUILLSET_DATA_NAME, IDS_QUILLSET_DATA_DESCRIPTION)
{}

int CDataProviderQuillset::CanRead(const wchar_t* uri)
{
    return HasBrushScheme(uri) && SplitBrushUri(uri, nullptr, nullptr, true) != 0 ? 1 : 0;
}

int CDataProviderQuillset::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    IDataService* made = new (std::nothrow) CDataServiceQuillset(this, GetQuillsetService());
    if (made == nullptr)
        return 0;
    *worker = made;
    return 1;
}

} // namespace quillset
