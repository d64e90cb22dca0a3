#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"

// One file type of a service, as its file-type enumerator hands it out. A
// service may keep a table of these by value and hand out copies made with
// new; a copy handed out is deleted by its Release.
class CFileType : public IFileType
{
public:
    CFileType(const wchar_t* extension, const wchar_t* description, int flags, int formatId);
    CFileType(const CFileType& other);
    CFileType& operator=(const CFileType& other);
    ~CFileType() override;

    // IKnown and IFileType, with the record.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;
    const wchar_t* GetExtension() override;
    const wchar_t* GetDescription() override;
    int GetFlags() override;
    int GetFormatId() override;

    // 1 when any bit of mask is set.
    int HasFlags(int mask) const;
    // Sets (on) or clears the bits of mask.
    void SetFlags(int mask, bool on);

private:
    CString m_extension;
    CString m_description;
    int m_flags;
    int m_formatId;
};
