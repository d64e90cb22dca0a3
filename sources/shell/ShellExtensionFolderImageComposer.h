#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"
#include "services/bases/FolderImageComposer.h"

#include <shlobj.h>

// The picture of a shell folder: its icon, display and parsing names, the
// counts of its subfolders and files with the first of them listed
// (subfolders first), the size of its file-system files, and up to five
// samples: the first pictures the service manager can read and decode,
// named by their paths or, outside the file system, by their "shell"
// addresses. Hidden children only with "ShowHidden".
//
// Lives on the data worker's stack for one request, on its thread, which
// has entered COM. The folders and lists it is given are lent.
class CShellExtensionFolderImageComposer final : public CFolderImageComposer
{
public:
    // parent holds the folder as child; desktop and absolute (the folder's
    // list from the desktop) name the items outside the file system.
    CShellExtensionFolderImageComposer(const wchar_t* parsingName, IShellFolder* desktop,
                                       LPCITEMIDLIST absolute, IShellFolder* parent, LPCITEMIDLIST child,
                                       IServiceManager* manager, IController* outer, int lineHeight = 0);
    ~CShellExtensionFolderImageComposer() override;

    bool Gather() override;
    int DrawIcon(HDC dc, POINT point) override;
    int GetSampleCount() override { return m_sampleAddresses.GetSize(); }
    int LoadSample(int index, IImage** image) override;
    int ReadSampleData(int index, IImageData** data, CString& format) override;
    int GetListCount() override { return m_folderNames.GetSize() + m_fileNames.GetSize(); }
    int GetListIcon(int index) override;
    bool GetListName(int index, CString& name) override;
    bool GetLabel(int code, CString& label) override;

    // For the tests: what was gathered.
    const CStringArray& GetSampleAddresses() const { return m_sampleAddresses; }
    const CStringArray& GetFolderNames() const { return m_folderNames; }
    const CStringArray& GetFileNames() const { return m_fileNames; }
    int GetFileCount() const { return m_fileCount; }
    int GetFolderCount() const { return m_folderCount; }
    uint64_t GetTotalSize() const { return m_totalSize; }

private:
    bool Collect(IShellFolder* folder);
    // The entry's address (folders first, then files), null past the end.
    const CString* GetListAddress(int index) const;

    CString m_parsingName;
    IShellFolder* m_desktop;
    LPCITEMIDLIST m_absolute;
    IShellFolder* m_parent;
    LPCITEMIDLIST m_child;
    CStringArray m_sampleAddresses;
    CStringArray m_sampleNames;
    CStringArray m_fileAddresses;
    CStringArray m_fileNames;
    CStringArray m_folderAddresses;
    CStringArray m_folderNames;
};
