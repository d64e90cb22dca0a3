#pragma once

// Numbers of the Clipboard service's texts and icon. The resource script
// includes this file too, so it holds plain definitions only. The capture
// folder explorer's icon (203) is the capture services' shared one.
#define IDI_CLIPBOARD 246

#define IDS_CLIPBOARD_SERVICE_NAME 10210
#define IDS_CLIPBOARD_SERVICE_DESCRIPTION 10211
#define IDS_CLIPBOARD_SOURCE_NAME 10212
#define IDS_CLIPBOARD_SOURCE_DESCRIPTION 10213
#define IDS_CLIPBOARD_EXPLORER_NAME 10214
#define IDS_CLIPBOARD_EXPLORER_DESCRIPTION 10215
#define IDS_CLIPBOARD_OPEN_NAME 10216
#define IDS_CLIPBOARD_OPEN_DESCRIPTION 10217
#define IDS_CLIPBOARD_FOLDER_NAME 10218
#define IDS_CLIPBOARD_FOLDER_DESCRIPTION 10219
