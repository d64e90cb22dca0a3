#pragma once

#include "base/core/Platform.h"

#include "operations/associations/AssociationEnvironment.h"
#include "program/setup/SetupFileTypes.h"

#include <memory>

class CDialogPageFileType;

// The first-run setup's file types over the association engine: the wizard
// shows the engine's File Types page (template 365) and the setup's steps
// apply the page's working list, the desktop verbs and the icon refresh.
// The page is made on first need and lives as long as this object, so its
// choices survive the sheet.
//
// Main thread only.
class CSetupAssociationFileTypes : public CSetupFileTypes
{
public:
    // environment null: the running program's.
    explicit CSetupAssociationFileTypes(CModule* module = nullptr,
                                        const CAssociationEnvironment* environment = nullptr);
    ~CSetupAssociationFileTypes() override;

    CPropertyPage* GetPage(CModule* module) override;
    int GetAutoCreate() override;
    void SetDesktopVerbChoice(CAppContext& settings, int choice) override;
    bool ApplyDesktopVerbs() override;
    bool ApplyWorkingList() override;
    int GetIconChangeCount() override;
    void RefreshShellIconCache() override;
    bool SaveWorkingListOnly() override;

private:
    CDialogPageFileType& Page();

    CModule* m_module;
    CAssociationEnvironment m_environment;
    std::unique_ptr<CDialogPageFileType> m_page;
};
