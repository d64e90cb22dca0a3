#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "image/metadata/Attribute.h"
#include "services/model/ItemInterfaces.h"

#include <cstdint>

// The plain record of one found item: what a source worker fills and hands to
// its controller, which owns it from then on. A new source has width and
// height 0, file size -1, both times 0, frame count -1, flags 0, no metadata
// and no location. It has no parent and cannot be shown in the shell; the
// kinds below add that. One thread at a time.
class CImageSourceBase : public IImageSource
{
public:
    explicit CImageSourceBase(ISourceProvider* provider);

    CImageSourceBase(const CImageSourceBase&) = delete;
    CImageSourceBase& operator=(const CImageSourceBase&) = delete;

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;
    ISourceProvider* GetProvider() override;
    const wchar_t* GetUri() override;
    int GetUriLength() override;
    int SetUri(const wchar_t* uri) override;
    ILocation* GetLocation() override;
    // The plain record keeps no location: it releases location and answers 0.
    int SetLocation(ILocation* location) override;
    const wchar_t* GetName() override;
    int SetName(const wchar_t* name) override;
    const wchar_t* GetFormat() override;
    int SetFormat(const wchar_t* format) override;
    const wchar_t* GetExtension() override;
    int SetExtension(const wchar_t* extension) override;
    int GetWidth() override;
    int SetWidth(int width) override;
    int GetHeight() override;
    int SetHeight(int height) override;
    int64_t GetFileSize() override;
    int SetFileSize(int64_t size) override;
    int GetModifiedTime(uint64_t* time) override;
    int SetModifiedTime(const uint64_t* time) override;
    int GetCreatedTime(uint64_t* time) override;
    int SetCreatedTime(const uint64_t* time) override;
    int Reserved24() override;
    int GetParentUri(IString* parent) override;
    int GetItemFlags() override;
    void SetItemFlags(int flags) override;
    int RevealInShell(HWND owner, int testOnly) override;
    int CopyUriTo(IString* uri) override;
    IAttributes* GetAttributes() override;
    void SetAttributes(IAttributes* attributes) override;
    const wchar_t* GetDescription() override;
    int SetDescription(const wchar_t* description) override;
    const wchar_t* GetDecryptedName() override;
    int SetDecryptedName(const wchar_t* name) override;
    int GetFrameCount() override;
    int SetFrameCount(int count) override;

    // Sets (on) or clears the bits of mask.
    void SetItemFlag(uint32_t mask, bool on);
    int HasItemFlag(uint32_t mask) const;

    // Size and times of the file or folder the URI names: a folder has size
    // 0; an empty URI or a file that cannot be read gives size -1 and times
    // 0. Always 1.
    int UpdateFromFileSystem();

protected:
    virtual ~CImageSourceBase();

    // Fills size and times from path (see UpdateFromFileSystem).
    void ReadFileFacts(const wchar_t* path);

private:
    ISourceProvider* m_provider;
    CString m_uri;
    CString m_name;
    CString m_format;
    CString m_extension;
    int m_width = 0;
    int m_height = 0;
    int64_t m_fileSize = -1;
    uint64_t m_modifiedTime = 0;
    uint64_t m_createdTime = 0;
    uint32_t m_itemFlags = 0;
    int m_frameCount = -1;
    CKnownPtr<IAttributes> m_attributes;
    CString m_description;
    CString m_decryptedName;
};
