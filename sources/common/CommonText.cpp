#include "base/core/Platform.h"

#include "sources/common/CommonText.h"

#include "sources/common/CommonIds.h"
#include "sources/common/SourceText.h"

const CTextEntry kCommonTexts[] = {
    {IDS_CAPTURE_FOLDER_TEMPLATE, L"<$year>-<$month>-<$day>"},
    {IDS_CAPTURE_FOLDER_NAME, L"My Captures"},
    {IDS_CACHED_MONITOR_NAME, L"Cached File Monitor Provider"},
    {IDS_CACHED_MONITOR_DESCRIPTION,
     L"Monitor the delete of cached files causing by cut or drag operations."},
    {IDS_CACHED_STORAGE_NAME, L"Cached Storage Provider"},
    {IDS_CACHED_STORAGE_DESCRIPTION, L"Manage storage of cached image files."},
    {IDS_CLIPBOARD_FILE_TEMPLATE, L"Clip-<$starttime>-<00>"},
    {IDS_WINDOW_FILE_TEMPLATE, L"Screen-<$starttime>-<00>"},
    {IDS_ACQUIRE_FILE_TEMPLATE, L"Picture-<$starttime>-<00>"},
    {IDS_CAPTURE_BROWSE_PROMPT, L"Please select a folder below."},
};
const size_t kCommonTextCount = sizeof(kCommonTexts) / sizeof(kCommonTexts[0]);

bool LoadCommonText(UINT id, CString& text)
{
    return LoadSourceText(id, kCommonTexts, kCommonTextCount, text);
}
