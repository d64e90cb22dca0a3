#pragma once

#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"
#include "base/text/String.h"

// Whether a downloaded package may be started: index holds a component list
// that passed its checks (signed by the key in force, fresh, not replayed),
// and the new program (fileName) and every kept component lie in folder with
// the digests that list gives them. A file the
// list does not name, a missing file or a name reaching outside the folder
// fails the package.
bool IsUpdatePackageVerified(const CUpdateIndex* index, const CUpdateComponentList& kept,
                             const CString& folder, const CString& fileName);
