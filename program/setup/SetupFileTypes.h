#pragma once

#include "base/core/Platform.h"

class CAppContext;
class CModule;
class CPropertyPage;

// The file-type part of the first-run setup: the page that edits the working
// list of associations and the association engine that applies it. The setup
// calls only these; this default has no page of its own (the wizard then
// shows its plain File Types page) and changes nothing in the registry, and
// every step succeeds. The association engine's adapter derives from it.
//
// Main thread only.
class CSetupFileTypes
{
public:
    CSetupFileTypes() = default;
    virtual ~CSetupFileTypes() = default;

    CSetupFileTypes(const CSetupFileTypes&) = delete;
    CSetupFileTypes& operator=(const CSetupFileTypes&) = delete;

    // The File Types page for the wizard, owned by this object and living as
    // long as it; null for the wizard's own page.
    virtual CPropertyPage* GetPage(CModule* module) { return nullptr; }
    // The page's "Auto create file associations for new file types" box.
    virtual int GetAutoCreate() { return 1; }
    // Stores the "Create Desktop context menu" choice ("DesktopContextMenu").
    virtual void SetDesktopVerbChoice(CAppContext& settings, int choice);
    // Brings the desktop background verbs up to date.
    virtual bool ApplyDesktopVerbs() { return true; }
    // Applies the page's working list to the registry; false when writing
    // the associations failed.
    virtual bool ApplyWorkingList() { return true; }
    // Icons changed by the last apply.
    virtual int GetIconChangeCount() { return 0; }
    virtual void RefreshShellIconCache() {}
    // Portable mode: stores the working list's choices, touches no registry.
    virtual bool SaveWorkingListOnly() { return true; }
};
