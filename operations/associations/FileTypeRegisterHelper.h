#pragma once

#include "base/core/Platform.h"

#include "operations/associations/AssociationEnvironment.h"
#include "operations/associations/FileTypeRegisterArray.h"
#include "base/text/String.h"

class CAssociationKey;
class IPersistentKey;

// Results of the restore steps.
enum : int
{
    // Nothing to restore: never a failure.
    kAssociationNothingToRestore = -4,
};

// The desktop background verbs, in the order they are brought up to date.
enum : int
{
    kDesktopVerbProgram = 0,
    kDesktopVerbClipboard = 1,
    kDesktopVerbWindow = 2,
    kDesktopVerbCount = 3,
};

// States of a desktop verb.
enum : int
{
    kDesktopVerbUpToDate = 0,
    kDesktopVerbToCreate = 1,
    kDesktopVerbToUpdate = 2,
    kDesktopVerbToDelete = 3,
};

// The association engine: adds the program's verb to the shell menus of the
// image types, makes it the default verb and gives the types the program's
// icons when the user wants that, keeps backups of what it replaced and puts
// it back when the user withdraws a choice or uninstalls; keeps the
// desktop background verbs; and runs the passes that compare the saved
// choices, the types the services offer and the backups.
//
// Registrations go under "Software\Classes" of the association root
// (HKEY_CURRENT_USER from Vista on, HKEY_LOCAL_MACHINE before); ProgIDs are
// looked up through HKEY_CLASSES_ROOT. The backups live under the settings
// root path followed by "FileAssociations" on the association root; the
// saved choices under "FileTypeRegs" in the settings store.
//
// Short-lived: construct, run one pass, destroy. Its three lists own their
// records. Main thread only; a settings key it opens holds the settings lock
// until it is closed.
class CFileTypeRegisterHelper
{
public:
    // The verb the program adds under a type's "shell" key.
    static constexpr const wchar_t* kVerbName = L"Pixavon.ContextMenu";

    // The running program's environment.
    CFileTypeRegisterHelper();
    explicit CFileTypeRegisterHelper(const CAssociationEnvironment& environment);
    ~CFileTypeRegisterHelper();

    CFileTypeRegisterHelper(const CFileTypeRegisterHelper&) = delete;
    CFileTypeRegisterHelper& operator=(const CFileTypeRegisterHelper&) = delete;

    // --- the fields ---
    HKEY GetRootKey() const { return m_useCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }
    bool UsesCurrentUser() const { return m_useCurrentUser; }
    bool IsDdeRunning() const { return m_dde; }
    const CString& GetBackupKeyPath() const { return m_backupKeyPath; }
    // The settings root path on the association root ("Software\Pixavon").
    const CString& GetProgramKeyPath() const { return m_programKeyPath; }
    const CString& GetOpenCommand() const { return m_openCommand; }
    const CString& GetFileCommand() const { return m_fileCommand; }
    const CString& GetMenuText() const { return m_menuText; }
    // The command of a type: class records open, extension records file.
    const CString& GetCommand(const CFileTypeRegister& record) const
    {
        return record.IsClassKey() ? m_openCommand : m_fileCommand;
    }
    int GetMenuChanges() const { return m_menuChanges; }
    int GetIconChanges() const { return m_iconChanges; }
    void ClearChanges() { m_menuChanges = m_iconChanges = 0; }

    // --- one type ---
    // The ProgID of a record: a class record's own name; an extension's
    // default value under HKEY_CLASSES_ROOT. False when there is none.
    bool ResolveProgId(const CFileTypeRegister& record, CString& progId);
    // Falls back to the extension without its dot followed by "file" and
    // creates the extension's key with it.
    bool ResolveOrCreateProgId(const CFileTypeRegister& record, CString& progId);
    // Registers the type when it wants the verb or the icon, else removes
    // it; then saves its choices under the open "FileTypeRegs" key.
    bool ApplyOrRemove(CAssociationKey* backupKey, IPersistentKey* settingsKey, CFileTypeRegister& record);
    bool ApplyRecord(CAssociationKey* backupKey, CFileTypeRegister& record);
    // Removes the type's registration and then its backup; backupKey may be
    // null (no backup area).
    bool RemoveRecord(CAssociationKey* backupKey, CFileTypeRegister& record);
    // The backup of extension under the open backup key; false when there
    // is none or it lacks "ShowContextMenu" or "DefaultMenu".
    bool ReadBackup(CAssociationKey& backupKey, const wchar_t* extension, CFileTypeRegister& backup);
    bool WriteBackup(CAssociationKey& backupKey, const CFileTypeRegister& record);
    // When the pass changed a verb or an icon, tells the shell; whether it
    // did.
    bool NotifyShell();

