#include "base/core/Platform.h"

#include "sources/list/ContainerService.h"

#include "sources/common/SourceText.h"

#include <iterator>
#include <new>

const CTextEntry kContainerTexts[] = {
    {kTextListService, L"List Service"},
    {kTextListServiceDescription,
     L"Provide services to view images in a list file. \n\nService URI format: list:///file."},
    {kTextListOpenFilter, L"List File(*.lst)|*.lst|"},
    {kTextListFileType, L"Image List File"},
    {kTextListSourceProvider, L"List Source Provider"},
    {kTextListSourceProviderDescription, L"Provide to view a list of images in a list (*.lst) file."},
    {kTextListDataProvider, L"List Data Provider"},
    {kTextListDataProviderDescription, L"Provide service to load preview image data for list file."},
    {kTextShellLinkService, L"Shell Shortcut Service"},
    {kTextShellLinkServiceDescription,
     L"Provide service related to show linked images or folders from Windows Shell shortcut. \n\nService "
     L"Address: link:///path to shortcut file"},
    {kTextShellLinkSourceProvider, L"Shell Shortcut Source Provider"},
    {kTextShellLinkSourceProviderDescription,
     L"Provide to search linked images or folders from Windows Shell shortcut."},
    {kTextShellLinkDataProvider, L"Shell Shortcut Data Provider"},
    {kTextShellLinkDataProviderDescription,
     L"Provide to load image data from linked images or folders of Windows Shell shortcut."},
};

const size_t kContainerTextCount = std::size(kContainerTexts);

bool LoadContainerText(UINT id, CString& text)
{
    return LoadSourceText(id, kContainerTexts, kContainerTextCount, text);
}

CContainerService::CContainerService(const wchar_t* key, UINT nameId, UINT descriptionId)
    : CBuiltInServiceBase(key, nameId, descriptionId)
{
    SetProviders(new (std::nothrow) CProviderList(this));
}
