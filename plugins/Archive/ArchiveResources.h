#pragma once

// String identifiers of the archive library's string tables (the resource
// compiler reads this header too, so it holds nothing but #defines).

// "English" in the English table: each table names its own language.
#define IDS_ARCHIVE_LANGUAGE_NAME 9
#define IDS_ARCHIVE_SERVICE_NAME 1
#define IDS_ARCHIVE_SERVICE_DESCRIPTION 2

#define IDI_ARCHIVE 1
