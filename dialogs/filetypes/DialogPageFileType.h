#pragma once

#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegisterHelper.h"
#include "window/dialogs/PropertyPage.h"

#include <memory>

class CCachedSystemImageList;
class CImageList;

// The File Types page: per supported file type, whether the program's verb is
// in its context menu, whether that verb is the default and whether the
// program's icon is used, shown as a tree (description, type, options) with
// three-state marks. The page only edits the working list of its own
// association engine; its owner writes the choices after the sheet closed,
// with ApplyRegistry (registry and local setting modes) or ApplyPortable
// (saved choices only), or removes them with UnregisterAll, and reads the
// auto-create flag, the changed flag and the icon changes.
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

    // Marks as the tree shows them: state image mark + 1.
    enum Mark : int
    {
        kMarkUnchecked = 0,
        kMarkChecked = 1,
        kMarkPartly = 2,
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
    // Removes every association of the program.
    bool UnregisterAll();
    // Every type's choices back to what its service proposes; marks the page
    // changed.
    void RestoreDefaults();

    // "Auto create file associations for new file types" ("RegisterContextMenu").
    int GetAutoCreate() const { return m_autoCreate; }
    void SetAutoCreate(int autoCreate) { m_autoCreate = autoCreate; }
    // Set by any change of a choice and by Restore; never cleared.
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

    // The mark of a tree item (kMark*), -1 without one.
    static int GetMark(HWND tree, HTREEITEM item);
    static void SetMark(HWND tree, HTREEITEM item, int mark);

    // Tree items' own private message: apply a toggled mark (lParam: the item).
    static constexpr UINT kApplyMarkMessage = WM_USER + 100;

private:
    class CTypeTree;

    void CreateImageLists();
    void FillTree();
    void RefreshMarks();
    int RefreshMarks(HTREEITEM parent);
    void OnTreeClick();
    void OnTreeSpace();
    void ApplyMark(HTREEITEM item);
    void ApplyValue(HTREEITEM item, bool checked);
    HWND Tree() const;

    std::unique_ptr<CFileTypeRegisterHelper> m_helper;
    std::unique_ptr<CTypeTree> m_tree;
    std::unique_ptr<CCachedSystemImageList> m_images;
    std::unique_ptr<CImageList> m_states;
    CString m_optionLabels[4];
    int m_groupImage = -1;
    int m_optionImage = -1;
    int m_loaded = 0;
    int m_autoCreate = 1;
    int m_changed = 0;
};
