#include "base/core/Platform.h"

#include "sources/window/WindowText.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/FallbackText.h"
#include "sources/window/WindowResourceIds.h"

const CTextEntry kWindowTexts[kWindowTextCount] = {
    {IDS_CAPTURE_WINDOW_TITLE, L"Capture Window"},
    {IDS_CAPTURE_AUTO_HIDE, L"Hide this window automatically"},
    {IDS_CAPTURE_CROP_HELP,
     L"Drag the cross and press SPACE key at the start and press SPACE key again at the end to crop."},
    {IDS_CAPTURE_GRAB_HELP, L"Drag the hand to the target window and press SPACE key to grab."},
    {IDS_CAPTURE_CROP_LABEL, L"Left:%d Top:%d"},
    {IDS_CAPTURE_GRAB_LABEL, L"Handle:0x%08x Width:%d Height:%d"},
    {IDS_WINDOW_SERVICE_NAME, L"Window Service"},
    {IDS_WINDOW_SERVICE_DESCRIPTION,
     L"Provide ability to grab windows and to crop any portion of the screen..\n\nService URI format: "
     L"window://type/name format/format. name format: for example, window-<$date>-<$time>-<000>;  type: grab "
     L"| crop; format: jpg | bmp | png."},
    {IDS_WINDOW_SOURCE_PROVIDER_NAME, L"Window Source Provider"},
    {IDS_WINDOW_SOURCE_PROVIDER_DESCRIPTION, L"Get images from user grabbing or cropping of windows."},
    {IDS_WINDOW_EXPLORER_PROVIDER_NAME, L"Window Explorer Provider"},
    {IDS_WINDOW_EXPLORER_PROVIDER_DESCRIPTION, L"Provide open shortcuts for window grabber and cropper."},
    {IDS_WINDOW_OPEN_EXPLORER_DESCRIPTION,
     L"Crop any portion of the screen or grab any top level windows or child windows.."},
    {IDS_WINDOW_FOLDER_EXPLORER_NAME, L"Window Capture Folder"},
    {IDS_WINDOW_FOLDER_EXPLORER_DESCRIPTION, L"Viewing the folder storing the window captures."},
};

namespace {

const wchar_t* BuiltInText(UINT id)
{
    for (const CTextEntry& entry : kWindowTexts) {
        if (entry.id == id)
            return entry.text;
    }
    return L"";
}

} // namespace

CString LoadWindowText(UINT id)
{
    CString text;
    LoadTextWithFallback(GetAppTextModule(), id, kWindowTexts, text);
    return text;
}

CString LoadWindowFormat(UINT id)
{
    return CheckedFormat(LoadWindowText(id), BuiltInText(id));
}