    // --- desktop background verbs ---
    bool SetDesktopVerbChoice(int choice);
    int GetDesktopVerbState(int verb);
    bool ApplyDesktopVerbs();
    bool RemoveDesktopVerbs();
    // The verb's key below "Software\Classes" and its command.
    static CString GetDesktopVerbKeyPath(int verb);
    CString GetDesktopVerbCommand(int verb) const;
    CString GetDesktopVerbText(int verb) const;

    // --- lists and passes ---
    CFileTypeRegisterArray& GetSavedRegistrations() { return m_saved; }
    CFileTypeRegisterArray& GetSupportedTypes() { return m_supported; }
    CFileTypeRegisterArray& GetWorkingList() { return m_working; }

    bool LoadSavedRegistrations();
    bool CollectSupportedTypes();
    // Reads one saved choice record from the open "FileTypeRegs" key.
    bool ReadRecordSettings(IPersistentKey* settingsKey, const wchar_t* extension, CFileTypeRegister& record);
    bool SaveRecordSettings(IPersistentKey* settingsKey, const CFileTypeRegister& record);
    bool ForgetRecordSettings(IPersistentKey* settingsKey, const wchar_t* extension);
    // from's icon information into to.
    static void CopyIconInfo(const CFileTypeRegister& from, CFileTypeRegister& to);
    // Whether every saved registration must be applied again: the failure
    // flag, a moved installation, an upgrade, a changed language or a
    // changed open command.
    bool IsForced();
    bool IsAppCommandChanged();
    bool IsBackupChanged(CAssociationKey& backupKey, const CFileTypeRegister& record);
    void Classify(CFileTypeRegisterArray& removed, CFileTypeRegisterArray& changed,
                  CFileTypeRegisterArray& added);
    bool Prepare(CFileTypeRegisterArray& removed, CFileTypeRegisterArray& changed,
                 CFileTypeRegisterArray& added);

    // The start-up pass of the registry and local setting modes.
    bool RegisterChanged();
    // The start-up pass of the portable setting mode: the saved choices only.
    bool SyncPortable();
    // The File Types pages.
    bool BuildWorkingList();
    void ResetWorkingList();
    bool ApplyWorkingList();
    bool SaveWorkingListOnly();
    bool RemoveWorkingList();
    // The uninstall.
    bool UnregisterAll();
    // Removes the empty backup area.
    bool CleanupBackupKey();

private:
    bool RegisterType(CFileTypeRegister& record, const CFileTypeRegister* backup);
    bool RegisterUnderKey(CAssociationKey& parent, const wchar_t* name, CFileTypeRegister& record,
                          const CFileTypeRegister* backup);
    bool SetIcon(CAssociationKey& typeKey, CFileTypeRegister& record, const CFileTypeRegister* backup);
    int RestoreIcon(CAssociationKey& typeKey, const CFileTypeRegister* backup);
    bool RegisterVerb(CAssociationKey& typeKey, CFileTypeRegister& record, const CFileTypeRegister* backup);
    bool WriteDdeExec(CAssociationKey& verbKey);
    bool MakeDefaultVerb(CAssociationKey& shellKey, CAssociationKey& verbKey, CFileTypeRegister& record);
    int RestoreDefaultVerb(CAssociationKey& shellKey, const CFileTypeRegister& record,
                           const CFileTypeRegister* backup);
    bool UnregisterVerb(CAssociationKey& typeKey, const CFileTypeRegister& record,
                        const CFileTypeRegister* backup);
    bool UnregisterType(const CFileTypeRegister& record, const CFileTypeRegister* backup);
    bool UnregisterUnderKey(CAssociationKey& parent, const wchar_t* name, const CFileTypeRegister& record,
                            const CFileTypeRegister* backup);
    bool RemoveAndForget(CAssociationKey* backupKey, IPersistentKey* settingsKey, CFileTypeRegister& record);
    bool Apply(CFileTypeRegisterArray& removed, CFileTypeRegisterArray& changed,
               CFileTypeRegisterArray& added);
    bool SyncSettingsOnly(CFileTypeRegisterArray& removed, CFileTypeRegisterArray& changed,
                          CFileTypeRegisterArray& added);
    bool AddServiceTypes(IService* service, const CString& iconPath);
    void StampState(bool resetFailure);
    bool OpenClasses(CAssociationKey& classes, bool create);
    bool OpenBackupKey(CAssociationKey& key, bool create);
    int ReadSettingInt(const wchar_t* name, int defaultValue);
    bool IsServiceOffered(const wchar_t* serviceKey);
    CString LoadText(UINT id) const;

    CAssociationEnvironment m_env;
    CString m_appPath;
    CString m_programKeyPath;
    CString m_backupKeyPath;
    CString m_openCommand;
    CString m_fileCommand;
    CString m_menuText;
    bool m_dde = false;
    bool m_useCurrentUser = false;
    int m_menuChanges = 0;
    int m_iconChanges = 0;
    CFileTypeRegisterArray m_saved;
    CFileTypeRegisterArray m_supported;
    CFileTypeRegisterArray m_working;
};
