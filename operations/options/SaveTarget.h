#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// Where "save as" writes one image, as the save-as explorer fills it: the
// target location (a folder), the file name with its extension, the format
// extension (without the dot) and the description that travels with it.
class CSaveTarget
{
public:
    const CString& GetLocation() const noexcept { return m_location; }
    void SetLocation(const CString& location) { m_location = location; }
    const CString& GetFileName() const noexcept { return m_fileName; }
    void SetFileName(const CString& name) { m_fileName = name; }
    const CString& GetExtension() const noexcept { return m_extension; }
    void SetExtension(const CString& extension) { m_extension = extension; }
    const CString& GetDescription() const noexcept { return m_description; }
    void SetDescription(const CString& description) { m_description = description; }

private:
    CString m_location;
    CString m_fileName;
    CString m_extension;
    CString m_description;
};
