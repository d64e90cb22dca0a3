#include "base/core/Platform.h"

#include "image/metadata/AttributeInfo.h"

#include "image/metadata/Attribute.h"

#include <cstddef>
#include <iterator>

namespace {

// The enumeration words are fixed English texts, not string resources: they
// name EXIF codes and read the same in every language module.
constexpr const wchar_t* kLightSourceWords[] = {nullptr, L"Sunny", L"Fluorescent", L"Incandescent",
                                                L"Cloudy"};

constexpr const wchar_t* kExposureProgramWords[] = {
    nullptr,
    L"Manual",
    L"Normal Program",
    L"Aperture Priority",
    L"Shutter Priority",
    L"Creative Program",
    L"Action Program",
    L"Portrait Mode",
    L"Landscape Mode",
};

constexpr const wchar_t* kMeteringModeWords[] = {
    nullptr, L"Average", L"Center Weighted Average", L"Spot", L"MultiSpot", L"Pattern", L"Partial",
};

constexpr const wchar_t* kCompressionModeWords[] = {nullptr, L"Basic", L"Normal", nullptr, L"Fine"};

#define WORDS(table) table, static_cast<int>(std::size(table))

// Indexed by id.
constexpr AttributeInfo kAttributeTable[] = {
    {kAttributeWidth, 1823, L"Width", kAttributeKindFormatedInteger, L"%d pixels", nullptr, 0},
    {kAttributeHeight, 1824, L"Height", kAttributeKindFormatedInteger, L"%d pixels", nullptr, 0},
    {kAttributeXResolution, 1825, L"X Resolution", kAttributeKindFormatedInteger, L"%d dpi", nullptr, 0},
    {kAttributeYResolution, 1826, L"Y Resolution", kAttributeKindFormatedInteger, L"%d dpi", nullptr, 0},
    {kAttributeBitDepth, 1827, L"Bit Depth", kAttributeKindInteger, nullptr, nullptr, 0},
    {kAttributeTransparent, 1828, L"Transparent", kAttributeKindBoolean, nullptr, nullptr, 0},
    {kAttributeFrameCount, 1829, L"Frame Count", kAttributeKindInteger, nullptr, nullptr, 0},
    {kAttributeEquipmentMake, 1830, L"Equipment Make", kAttributeKindString, nullptr, nullptr, 0},
    {kAttributeCameraModel, 1831, L"Camera Model", kAttributeKindString, nullptr, nullptr, 0},
    {kAttributeDateTime, 1832, L"Date Time", kAttributeKindDateTime, nullptr, nullptr, 0},
    {kAttributeSoftware, 1833, L"Software", kAttributeKindString, nullptr, nullptr, 0},
    {kAttributeOrientation, 1834, L"Orientation", kAttributeKindFormatedInteger, L"%d", nullptr, 0},
    {kAttributeFlashUsed, 1835, L"Flash Used", kAttributeKindBoolean, nullptr, nullptr, 0},
    {kAttributeFocalLength, 1836, L"Focal Length", kAttributeKindFormatedDouble, L"%.1f mm", nullptr, 0},
    {kAttributeCcdWidth, 1837, L"CCD Width", kAttributeKindFormatedDouble, L"%.2f mm", nullptr, 0},
    // The reciprocal of short times is appended by the attribute itself.
    {kAttributeExposureTime, 1838, L"Exposure Time", kAttributeKindFormatedDouble, L"%.3f s", nullptr, 0},
    {kAttributeBrightness, 1839, L"Brightness", kAttributeKindFormatedDouble, L"%.3f", nullptr, 0},
    {kAttributeLensAperture, 1840, L"Lens Aperture", kAttributeKindFormatedDouble, L"F/%.1f", nullptr, 0},
    // Negative distances read "Infinite", handled by the attribute itself.
    {kAttributeSubjectDistance, 1841, L"Subject Distance", kAttributeKindFormatedDouble, L"%.2f m", nullptr,
     0},
    {kAttributeIsoSpeed, 1842, L"ISO Speed", kAttributeKindFormatedInteger, L"%2d", nullptr, 0},
    {kAttributeExposureBias, 1843, L"Exposure Bias", kAttributeKindFormatedDouble, L"%.2f", nullptr, 0},
    {kAttributeLightSource, 1844, L"Light Source", kAttributeKindFormatedInteger, L"%d",
     WORDS(kLightSourceWords)},
    {kAttributeExposureProgram, 1845, L"Exposure Program", kAttributeKindFormatedInteger, L"%d",
     WORDS(kExposureProgramWords)},
    {kAttributeMeteringMode, 1846, L"Metering Mode", kAttributeKindFormatedInteger, L"%d",
     WORDS(kMeteringModeWords)},
    {kAttributeCompressionMode, 1847, L"Compression Mode", kAttributeKindFormatedInteger, L"%d",
     WORDS(kCompressionModeWords)},
    {kAttributeComments, 1848, L"Comments", kAttributeKindString, nullptr, nullptr, 0},
    {kAttributeArtist, 1849, L"Artist", kAttributeKindString, nullptr, nullptr, 0},
    {kAttributeHistogramLuminance, 0, nullptr, kAttributeKindBinary, nullptr, nullptr, 0},
    {kAttributeHistogramBlue, 0, nullptr, kAttributeKindBinary, nullptr, nullptr, 0},
    {kAttributeHistogramGreen, 0, nullptr, kAttributeKindBinary, nullptr, nullptr, 0},
    {kAttributeHistogramRed, 0, nullptr, kAttributeKindBinary, nullptr, nullptr, 0},
    {kAttributeName, 2138, L"Name", kAttributeKindString, nullptr, nullptr, 0},
    {kAttributeDescription, 2139, L"Description", kAttributeKindString, nullptr, nullptr, 0},
    {kAttributeDisplayName, 2212, L"Display Name", kAttributeKindString, nullptr, nullptr, 0},
};

#undef WORDS

constexpr bool IsIndexedById()
{
    for (size_t i = 0; i < std::size(kAttributeTable); ++i) {
        if (kAttributeTable[i].id != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(IsIndexedById(), "FindAttributeInfo indexes the table by id");

} // namespace

const AttributeInfo* FindAttributeInfo(int id)
{
    if (id < 0 || static_cast<size_t>(id) >= std::size(kAttributeTable))
        return nullptr;
    return &kAttributeTable[id];
}
