#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/images/RelativePosition.h"

// Another image file blended onto the picture at an aligned place.
class CAddImageOption : public CRelativePosition
{
public:
    static constexpr int kMaxOpacity = 255;

    CAddImageOption() = default;
    CAddImageOption(const CAddImageOption& other) : CRelativePosition(other) { AssignOwn(other); }
    CAddImageOption& operator=(const CAddImageOption& other)
    {
        Assign(other);
        return *this;
    }
    ~CAddImageOption() override = default;

    void Assign(const CAddImageOption& other)
    {
        CRelativePosition::Assign(other);
        AssignOwn(other);
    }

    const CString& GetFileName() const { return m_fileName; }
    void SetFileName(const wchar_t* fileName) { m_fileName = fileName != nullptr ? fileName : L""; }
    // 0 to kMaxOpacity.
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { m_opacity = opacity; }

private:
    void AssignOwn(const CAddImageOption& other)
    {
        if (this == &other)
            return;
        m_opacity = other.m_opacity;
        m_fileName = other.m_fileName;
    }

    int m_opacity = kMaxOpacity;
    CString m_fileName;
};
