#pragma once

// String identifiers of the pupilite library's string tables (the resource
// compiler reads this header too, so it holds nothing but #defines).

// "English" in the English table: each table names its own language.
#define IDS_PUPILITE_LANGUAGE_NAME 21
#define IDS_PUPILITE_SERVICE_NAME 13
#define IDS_PUPILITE_SERVICE_DESCRIPTION 14

#define IDI_PUPILITE 1
