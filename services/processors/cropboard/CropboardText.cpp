#include "base/core/Platform.h"

#include "services/processors/cropboard/CropboardText.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"

namespace {

constexpr CTextEntry kEnglishTexts[] = {
    {271, L"Pixavon Cropboard"},
    {1164, L"Zoom In"},
    {1165, L"Zoom Out"},
    {1166, L"Fit Picture"},
    {1167, L"Actual Size"},
    {1685, L"Selection: %d, %d, %d, %d Width: %d Height: %d Ratio: %.2f"},
    {1687, L"Crop"},
    {1688, L"OK"},
    {1689, L"Crop Size"},
    {1949, L"Grid: %d Pixels"},
    {1950, L"%d * %d"},
    {1951, L"%d%%"},
    {1952, L"%d * %d"},
    {2048, L"Crop Mode"},
    {2071, L"OK & Save"},
};

const wchar_t* BuiltIn(UINT id)
{
    for (const CTextEntry& entry : kEnglishTexts)
        if (entry.id == id)
            return entry.text;
    return L"";
}

} // namespace

bool LoadCropboardText(UINT id, CString& text)
{
    return LoadTextWithFallback(GetAppTextModule(), id, kEnglishTexts, text);
}

CString LoadCropboardFormat(UINT id)
{
    CString loaded;
    LoadCropboardText(id, loaded);
    return CheckedFormat(loaded, BuiltIn(id));
}
