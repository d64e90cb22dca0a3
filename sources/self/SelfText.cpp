#include "base/core/Platform.h"

#include "sources/self/SelfText.h"

#include "sources/common/SourceText.h"
#include "sources/self/SelfIds.h"

const CTextEntry kSelfTexts[] = {
    {IDS_SELF_SERVICE_NAME, L"Package Service"},
    {IDS_SELF_SERVICE_DESCRIPTION, L"Provide services of viewing image package."},
    {IDS_SELF_SOURCE_NAME, L"Package Source Provider"},
    {IDS_SELF_SOURCE_DESCRIPTION, L"Search images from image package."},
    {IDS_SELF_DATA_NAME, L"Package Data Provider"},
    {IDS_SELF_DATA_DESCRIPTION, L"Proivde to read data from image package."},
};
const size_t kSelfTextCount = sizeof(kSelfTexts) / sizeof(kSelfTexts[0]);

bool LoadSelfText(UINT id, CString& text)
{
    return LoadSourceText(id, kSelfTexts, kSelfTextCount, text);
}
