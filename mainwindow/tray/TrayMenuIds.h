#pragma once

// The notification-area icon's menu (its first sub-menu) and the main
// frame's commands it sends. Shared by the resource script and the code.
#define IDR_TRAY_MENU 159
#define ID_TRAY_EXIT 30105
#define ID_TRAY_WALLPAPER_SLIDER 30199
#define ID_TRAY_MAIN_WINDOW 30200
#define ID_TRAY_PAUSE 30219
#define ID_TRAY_RESUME 30220
#define ID_TRAY_LAUNCH_AT_STARTUP 30349
#define ID_TRAY_STOP_SLIDER 30350
