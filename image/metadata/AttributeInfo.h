#pragma once

#include <cstdint>

// The class of attribute each id is made with.
enum AttributeKind : int
{
    kAttributeKindString,
    kAttributeKindInteger,
    kAttributeKindDouble,
    kAttributeKindDateTime,
    kAttributeKindBinary,
    kAttributeKindBoolean,
    kAttributeKindFormatedInteger,
    kAttributeKindFormatedDouble,
};

// One row of the fixed table of attribute ids (AttributeId in
// image/Attribute.h): how the property lists name the id and how the
// formatted attributes show its value.
struct AttributeInfo
{
    int id;
    // The string resource the property lists show as the name; 0 for the
    // histograms, which have none.
    uint32_t nameResource;
    // The English text of that resource; null when there is none.
    const wchar_t* name;
    AttributeKind kind;
    // For the formatted kinds: the printf format of the value (%d of an
    // int32, a %f conversion of a double). Null for the other kinds.
    const wchar_t* format;
    // For enumerations: the word of each value below wordCount, null where a
    // value has none; such values show with format.
    const wchar_t* const* words;
    int wordCount;
};

// The row of the id; null for ids outside the table.
const AttributeInfo* FindAttributeInfo(int id);
