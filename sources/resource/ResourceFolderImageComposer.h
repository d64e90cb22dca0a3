#pragma once

#include "base/core/Platform.h"

#include "base/text/StringArray.h"
#include "services/bases/FolderImageComposer.h"
#include "sources/resource/ResourceEnumerator.h"

// The picture of a module: its shell icon, name, folder, size and date, the
// count of its image resources with the first of them listed, up to five
// samples read through the service manager, and a caption naming the
// module's resource types that have string names.
//
// Lives on the data worker's stack for one request, on its thread.
class CResourceFolderImageComposer final : public CFolderImageComposer
{
public:
    CResourceFolderImageComposer(const wchar_t* path, IServiceManager* manager, IController* outer,
                                 int lineHeight = 0);
    ~CResourceFolderImageComposer() override;

    bool Gather() override;
    int DrawIcon(HDC dc, POINT point) override;
    int GetSampleCount() override { return m_images.GetSize(); }
    int LoadSample(int index, IImage** image) override;
    int ReadSampleData(int index, IImageData** data, CString& format) override;
    int GetListCount() override { return m_names.GetSize(); }
    int GetListIcon(int index) override;
    bool GetListName(int index, CString& name) override;
    bool GetLabel(int code, CString& label) override;
    bool GetColors(COLORREF& top, COLORREF& bottom) override;
    bool GetExtraLine(CString& label, CString& value) override;

    // One resource of the module's listing; -4 for an empty query.
    int OnResource(const wchar_t* query, const wchar_t* extension);

    // For the tests: what was gathered.
    const CStringArray& GetImageQueries() const { return m_images; }
    const CStringArray& GetNameQueries() const { return m_names; }
    const CStringArray& GetTypeNames() const { return m_types; }
    int GetResourceCount() const { return m_fileCount; }

private:
    // The listing's handler: the composer's own cancel test and OnResource
    // (the controller part's IsCancelled has another type).
    class CHandler final : public CResourceEnumHandler
    {
    public:
        explicit CHandler(CResourceFolderImageComposer& owner) : m_owner(owner) {}
        bool IsCancelled() override { return m_owner.IsCancelled() != 0; }
        int OnResource(const wchar_t* query, const wchar_t*, const wchar_t* extension) override
        {
            return m_owner.OnResource(query, extension);
        }

    private:
        CResourceFolderImageComposer& m_owner;
    };

    CString ItemUri(const CString& query) const;

    CString m_path;
    CStringArray m_images;
    CStringArray m_names;
    CStringArray m_types;
};
