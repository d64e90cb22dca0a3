#pragma once

// String identifiers of the panorama library's string tables (the resource
// compiler reads this header too, so it holds nothing but #defines).

// "English" in the English table: each table names its own language.
#define IDS_PANORAMA_LANGUAGE_NAME 22
#define IDS_PANORAMA_SERVICE_NAME 1
#define IDS_PANORAMA_SERVICE_DESCRIPTION 2

#define IDI_PANORAMA 1
