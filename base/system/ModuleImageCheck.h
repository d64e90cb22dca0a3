#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <cstddef>

// Whether a file that the program is about to load as a library of its own
// process (a plug-in, a language module) is such a library at all, read as
// plain data before any of its code can run: loading runs the library's
// start-up code before anything else about it can be asked, its exports
// included.
enum class EModuleImage : int
{
    // A PE image of a DLL for the machine this program is built for, with
    // the export asked for.
    kLoadable = 0,
    // The path is not fully qualified: it would be resolved against the
    // current folder, which is never a place to load code from.
    kRelativePath,
    // The file cannot be opened (missing, a folder, locked) or read.
    kUnreadable,
    // No PE image: no "MZ", a PE header offset outside the file, no "PE"
    // signature, or headers, sections or export tables that do not fit in
    // the file.
    kNotImage,
    // A PE image for another processor (an x86 DLL in the x64 program).
    kOtherMachine,
    // A PE image for this processor that is no DLL (a program).
    kNotLibrary,
    // A DLL for this processor without the export asked for.
    kNoExport,
};

// Checks a whole file held in memory. requiredExport, when not null, is an
// export name the library must list. Every offset read from the bytes is
// checked against their size before it is followed.
EModuleImage CheckModuleImage(const void* bytes, size_t size, const char* requiredExport);

// Opens the file at the fully qualified path, refusing other writers and
// renames, and checks it as CheckModuleImage does, reading only the parts it
// looks at. On kLoadable the open file is handed to held: while the caller
// keeps it, the file checked is the file that a load by the same path maps.
// held is emptied on every other answer.
EModuleImage CheckModuleFile(const wchar_t* path, const char* requiredExport, CKernelHandle& held);

// The path names its drive or server and starts at its root ("C:\...",
// "\\server\...", "\\?\..."), so no search and no current folder enters.
bool IsFullyQualifiedPath(const wchar_t* path);
