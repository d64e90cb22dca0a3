#pragma once
// Texts and the icon of the paint service's providers, editor and viewers,
// and the last entry of the open dialog's filter. The service's own name and
// description (27, 28) are in PaintResources.h. windres reads this header
// too, so it holds nothing but #defines.
#define IDS_PAINT_EDITOR_PROVIDER_NAME 29
#define IDS_PAINT_EDITOR_PROVIDER_DESCRIPTION 30
#define IDS_PAINT_EDITOR_NAME 31
#define IDS_PAINT_EDITOR_DESCRIPTION 32
#define IDS_PAINT_ALL_FILES_FILTER 48
#define IDS_PAINT_VIEWER_PROVIDER_NAME 152
#define IDS_PAINT_VIEWER_PROVIDER_DESCRIPTION 153
#define IDS_PAINT_VIEWER_NAME 154
#define IDS_PAINT_VIEWER_DESCRIPTION 155

#define IDI_PAINT_EDITOR 112
