#pragma once

#include "base/core/Known.h"

#include <cstdint>

// {47FBC036-B479-426E-A82E-793958B00C9F}
inline constexpr GUID IID_IAttribute = {
    0x47FBC036, 0xB479, 0x426E, {0xA8, 0x2E, 0x79, 0x39, 0x58, 0xB0, 0x0C, 0x9F}};

// {4462BB39-F084-4D93-A9E4-1CA3A006D76F}
inline constexpr GUID IID_IAttributes = {
    0x4462BB39, 0xF084, 0x4D93, {0xA9, 0xE4, 0x1C, 0xA3, 0xA0, 0x06, 0xD7, 0x6F}};

// Value types answered by IAttribute::GetType.
enum AttributeType : int
{
    kAttributeTypeString = 0,
    kAttributeTypeInteger = 1,
    kAttributeTypeDouble = 2,
    kAttributeTypeDateTime = 3,
    kAttributeTypeBinary = 4,
};

// The fixed ids of image metadata. Plug-ins and saved property layouts use
// the numbers, so they never change.
enum AttributeId : int
{
    kAttributeWidth = 0,
    kAttributeHeight = 1,
    kAttributeXResolution = 2,
    kAttributeYResolution = 3,
    kAttributeBitDepth = 4,
    kAttributeTransparent = 5,
    kAttributeFrameCount = 6,
    kAttributeEquipmentMake = 7,
    kAttributeCameraModel = 8,
    kAttributeDateTime = 9,
    kAttributeSoftware = 10,
    kAttributeOrientation = 11,
    kAttributeFlashUsed = 12,
    kAttributeFocalLength = 13,
    kAttributeCcdWidth = 14,
    kAttributeExposureTime = 15,
    kAttributeBrightness = 16,
    kAttributeLensAperture = 17,
    kAttributeSubjectDistance = 18,
    kAttributeIsoSpeed = 19,
    kAttributeExposureBias = 20,
    kAttributeLightSource = 21,
    kAttributeExposureProgram = 22,
    kAttributeMeteringMode = 23,
    kAttributeCompressionMode = 24,
    kAttributeComments = 25,
    kAttributeArtist = 26,
    kAttributeHistogramLuminance = 27,
    kAttributeHistogramBlue = 28,
    kAttributeHistogramGreen = 29,
    kAttributeHistogramRed = 30,
    kAttributeName = 31,
    kAttributeDescription = 32,
    kAttributeDisplayName = 33,
};

// One typed metadata value. Attributes do not change after construction,
// apart from the display text that some of them build on request.
// Slots: 0 QueryInterface, 1 Release, 2 GetId, 3 GetType, 4 GetValue,
// 5 GetValueSize, 6 GetText, 7 Compare, 8 Clone, then the destructor.
class IAttribute : public IKnown
{
public:
    virtual int GetId() const = 0;
    // One of AttributeType.
    virtual int GetType() const = 0;
    // The value's bytes, still owned by the attribute: the UTF-16 characters
    // with their terminator, an int32, a double, a FILETIME (UTC) or the
    // binary bytes.
    virtual const void* GetValue() const = 0;
    virtual uint32_t GetValueSize() const = 0;
    // The display text; never null. It stays valid until the next call on
    // the attribute or its release.
    virtual const wchar_t* GetText() = 0;
    // -1, 0 or 1; -1 when other is null or holds another type.
    virtual int Compare(IAttribute* other) const = 0;
    // A new attribute owned by the caller, or null when memory runs out.
    virtual IAttribute* Clone() const = 0;

protected:
    virtual ~IAttribute() = default;
};

// Called for each attribute of a set; answering 0 stops the enumeration.
typedef int (*AttributeEnumProc)(IAttribute* attribute, void* user);

// A set of attributes, in the order they were added.
// Slots: 0 QueryInterface, 1 Release, 2 Clone, 3 Find, 4 Enumerate, then
// the destructor. Release deletes the set and releases every attribute in it.
class IAttributes : public IKnown
{
public:
    // A new set owned by the caller, or null when memory runs out.
    virtual IAttributes* Clone() const = 0;
    // The first attribute added with the id, still owned by the set; null
    // when there is none.
    virtual IAttribute* Find(int id) const = 0;
    // Calls proc for every attribute in insertion order. Answers 1 when every
    // call answered non-zero, 0 when one answered 0 or proc is null.
    virtual int Enumerate(AttributeEnumProc proc, void* user) = 0;

protected:
    virtual ~IAttributes() = default;
};
