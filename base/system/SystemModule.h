#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

// System libraries the program loads at run time, found only where the
// system keeps them: never in the program's folder (where plug-ins and
// language modules sit), the current folder or the path, where a planted file
// of the same name would be picked up.

// The module of that name already loaded in the process (no reference is
// taken), else the file of that name in the system directory, which loaded
// then holds. Null when neither exists.
HMODULE FindSystemModule(const wchar_t* name, CLibraryHandle& loaded);

// The file of that name in the system directory, loaded by its full path with
// a reference of its own; empty when it cannot be loaded.
CLibraryHandle LoadSystemLibrary(const wchar_t* name);

// From now on a library named without a path is looked for in the system
// folder alone, for the whole process: not in the program's folder, the
// current folder or the path (SetDefaultDllDirectories). Called first thing
// at start-up. A system without that call (Windows 7 before its 2011 loader
// update) at least loses the current folder from the search; false then.
bool RestrictLibrarySearchToSystem();

// The module's export of that name as a function pointer of type T; null for
// a null module or a missing export. Entry points that older systems lack are
// looked up this way, so a missing one is a value to test, not a load failure.
template <typename T> void FindProc(HMODULE module, const char* name, T& function)
{
    function = module != nullptr
                   ? reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)))
                   : nullptr;
}
