#pragma once

// The result codes of the whole system. Operations that can fail answer 0 or
// one of these negative values and pass a callee's code up unchanged. Stored
// files, plug-ins and the result-message texts know the values, so a value
// never changes and never gets a second name.

// Success.
inline constexpr int kResultOk = 0;
// General failure: a bad argument, a short read or write, anything without a
// code of its own.
inline constexpr int kResultFail = -1;
// What is needed is not there: no (next) archive entry or one that cannot be
// opened, a library or service that will not load or start.
inline constexpr int kResultUnavailable = -2;
// Stopped through a cancel flag, a controller or a handler.
inline constexpr int kResultCancelled = -3;
// Declined and left as it was: already in the wanted state, a target kept by
// its conflict mode, an event of another kind, a window that is gone.
inline constexpr int kResultSkipped = -4;
// The named entry, item or file does not exist.
inline constexpr int kResultNotFound = -5;
// A request field holds a value the worker does not handle (the conflict mode
// that asks the user, so the caller asks).
inline constexpr int kResultUnknownValue = -6;
// Interface or operation not supported; a file without the signature of the
// format asked for.
inline constexpr int kResultNotSupported = -7;
// Data could not be read or moved intact: a read error, damaged data, a failed
// copy, move or download.
inline constexpr int kResultTransferFailed = -8;
// A file or folder cannot be opened or created.
inline constexpr int kResultCannotOpen = -9;
// The output would pass the size limit the caller set.
inline constexpr int kResultTooLarge = -10;
// No source provider serves the location.
inline constexpr int kResultNoSourceProvider = -11;
// No data provider serves the location.
inline constexpr int kResultNoDataProvider = -12;
// No encode provider serves the format.
inline constexpr int kResultNoEncodeProvider = -13;
// No decode provider serves the format.
inline constexpr int kResultNoDecodeProvider = -14;
// No storage provider serves the request.
inline constexpr int kResultNoStorageProvider = -15;
// A file-system step failed: a missing folder, a refused name, a failed
// delete, rename, move or replace.
inline constexpr int kResultFileSystem = -16;
// A required argument, out-pointer or stream is missing.
inline constexpr int kResultMissingArgument = -17;
// A provider could not create its worker or enumerator.
inline constexpr int kResultNoWorker = -18;
// A stored name that could reach outside the folder it is extracted into.
inline constexpr int kResultUnsafeName = -19;
// Out of memory.
inline constexpr int kResultOutOfMemory = -20;
// The item is busy with a pending task.
inline constexpr int kResultBusy = -21;
// No password fits: none given, the user declined, or it is wrong.
inline constexpr int kResultPassword = -22;
// An object could not be created.
inline constexpr int kResultCreateFailed = -23;
// Access denied.
inline constexpr int kResultAccessDenied = -24;
// The data cannot be read as the expected format.
inline constexpr int kResultUnreadable = -25;
