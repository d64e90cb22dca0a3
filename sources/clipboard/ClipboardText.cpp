#include "base/core/Platform.h"

#include "sources/clipboard/ClipboardText.h"

#include "sources/clipboard/ClipboardIds.h"

const CTextEntry kClipboardTexts[10] = {
    {IDS_CLIPBOARD_SERVICE_NAME, L"Clipboard Service"},
    {IDS_CLIPBOARD_SERVICE_DESCRIPTION,
     L"Provide services to view images from the clipboard.\n\nService URI format: clipboard:///name "
     L"format/format/flags. name format: for example, clip-<$date>-<$time>-<000>; format: jpg | bmp | png; "
     L"flags: alpha | non-alpha."},
    {IDS_CLIPBOARD_SOURCE_NAME, L"Clipboard Source Provider"},
    {IDS_CLIPBOARD_SOURCE_DESCRIPTION, L"Capture image sources from the clipboard."},
    {IDS_CLIPBOARD_EXPLORER_NAME, L"Clipboard Explorer Provider"},
    {IDS_CLIPBOARD_EXPLORER_DESCRIPTION, L"Provide explorer ability for the clipboard."},
    {IDS_CLIPBOARD_OPEN_NAME, L"Clipboard"},
    {IDS_CLIPBOARD_OPEN_DESCRIPTION, L"Provide shortcut for openning the clipboard."},
    {IDS_CLIPBOARD_FOLDER_NAME, L"Clipboard Folder"},
    {IDS_CLIPBOARD_FOLDER_DESCRIPTION, L"Viewing the folder storing the captured clipboard pictures."},
};
