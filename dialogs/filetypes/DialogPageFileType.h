#pragma once

#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegisterHelper.h"
#include "window/dialogs/PropertyPage.h"

#include <memory>

// The File Types page: per supported file type, whether the program's verb is
// in its context menu, whether that verb is the default and whether the
// program's icon is used, shown as a tree (description, type, options) with
// check marks. The page only edits the working list of its own association
// engine; its owner writes the choices after the sheet closed, with
// ApplyRegistry (registry and local setting modes) or ApplyPortable (saved
// choices only), and reads the auto-create flag and the icon changes.
//
// Window thread only.
class CDialogPageFileType : public CPropertyPage
{
public:
    // Options of a type's node, as the tree's item data carries them.
    enum Option : int
    {
        kOptionShowContextMenu = 1,
        kOptionDefaultMenu = 2,
        kOptionDefaultIcon = 3,
    };

    // environment null: the running program's. Loads the file types at once.
    CDialogPageFileType(CModule* module, UINT templateId, HWND parent = nullptr,
                        const CAssociationEnvironment* environment = nullptr);
    ~CDialogPageFileType() override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // Reads the auto-create box; true.
    bool OnOK() override;
    // Enables or disables the page's controls for its owner's state; run at
    // the end of the opening. Nothing to do in the base page.
    virtual void UpdateEnabling() {}

    // Builds the working list when it is not built yet; whether it is.
    bool EnsureLoaded();
    // Writes every association of the working list and saves the choices.
    bool ApplyRegistry();
    // Saves the choices only (portable mode).
    bool ApplyPortable();
    // Every type's choices back to what its service proposes; marks the page
    // changed.
    void RestoreDefaults();

    // "Auto create file associations for new file types" ("RegisterContextMenu").
    int GetAutoCreate() const { return m_autoCreate; }
    void SetAutoCreate(int autoCreate) { m_autoCreate = autoCreate; }
    // Set by any change of a choice and by Restore.
    int IsChanged() const { return m_changed; }
    // Icons the last apply changed: the owner then refreshes the shell's
    // icon cache.
    int GetIconChanges() const { return m_helper->GetIconChanges(); }
    CFileTypeRegisterHelper& GetHelper() { return *m_helper; }

    // The choice rules, on one record. Whether the option is offered: the
    // default verb not for folder classes, the icon only with an icon.
    static bool IsOptionOffered(const CFileTypeRegister& record, int option);
    static bool GetOptionCheck(const CFileTypeRegister& record, int option);
    // Sets the option; clearing the verb also clears the default, and the
    // default can be set only with the verb.
    static void SetOption(CFileTypeRegister& record, int option, bool checked);
    // Every offered option of the record, the verb first.
    static void SetAllOptions(CFileTypeRegister& record, bool checked);

    // Tree items' own private message: re-read a toggled mark.
    static constexpr UINT kApplyMarkMessage = WM_USER + 100;

private:
    void FillTree();
    void RefreshMarks();
    bool RefreshMarks(HTREEITEM parent);
    void ApplyMark(HTREEITEM item);
    HWND Tree() const;

    std::unique_ptr<CFileTypeRegisterHelper> m_helper;
    int m_loaded = 0;
    int m_autoCreate = 1;
    int m_changed = 0;
    // Item data of a type's node is its record; option nodes carry the
    // option; group nodes 0.
    bool m_filling = false;
};
