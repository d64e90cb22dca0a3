#pragma once

// Result codes of the image model. Operations that can fail answer 0 or one
// of these negative values; decoders pass them up unchanged.
inline constexpr int kResultOk = 0;
inline constexpr int kResultFail = -1;
inline constexpr int kResultCancelled = -3;
inline constexpr int kResultNotFound = -5;
inline constexpr int kResultNoInterface = -7;
inline constexpr int kResultMissingArgument = -17;
inline constexpr int kResultOutOfMemory = -20;
inline constexpr int kResultUnreadable = -25;

// Decode flags. Decoders take the stream's current position as the start of
// the file.
inline constexpr unsigned kDecodeHeaderOnly = 1;  // declared size and resolution only
inline constexpr unsigned kDecodeKeepIcc = 2;     // keep an embedded ICC profile
