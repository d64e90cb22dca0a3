#include "base/core/Platform.h"

#include "image/metadata/ImageAttributeBoolean.h"

CImageAttributeBoolean::CImageAttributeBoolean(int id, int32_t value) : CImageAttributeInteger(id, value) {}

CImageAttributeBoolean::CImageAttributeBoolean(const CImageAttributeBoolean& other)
    : CImageAttributeInteger(other)
{}

CImageAttributeBoolean::~CImageAttributeBoolean() = default;

const wchar_t* CImageAttributeBoolean::GetText()
{
    return GetInteger() != 0 ? L"Yes" : L"No";
}
