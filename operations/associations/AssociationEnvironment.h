#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

class CAppContext;
class CModule;
class IRegistryFaults;
class IService;

// The services whose file types the program can associate with itself, in
// registration order (built-in ones first, then the plug-ins).
class IAssociationServices
{
public:
    virtual int GetServiceCount() = 0;
    // The loaded service at index, lent; null when it is not loaded.
    virtual IService* GetService(int index) = 0;
    // The service's library, empty for a built-in service.
    virtual CString GetServicePath(int index) = 0;

protected:
    ~IAssociationServices() = default;
};

// What the engine tells the shell.
class IAssociationShell
{
public:
    // SHChangeNotify(SHCNE_ASSOCCHANGED) after a pass changed something.
    virtual void NotifyAssociationsChanged() = 0;
    // Makes the shell rebuild its icon cache; true when it could.
    virtual bool RefreshIconCache() = 0;

protected:
    ~IAssociationShell() = default;
};

// Everything the association engine takes from outside: the settings, the
// services, the shell, the running program and its state. The program's
// environment comes from GetProgramAssociationEnvironment; tests build their
// own. Pointers are lent and must outlive the engine.
struct CAssociationEnvironment
{
    CAppContext* settings = nullptr;
    IAssociationServices* services = nullptr;
    IAssociationShell* shell = nullptr;
    // Null: nothing fails on purpose.
    IRegistryFaults* faults = nullptr;
    // The strings of the current language; its language is the one stamped
    // as "LanguageId". Null: the executable's own strings.
    const CModule* texts = nullptr;
    // The running executable.
    CString appPath;
    // Its product version, four 16-bit parts most significant first.
    uint64_t version = 0;
    // The OS-version index (CSystemInfo::GetOsVersion).
    int osVersion = 0;
    // Whether the program's DDE server runs.
    bool ddeRunning = false;
};

// The running program's environment: its settings facade, the service
// manager's services, the real shell, the process's OS index, the executable
// with its version, and the text module and DDE state start-up announced.
CAssociationEnvironment GetProgramAssociationEnvironment();

// Start-up tells the engine which module holds the strings of the selected
// language (null: the executable's own) and whether the DDE server runs;
// both are read when an engine is made.
void SetAssociationTextModule(const CModule* module);
// Clears the text module when it is this one (a module going away).
void ForgetAssociationTextModule(const CModule* module);
void SetAssociationDdeRunning(bool running);
bool IsAssociationDdeRunning();
