#pragma once

#include "base/core/Platform.h"

// The framework's own window messages.

// An event of a message service: wParam the event id (sign-extended), lParam
// the payload.
inline constexpr UINT WM_SERVICE_EVENT = WM_USER + 1;
// Sent by the idle pass straight into the window procedures of visible
// frames and registered windows, and of the registered receivers (the bars)
// inside them; wParam 1.
inline constexpr UINT WM_IDLE_COMMAND_UPDATE = 0x8001;
// Sent by a frame to all its bound descendants right after its creation.
inline constexpr UINT WM_INITIAL_UPDATE = 0x8002;
