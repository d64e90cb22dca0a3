#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/DataKey.h"
#include "appcore/settings/KeyManager.h"

#include <vector>

class CFileReplacer;
class CMemoryStream;
class CPersistentFileKey;

// The registry key through which the XML store stages single binary values
// for code that saves or restores its state only through the registry.
inline constexpr const wchar_t kStagingKeyPath[] = L"Software\\{B419D784-3A42-4a0f-A933-61BA10591ED4}";

// The settings file of the running program: its own path with the extension
// "xml". False when the program's path cannot be had.
bool GetSettingsFilePath(CString& path);
// Whether that file exists and is not a folder.
bool SettingsFileExists();

// The settings as a tree of keys and typed values kept in memory, read whole
// from a UTF-8 XML file and written back whole by Commit.
//
// File format: the declaration, then the root "key" element; in every key
// element a "vals" element with one "val" per value and then a "keys" element
// with one "key" per sub-key, each left out when empty; "id" carries a name
// unless it is empty; "type" is "s" for a text, "b" for bytes in Base64 and
// absent for an integer (the reader also takes "i"). Each start tag sits on a
// line of its own, indented with one tab per level.
//
// A file that exists but could not be read whole (locked, cut short,
// malformed, nested too deep) gives an empty tree, and the first write over
// it (Commit or Clear) first keeps a copy of it as "<file>.bad"; when that
// copy cannot be made the write fails and the file stays. Every write of the
// file goes through a temporary file in its own folder (CFileReplacer).
//
// No locking inside: the facade serialises every call.
class CFileKeyManager : public CKeyManager
{
public:
    // Loads nothing. With a path, Commit writes there (an export target).
    explicit CFileKeyManager(const wchar_t* path = nullptr);
    ~CFileKeyManager() override;

    const CString& GetPath() const { return m_path; }
    void SetPath(const wchar_t* path) { m_path = path; }
    // The writer of the file; the default one unless a test gives another,
    // which must outlive the store.
    void SetReplacer(CFileReplacer* replacer);
    // The staging key below HKEY_CURRENT_USER (tests use their own).
    void SetStagingKeyPath(const wchar_t* path) { m_stagingKeyPath = path; }

    CDataKey* GetRoot() { return &m_root; }

    // Reads the file at the store's path into the tree, replacing what it
    // held. 1 when the file was read whole or is missing or empty; 0 when it
    // could not be read whole, the tree then empty and the file kept on the
    // next write.
    int LoadFile();
    // Whether the last load left a file that was not read whole, which a
    // write must not lose.
    bool MustKeepFile() const { return m_keepFile; }
    // Parses a document from memory into the tree; false (tree empty) when
    // the text was not read whole or holds no element.
    bool LoadText(const char* text);
    // The file's bytes for the current tree.
    bool SaveText(CMemoryStream& stream);
    // Writes the tree to path through a temporary file beside it.
    int SaveFile(const wchar_t* path);

    int ReadBinary(const wchar_t* section, const wchar_t* name, CMemoryStream& stream);
    int WriteBinary(const wchar_t* section, const wchar_t* name, CMemoryStream& stream);

    int ReadInt(const wchar_t* section, const wchar_t* name, int* value) override;
    int WriteInt(const wchar_t* section, const wchar_t* name, int value) override;
    int ReadString(const wchar_t* section, const wchar_t* name, CString& value) override;
    int WriteString(const wchar_t* section, const wchar_t* name, const wchar_t* value) override;
    // The access mode is ignored.
    int OpenKey(const wchar_t* path, int access, int create, IPersistentKey** key) override;
    void CloseCachedRoot() override;
    int ExportValueToRegistry(const CString& name, int restore, CString& path) override;
    int ImportValueFromRegistry(const CString& name, int restore) override;
    int Commit() override;
    // Empties the tree and deletes the file (keeping a copy first when it was
    // not read whole).
    int Clear() override;

    // The typed operations on one key, shared with the key objects. A write
    // refuses a value of that name with another type.
    static int ReadIntAt(const CDataKey* key, const wchar_t* name, int* value);
    static int WriteIntAt(CDataKey* key, const wchar_t* name, int value);
    static int WriteStringAt(CDataKey* key, const wchar_t* name, const wchar_t* value);

    // For the key objects: they are told when their part of the tree goes.
    void RegisterKey(CPersistentFileKey* key);
    void UnregisterKey(CPersistentFileKey* key);
    void DetachKeysIn(const CDataKey* subtree);

private:
    // Keeps a copy of an unread file before it is written over or deleted.
    bool KeepUnreadFile(const wchar_t* path);
    // Empties the tree, telling the keys open below the root.
    void ResetTree();

    CString m_path;
    CString m_stagingKeyPath;
    CDataKey m_root;
    CFileReplacer* m_replacer;
    bool m_keepFile = false;
    std::vector<CPersistentFileKey*> m_openKeys;
};

// The facade's XML store: on the settings file, loaded from it. Never null;
// the store is empty when the file is missing or unreadable.
std::unique_ptr<CFileKeyManager> CreateFileKeyManager(const wchar_t* path = nullptr);
