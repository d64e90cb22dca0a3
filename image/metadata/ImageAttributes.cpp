#include "base/core/Platform.h"

#include "image/metadata/ImageAttributes.h"

#include "base/core/KnownPtr.h"
#include "base/text/DateTime.h"
#include "base/text/String.h"
#include "image/metadata/ExifInfo.h"
#include "image/metadata/ImageAttribute.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <new>

CImageAttributes::~CImageAttributes()
{
    for (IAttribute* attribute : m_attributes)
        attribute->Release();
}

int CImageAttributes::QueryInterface(const GUID& iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IKnown) && !IsEqualGUID(iid, IID_IAttributes))
        return 0;
    if (object != nullptr)
        *object = static_cast<IAttributes*>(this);
    return 1;
}

void CImageAttributes::Release()
{
    delete this;
}

IAttributes* CImageAttributes::Clone() const
{
    auto* clone = new (std::nothrow) CImageAttributes();
    if (clone == nullptr)
        return nullptr;
    for (IAttribute* attribute : m_attributes) {
        CKnownPtr<IAttribute> copy(attribute->Clone());
        if (copy && clone->Add(copy.Get()) != 0)
            copy.Detach(); // the set owns it now
    }
    return clone;
}

IAttribute* CImageAttributes::Find(int id) const
{
    IAttribute* const* attribute = m_index.Find(id);
    return attribute != nullptr ? *attribute : nullptr;
}

int CImageAttributes::Enumerate(AttributeEnumProc proc, void* user)
{
    if (proc == nullptr)
        return 0;
    // By index, re-reading the size: a callback that adds to the set may
    // move the array.
    for (int i = 0; i < m_attributes.GetSize(); ++i) {
        if (proc(m_attributes[i], user) == 0)
            return 0;
    }
    return 1;
}

int CImageAttributes::Add(IAttribute* attribute)
{
    if (attribute == nullptr)
        return 0;
    int id = attribute->GetId();
    bool indexed = false;
    if (m_index.Find(id) == nullptr) {
        if (!m_index.Add(id, attribute))
            return 0;
        indexed = true;
    }
    if (!m_attributes.Add(attribute)) {
        if (indexed)
            m_index.RemoveKey(id);
        return 0;
    }
    return 1;
}

namespace {

// Takes over a freshly made attribute; one that could not be made or added
// is left out of the set.
void AddNew(CImageAttributes* set, IAttribute* attribute)
{
    CKnownPtr<IAttribute> owned(attribute);
    if (owned && set->Add(owned.Get()) != 0)
        owned.Detach(); // the set owns it now
}

void AddInteger(CImageAttributes* set, int id, int32_t value)
{
    AddNew(set, new (std::nothrow) CImageAttributeFormatedInteger(id, value));
}

void AddDouble(CImageAttributes* set, int id, double value)
{
    AddNew(set, new (std::nothrow) CImageAttributeFormatedDouble(id, value));
}

// The EXIF texts are NUL-terminated within their arrays when the parser
// filled them, but the record is plain data: never read past the array.
template <size_t N> void AddAnsiText(CImageAttributes* set, int id, const char (&field)[N])
{
    static_assert(N < 256);
    size_t length = strnlen(field, N);
    if (length == 0)
        return;
    char text[N + 1];
    memcpy(text, field, length);
    text[length] = '\0';
    CString value(text);
    if (value.IsEmpty())
        return;
    AddNew(set, new (std::nothrow) CImageAttributeString(id, value.GetText()));
}

// Resolutions are stored per resolution unit; the attribute shows dots per
// inch, so centimetre values are brought to inches first (28.35 per cm reads
// 72 dpi, not 28). Values no int can hold are left out.
void AddResolution(CImageAttributes* set, int id, float resolution, float inchesPerUnit)
{
    if (!(resolution > 0))
        return;
    double dpi = resolution;
    if (inchesPerUnit > 0)
        dpi /= inchesPerUnit;
    if (!(dpi < 2147483648.0))
        return;
    AddInteger(set, id, static_cast<int32_t>(dpi));
}

// The EXIF date is the camera's local time. It is turned into UTC by the
// rules of its own date, the inverse of what FormatLocalFileTime does for
// display, so the text shows the camera's time again; LocalFileTimeToFileTime
// would apply today's daylight-saving bias and show summer photos an hour off
// in winter.
void AddDateTime(CImageAttributes* set, const char (&field)[20])
{
    size_t length = strnlen(field, sizeof(field));
    if (length == 0)
        return;
    wchar_t text[sizeof(field) + 1];
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<unsigned char>(field[i]);
    text[length] = L'\0';

    FILETIME local;
    SYSTEMTIME localFields;
    SYSTEMTIME utcFields;
    FILETIME utc;
    if (!ParseDateTimeToFileTime(text, L':', L' ', L':', local) ||
        (local.dwLowDateTime == 0 && local.dwHighDateTime == 0) ||
        !::FileTimeToSystemTime(&local, &localFields) ||
        !::TzSpecificLocalTimeToSystemTime(nullptr, &localFields, &utcFields) ||
        !::SystemTimeToFileTime(&utcFields, &utc))
        return;
    uint64_t value = (uint64_t(utc.dwHighDateTime) << 32) | utc.dwLowDateTime;
    AddNew(set, new (std::nothrow) CImageAttributeDateTime(kAttributeDateTime, value));
}

} // namespace

