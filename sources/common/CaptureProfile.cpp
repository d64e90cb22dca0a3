#include "base/core/Platform.h"

#include "sources/common/CaptureProfile.h"

#include "sources/common/CommonIds.h"

const CCaptureProfile kClipboardCaptureProfile = {
    L"Clipboard", kCapturePng, IDS_CLIPBOARD_FILE_TEMPLATE, L"Clip-<$starttime>-<00>", L"Clip", L"cli",
    L"clipboard", true};
const CCaptureProfile kWindowCaptureProfile = {
    L"Window", kCapturePng, IDS_WINDOW_FILE_TEMPLATE, L"Screen-<$starttime>-<00>", L"Screen", L"win",
    L"window", false};
const CCaptureProfile kAcquireCaptureProfile = {
    L"Acquire", kCaptureJpeg, IDS_ACQUIRE_FILE_TEMPLATE, L"Picture-<$starttime>-<00>", L"Picture", L"acquire",
    L"acquire", false};
