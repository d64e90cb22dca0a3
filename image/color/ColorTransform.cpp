#include "base/core/Platform.h"

#include "image/color/ColorTransform.h"

#include "base/system/SystemModule.h"

#include "image/raster/Image.h"

#include <icm.h>

#include <cstring>

namespace {

// LCS_sRGB, spelled as its value: the header writes it as a multi-character
// literal.
constexpr DWORD kSrgbColorSpace = 0x73524742;

using OpenColorProfileWFn = HPROFILE(WINAPI*)(PPROFILE, DWORD, DWORD, DWORD);
using CloseColorProfileFn = BOOL(WINAPI*)(HPROFILE);
using GetStandardColorSpaceProfileWFn = BOOL(WINAPI*)(PCWSTR, DWORD, PWSTR, PDWORD);
using CreateMultiProfileTransformFn = HTRANSFORM(WINAPI*)(PHPROFILE, DWORD, PDWORD, DWORD, DWORD, DWORD);
using TranslateBitmapBitsFn = BOOL(WINAPI*)(HTRANSFORM, PVOID, BMFORMAT, DWORD, DWORD, DWORD, PVOID, BMFORMAT,
                                            DWORD, PBMCALLBACKFN, LPARAM);
using DeleteColorTransformFn = BOOL(WINAPI*)(HTRANSFORM);

// The image library links no colour management library, so the functions
// are looked up once; a system without them simply makes no transforms.
struct Mscms
{
    OpenColorProfileWFn openProfile = nullptr;
    CloseColorProfileFn closeProfile = nullptr;
    GetStandardColorSpaceProfileWFn standardProfile = nullptr;
    CreateMultiProfileTransformFn createTransform = nullptr;
    TranslateBitmapBitsFn translate = nullptr;
    DeleteColorTransformFn deleteTransform = nullptr;

    bool Complete() const
    {
        return openProfile && closeProfile && standardProfile && createTransform && translate &&
               deleteTransform;
    }
};

const Mscms& GetMscms()
{
    static const Mscms mscms = [] {
        Mscms m;
        // Only the system's mscms, never a planted file of that name; it stays
        // loaded for the process, as the table keeps its entry points.
        HMODULE module = LoadSystemLibrary(L"mscms.dll").Detach();
        if (!module)
            return m;
        FindProc(module, "OpenColorProfileW", m.openProfile);
        FindProc(module, "CloseColorProfile", m.closeProfile);
        FindProc(module, "GetStandardColorSpaceProfileW", m.standardProfile);
        FindProc(module, "CreateMultiProfileTransform", m.createTransform);
        FindProc(module, "TranslateBitmapBits", m.translate);
        FindProc(module, "DeleteColorTransform", m.deleteTransform);
        return m;
    }();
    return mscms;
}

HPROFILE OpenMemoryProfile(const Mscms& m, const void* bytes, uint32_t size)
{
    PROFILE profile{};
    profile.dwType = PROFILE_MEMBUFFER;
    profile.pProfileData = const_cast<void*>(bytes);
    profile.cbDataSize = size;
    return m.openProfile(&profile, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

HPROFILE OpenSrgbProfile(const Mscms& m)
{
    WCHAR path[520] = {};
    DWORD size = sizeof path;
    if (!m.standardProfile(nullptr, kSrgbColorSpace, path, &size))
        return nullptr;
    PROFILE profile{};
    profile.dwType = PROFILE_FILENAME;
    profile.pProfileData = path;
    profile.cbDataSize = size;
    return m.openProfile(&profile, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

HPROFILE OpenProfile(const Mscms& m, const void* bytes, uint32_t size)
{
    return bytes ? OpenMemoryProfile(m, bytes, size) : OpenSrgbProfile(m);
}

} // namespace

CColorTransform::~CColorTransform()
{
    Release();
}

void CColorTransform::Release()
{
    if (m_transform) {
        GetMscms().deleteTransform(m_transform);
        m_transform = nullptr;
    }
}

bool CColorTransform::CreateFromProfile(const void* profile, uint32_t size, DWORD intent)
{
    if (!profile || size == 0)
        return false;
    return Create(profile, size, nullptr, 0, intent);
}

bool CColorTransform::CreateToProfile(const void* profile, uint32_t size, DWORD intent)
{
    if (!profile || size == 0)
        return false;
    return Create(nullptr, 0, profile, size, intent);
}

bool CColorTransform::CreateBetweenProfiles(const void* source, uint32_t sourceSize, const void* destination,
                                            uint32_t destinationSize, DWORD intent)
{
    if (!source || sourceSize == 0 || !destination || destinationSize == 0)
        return false;
    return Create(source, sourceSize, destination, destinationSize, intent);
}

bool CColorTransform::Create(const void* source, uint32_t sourceSize, const void* destination,
                             uint32_t destinationSize, DWORD intent)
{
    Release();
    const Mscms& m = GetMscms();
    if (!m.Complete())
        return false;
    HPROFILE profiles[2] = {OpenProfile(m, source, sourceSize), nullptr};
    if (!profiles[0])
        return false;
    profiles[1] = OpenProfile(m, destination, destinationSize);
    if (!profiles[1]) {
        m.closeProfile(profiles[0]);
        return false;
    }
    DWORD intents[1] = {intent};
    m_transform =
        m.createTransform(profiles, 2, intents, 1, BEST_MODE | USE_RELATIVE_COLORIMETRIC, INDEX_DONT_CARE);
    m.closeProfile(profiles[0]);
    m.closeProfile(profiles[1]);
    return m_transform != nullptr;
}

bool CColorTransform::Apply(CImage* image, CImage* target)
{
    if (!m_transform || !image || !image->IsValid() || image->GetBitCount() < 24)
        return false;
    // A copy carries every field of the image; only its pixels are replaced.
    CImage result(*image, true, false);
    if (!result.IsValid())
        return false;
    result.SetXDpi(image->GetXDpi());
    result.SetYDpi(image->GetYDpi());
    result.SetTransparentIndex(image->GetTransparentIndex());
    result.SetFrameCount(image->GetFrameCount());
    result.SetFrameIndex(image->GetFrameIndex());
    result.SetDeclaredWidth(image->GetDeclaredWidth());
    result.SetDeclaredHeight(image->GetDeclaredHeight());
    result.SetOpacity(image->GetOpacity());
    result.SetReservedByte(image->GetReservedByte());
    result.SetInterlaced(image->GetInterlaced());
    const bool alpha = image->GetBitCount() == 32;
    const BMFORMAT format = alpha ? BM_xRGBQUADS : BM_RGBTRIPLETS;
    const DWORD width = static_cast<DWORD>(image->GetWidth());
    const DWORD height = static_cast<DWORD>(image->GetHeight());
    if (!GetMscms().translate(m_transform, image->GetBits(), format, width, height, image->GetStride(),
                              result.GetBits(), format, result.GetStride(), nullptr, 0))
        return false;
    if (alpha) {
        // The quad format leaves the fourth byte undefined on output.
        for (DWORD row = 0; row < height; ++row) {
            const BYTE* in = image->GetRow(static_cast<int>(row));
            BYTE* out = result.GetRow(static_cast<int>(row));
            for (DWORD x = 0; x < width; ++x)
                out[4 * x + 3] = in[4 * x + 3];
        }
    }
    CImage* destination = target ? target : image;
    return destination->TakeOver(result, false);
}
