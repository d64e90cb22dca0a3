#include "base/core/Platform.h"

#include "sources/icon/IconText.h"

#include "sources/common/SourceText.h"
#include "sources/icon/IconIds.h"

const CTextEntry kIconTexts[] = {
    {IDS_ICON_SERVICE_NAME, L"Icon Service"},
    {IDS_ICON_SERVICE_DESCRIPTION,
     L"Provides service to view icons in windows icon file. \n\nService URI format: icon:///file?path."},
    {IDS_ICON_SOURCE_NAME, L"Icon Source Provider"},
    {IDS_ICON_SOURCE_DESCRIPTION, L"Provide the ability to search icons from icon files."},
    {IDS_ICON_DATA_NAME, L"Icon Data Provider"},
    {IDS_ICON_DATA_DESCRIPTION, L"Provide the ability to read data for icon image."},
    {IDS_ICON_STORAGE_NAME, L"Icon Storage Provider"},
    {IDS_ICON_STORAGE_DESCRIPTION,
     L"Provide the ability to create, modify and update individual icons in Windows icon file."},
    {IDS_ICON_MONITOR_NAME, L"Icon Monitor Provider"},
    {IDS_ICON_MONITOR_DESCRIPTION, L"Provide service to notify icon changes in Windows icon file."},
    {IDS_ICON_EXPLORER_NAME, L"Icon Explorer Provider"},
    {IDS_ICON_EXPLORER_DESCRIPTION, L"Provide context menu for creating new icon in Windows icon file."},
    {IDS_ICON_NEW_NAME, L"New Icon"},
    {IDS_ICON_NEW_DESCRIPTION, L"Provide context menu for creating new icon."},
    {IDS_ICON_NEW_FAILED, L"Error happened when creating a new icon in file \"%s\"."},
};
const size_t kIconTextCount = sizeof(kIconTexts) / sizeof(kIconTexts[0]);

bool LoadIconText(UINT id, CString& text)
{
    return LoadSourceText(id, kIconTexts, kIconTextCount, text);
}
