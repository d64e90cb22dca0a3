#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"
#include "services/bases/FolderImageComposer.h"

// The picture of a file-system folder: its entries come from the shell
// namespace (hidden ones when the program shows them), its samples are the
// first pictures the service manager can read and decode, loaded as
// thumbnails through the manager. At level 1 at most 100 entries are looked
// at and the samples stop at 3 MiB; files above 10 MiB never become samples.
//
// Lives on the data worker's stack for one request, on its thread, which
// must have entered COM.
class CFileSystemFolderImageComposer : public CFolderImageComposer
{
public:
    static constexpr int kOptimizedItemLimit = 100;
    static constexpr uint64_t kOptimizedSampleBytes = 0x300000;
    static constexpr uint64_t kMaxSampleBytes = 0xA00000;

    // showHidden: list hidden items too; lineHeight as for the base.
    CFileSystemFolderImageComposer(const wchar_t* path, IServiceManager* manager, IController* outer,
                                   int level, bool showHidden, int lineHeight = 0);
    ~CFileSystemFolderImageComposer() override;

    bool Gather() override;
    bool GetIconImage(CImage& image) override;
    int DrawIcon(HDC dc, POINT point) override;
    int GetSampleCount() override { return m_samples.GetSize(); }
    int LoadSample(int index, IImage** image) override;
    int ReadSampleData(int index, IImageData** data, CString& format) override;
    int GetListCount() override { return m_folders.GetSize() + m_files.GetSize(); }
    int GetListIcon(int index) override;
    bool GetListName(int index, CString& name) override;
    bool GetLabel(int code, CString& label) override;

    // For the tests: what was gathered.
    const CStringArray& GetSamples() const { return m_samples; }
    int GetFileCount() const { return m_fileCount; }
    int GetFolderCount() const { return m_folderCount; }
    bool IsTruncated() const { return m_truncated != 0; }
    bool IsMinimal() const { return m_minimal != 0; }

private:
    const CString* GetListPath(int index) const;

    bool m_showHidden;
    CStringArray m_samples;
    CStringArray m_files;
    CStringArray m_folders;
};
