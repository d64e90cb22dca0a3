#pragma once

#include "base/core/Platform.h"

#include "program/update/UpdateIndex.h"
#include "base/text/String.h"

#include <cstdint>
#include <string>
#include <vector>

// What of an announced update is offered, and the start of the separate
// updater program that replaces the files while the program is closed.

// The updater program inside the executable.
constexpr int kUpdaterResourceId = 276;
extern const wchar_t kUpdaterResourceType[];
extern const wchar_t kUpdaterFileName[];
// Beside the written updater: one line per verified file, its name, a tab and
// its SHA-256 in hexadecimal. The updater copies nothing else.
extern const wchar_t kUpdaterManifestName[];

// appFolder: the program's folder with a trailing backslash. plugins: the
// library paths of the registered plug-in services, in registration order.
bool CollectInstalledComponents(const CUpdateComponentList& components, CUpdateComponentList& installed,
                                const CString& appFolder, const std::vector<CString>& plugins);
// True when at least one component is offered. The one-argument form asks
// the running program's folder and the service manager's plug-ins.
bool BuildUpdateOffer(const CUpdateComponentList* components, CUpdateComponentList* offer,
                      const CString& appFolder, const std::vector<CString>& plugins);
bool BuildUpdateOffer(const CUpdateComponentList* components, CUpdateComponentList* offer);

// Whether component is offered over what installed (CollectInstalledComponents)
// holds: not installed, or installed with a lower version (unsigned 64-bit
// comparison). localVersion (may be null) receives the installed version, 0
// when none.
bool IsNewerThanInstalled(const CUpdateComponent& component, const CUpdateComponentList& installed,
                          uint64_t* localVersion = nullptr);

// The manifest's text (UTF-8 lines "id<TAB>sha256<CR><LF>"): each component
// the user kept, in that order, as the signed list names it, when the list
// passed its checks, its file in downloads has the listed digest, and the
// listed version is newer than installed holds. Nothing else: a component
// the user left out, or one the download folder holds at a version that is
// not newer, is never installed.
std::string BuildUpdateManifest(const CUpdateIndex* index, const CUpdateComponentList& kept,
                                const CString& downloads, const CUpdateComponentList& installed);

// Makes a new folder "PixavonUpdate-<pid>-<n>" under the temporary folder,
// under a name that did not exist, so no file planted in the temporary
// folder is picked up: its path with a trailing backslash, or false.
bool CreateUniqueFolder(CString& folder);

// Writes the updater program into a new folder of its own under the
// temporary folder and starts it through the shell with the program's path,
// the download folder, the new program's file name, the language and the
// program's process id. The updater is taken from the downloaded program
// only when index holds a signed component list naming that file and the
// file has the listed digest; otherwise the running program's own is used.
// The manifest (BuildUpdateManifest) lists the kept components that are
// newer than the running program's folder and plug-ins hold; with no signed
// list it is empty and nothing is installed.
// updaterPath (may be null) receives where the updater was written.
bool RunUpdater(HWND owner, const CString& folder, const CString& fileName, const CUpdateIndex* index,
                const CUpdateComponentList& kept, LANGID language, CString* updaterPath = nullptr);
