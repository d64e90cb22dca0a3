#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ItemInterfaces.h"

// The location of a captured image: the full path of the file that holds it.
class CCachedFileLocation : public ICachedFileLocation
{
public:
    // Null when memory runs out.
    static CCachedFileLocation* Create(const wchar_t* path = nullptr);

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override;
    ILocation* Clone() override;
    // Both answer the path.
    const wchar_t* GetText3() override;
    int GetValue4() override;
    const wchar_t* GetText5() override;
    const wchar_t* GetPath() override;
    void SetPath(const wchar_t* path) override;

protected:
    CCachedFileLocation() = default;
    ~CCachedFileLocation() override;

private:
    CString m_path;
};
