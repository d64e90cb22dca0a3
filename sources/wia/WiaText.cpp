#include "base/core/Platform.h"

#include "sources/wia/WiaText.h"

#include "sources/common/SourceText.h"
#include "sources/wia/WiaResourceIds.h"

const CTextEntry kWiaTexts[kWiaTextCount] = {
    {IDS_ACQUIRE_SERVICE_NAME, L"Image Acquisition Service"},
    {IDS_ACQUIRE_SERVICE_DESCRIPTION,
     L"Provide the ability to acquire images from WIA (Windows Image Acquisition) devices such as "
     L"scanner.\n\n"
     L"Service URI format: acquire://device name/name format/format. name format: for example, "
     L"picture-<$date>-<$time>-<000>;  format: jpg | bmp | png."},
    {IDS_ACQUIRE_SOURCE_PROVIDER_NAME, L"Acquisition Source Provider"},
    {IDS_ACQUIRE_SOURCE_PROVIDER_DESCRIPTION, L"Get images from image acquisition devices."},
    {IDS_ACQUIRE_EXPLORER_PROVIDER_NAME, L"Acquisition Explorer Provider"},
    {IDS_ACQUIRE_EXPLORER_PROVIDER_DESCRIPTION, L"Provide to explore the image acquisition services."},
    {IDS_ACQUIRE_TITLE, L"Acquire Images"},
    {IDS_ACQUIRE_EXPLORER_DESCRIPTION, L"Start to acquire images from scanner or camera devices."},
    {IDS_ACQUIRE_CONTINUE, L"Continue Acquire..."},
    {IDS_ACQUIRE_MORE_HELP, L"Click button to acquire more images."},
    {IDS_ACQUIRE_NO_WIA,
     L"Your current system doesn't support WIA (Windows Image Acquisition). Please make sure your Windows "
     L"version is XP SP1 or above."},
    {IDS_ACQUIRE_NO_DEVICE, L"No WIA image acquisition device was found in the current system."},
};

CString LoadWiaText(UINT id)
{
    CString text;
    LoadSourceText(id, kWiaTexts, text);
    return text;
}