int CreateExifAttributes(const ExifInfo* info, IAttributes** attributes)
{
    if (info == nullptr || attributes == nullptr)
        return 0;
    auto* set = new (std::nothrow) CImageAttributes();
    *attributes = set;
    if (set == nullptr)
        return 0;

    if (info->width > 0)
        AddInteger(set, kAttributeWidth, info->width);
    if (info->height > 0)
        AddInteger(set, kAttributeHeight, info->height);
    AddResolution(set, kAttributeXResolution, info->xResolution, info->resolutionUnit);
    AddResolution(set, kAttributeYResolution, info->yResolution, info->resolutionUnit);
    AddAnsiText(set, kAttributeEquipmentMake, info->make);
    AddAnsiText(set, kAttributeCameraModel, info->model);
    AddDateTime(set, info->dateTime);
    AddAnsiText(set, kAttributeArtist, info->artist);
    AddAnsiText(set, kAttributeSoftware, info->software);
    if (info->orientation > 1)
        AddInteger(set, kAttributeOrientation, info->orientation);
    if (info->flash >= 0)
        AddNew(set, new (std::nothrow) CImageAttributeBoolean(kAttributeFlashUsed, info->flash));
    if (info->focalLength != 0)
        AddDouble(set, kAttributeFocalLength, info->focalLength);
    // The sensor width is worked out in inches (from the focal-plane
    // resolution unit); the attribute reads in millimetres.
    if (info->sensorWidth != 0)
        AddDouble(set, kAttributeCcdWidth, info->sensorWidth * 25.4);
    if (info->exposureTime != 0)
        AddDouble(set, kAttributeExposureTime, info->exposureTime);
    if (info->brightness != 0)
        AddDouble(set, kAttributeBrightness, info->brightness);
    if (info->fNumber != 0)
        AddDouble(set, kAttributeLensAperture, info->fNumber);
    if (info->subjectDistance != 0)
        AddDouble(set, kAttributeSubjectDistance, info->subjectDistance);
    if (info->isoSpeed != 0)
        AddInteger(set, kAttributeIsoSpeed, info->isoSpeed);
    if (info->exposureBias != 0)
        AddDouble(set, kAttributeExposureBias, info->exposureBias);
    if (info->lightSource != 0)
        AddInteger(set, kAttributeLightSource, info->lightSource);
    if (info->exposureProgram != 0)
        AddInteger(set, kAttributeExposureProgram, info->exposureProgram);
    if (info->meteringMode != 0)
        AddInteger(set, kAttributeMeteringMode, info->meteringMode);
    if (info->compressionLevel != 0)
        AddInteger(set, kAttributeCompressionMode, info->compressionLevel);
    size_t commentLength = wcsnlen(info->comment, std::size(info->comment));
    if (commentLength != 0) {
        CString comment(info->comment, 0, commentLength);
        if (!comment.IsEmpty())
            AddNew(set, new (std::nothrow) CImageAttributeString(kAttributeComments, comment.GetText()));
    }
    return 1;
}
