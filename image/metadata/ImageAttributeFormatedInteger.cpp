#include "base/core/Platform.h"

#include "image/metadata/ImageAttributeFormatedInteger.h"

#include "image/metadata/AttributeInfo.h"

CImageAttributeFormatedInteger::CImageAttributeFormatedInteger(int id, int32_t value)
    : CImageAttributeInteger(id, value)
{}

CImageAttributeFormatedInteger::CImageAttributeFormatedInteger(const CImageAttributeFormatedInteger& other)
    : CImageAttributeInteger(other)
{}

CImageAttributeFormatedInteger::~CImageAttributeFormatedInteger() = default;

const wchar_t* CImageAttributeFormatedInteger::GetText()
{
    const AttributeInfo* info = FindAttributeInfo(GetId());
    if (info == nullptr || info->kind != kAttributeKindFormatedInteger)
        return CImageAttributeInteger::GetText();

    int32_t value = GetInteger();
    if (value >= 0 && value < info->wordCount && info->words[value] != nullptr)
        return info->words[value];
    return GetTextBuffer().Format(info->format, static_cast<int>(value));
}
