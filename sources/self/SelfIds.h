#pragma once

// String numbers of the Self service's texts (SelfService.rc).
#define IDS_SELF_SERVICE_NAME 11110
#define IDS_SELF_SERVICE_DESCRIPTION 11111
#define IDS_SELF_SOURCE_NAME 11112
#define IDS_SELF_SOURCE_DESCRIPTION 11113
#define IDS_SELF_DATA_NAME 11114
#define IDS_SELF_DATA_DESCRIPTION 11115

// The program's own icon group, which the source provider shows.
#define IDI_SELF_PROGRAM 50
