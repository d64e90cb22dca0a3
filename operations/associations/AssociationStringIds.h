#pragma once

// Strings of the association engine; the program's resource script includes
// this file too, so it holds plain definitions only.
#define IDS_OPEN_WITH_PRODUCT 1111
#define IDS_DESKTOP_VERB_CLIPBOARD 2157
#define IDS_DESKTOP_VERB_WINDOW 2158
#define IDS_DESKTOP_VERB_PROGRAM 2159
