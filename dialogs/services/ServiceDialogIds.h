#pragma once

// Templates and controls of the service and provider properties sheets;
// shared by their resource script and their classes.
#define IDD_SERVICE_GENERAL 148
#define IDD_SERVICE_PROVIDERS 197
#define IDD_PROVIDER_GENERAL 196

#define IDC_SERVICE_NAME 1010
#define IDC_SERVICE_FILE 1028
#define IDC_SERVICE_VERSION 1563
#define IDC_SERVICE_STATUS 1198
#define IDC_SERVICE_SETTINGS 1048
#define IDC_SERVICE_DESCRIPTION 1169
#define IDC_SERVICE_PROVIDER_LIST 1202
#define IDC_SERVICE_PROVIDER_PROPERTIES 1023
