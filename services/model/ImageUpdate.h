#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/model/ItemInterfaces.h"

#include <cstdint>

// The one update record. Created with index -1, mask 0, empty texts, no
// location, no nested record and frame count -1. One thread at a time; the
// record travels from the worker that fills it to whoever applies it.
class CImageUpdate : public IImageUpdate
{
public:
    CImageUpdate() = default;
    // Copies every field of other, cloning its location and nested record.
    CImageUpdate(const CImageUpdate& other);
    CImageUpdate& operator=(const CImageUpdate&) = delete;

    // A new record, or null when memory runs out.
    static CImageUpdate* Create();

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;
    uint32_t GetMask() override;
    int SetMask(uint32_t mask) override;
    int GetIndex() override;
    void SetIndex(int index) override;
    const wchar_t* GetSourceUri() override;
    void SetSourceUri(const wchar_t* uri) override;
    const wchar_t* GetUri() override;
    void SetUri(const wchar_t* uri) override;
    ILocation* GetLocation() override;
    void SetLocation(ILocation* location) override;
    const wchar_t* GetName() override;
    void SetName(const wchar_t* name) override;
    const wchar_t* GetFormat() override;
    void SetFormat(const wchar_t* format) override;
    const wchar_t* GetExtension() override;
    void SetExtension(const wchar_t* extension) override;
    const uint64_t* GetImageSize() override;
    void SetImageSize(const uint64_t* size) override;
    int64_t GetFileSize() override;
    void SetFileSize(int64_t size) override;
    const uint64_t* GetModifiedTime() override;
    void SetModifiedTime(const uint64_t* time) override;
    const uint64_t* GetCreatedTime() override;
    void SetCreatedTime(const uint64_t* time) override;
    const wchar_t* GetDescription() override;
    void SetDescription(const wchar_t* description) override;
    const wchar_t* GetText7() override;
    void SetText7(const wchar_t* text) override;
    uint32_t GetItemFlags(uint32_t* mask) override;
    uint32_t SetItemFlags(uint32_t value, uint32_t mask) override;
    int CopyFrom(IImageUpdate* other) override;
    int Merge(IImageUpdate* other) override;
    IImageUpdate* GetNested() override;
    void SetNested(IImageUpdate* nested) override;
    IImageUpdate* Clone() override;
    int GetFrameCount() override;
    void SetFrameCount(int count) override;

protected:
    ~CImageUpdate() override;

private:
    int m_index = -1;
    CString m_sourceUri;
    uint32_t m_mask = 0;
    CString m_uri;
    CString m_name;
    CString m_format;
    CString m_extension;
    CString m_description;
    CString m_text7;
    uint64_t m_imageSize = 0;
    int64_t m_fileSize = 0;
    uint64_t m_modifiedTime = 0;
    uint64_t m_createdTime = 0;
    CKnownPtr<ILocation> m_location;
    uint32_t m_itemFlags = 0;
    uint32_t m_itemFlagsMask = 0;
    CKnownPtr<IImageUpdate> m_nested;
    int m_frameCount = -1;
};
