#include "base/core/Platform.h"

#include "image/metadata/ImageAttributeFormatedDouble.h"

#include "image/metadata/AttributeInfo.h"

CImageAttributeFormatedDouble::CImageAttributeFormatedDouble(int id, double value)
    : CImageAttributeDouble(id, value)
{}

CImageAttributeFormatedDouble::CImageAttributeFormatedDouble(const CImageAttributeFormatedDouble& other)
    : CImageAttributeDouble(other)
{}

CImageAttributeFormatedDouble::~CImageAttributeFormatedDouble() = default;

const wchar_t* CImageAttributeFormatedDouble::GetText()
{
    const AttributeInfo* info = FindAttributeInfo(GetId());
    if (info == nullptr || info->kind != kAttributeKindFormatedDouble)
        return CImageAttributeDouble::GetText();

    double value = GetDouble();
    if (GetId() == kAttributeSubjectDistance && value < 0)
        return L"Infinite";

    CString& text = GetTextBuffer();
    text.Format(info->format, value);
    if (GetId() == kAttributeExposureTime && value > 0 && value <= 0.5) {
        // Times of 0 or below have no reciprocal, and the reciprocal of a
        // tiny time (ShutterSpeedValue 100 makes one) would not fit the
        // integer it is shown as.
        double reciprocal = 1.0 / value + 0.5;
        if (reciprocal < 2147483648.0) {
            CString suffix;
            suffix.Format(L" (1/%d)", static_cast<int>(reciprocal));
            text += suffix;
        }
    }
    return text.GetText();
}
