#pragma once

#include "base/core/Platform.h"

#include <ole2.h>

// A medium that GetData filled, released with it.
class CDropMedium
{
public:
    CDropMedium() = default;
    ~CDropMedium()
    {
        if (m_filled)
            ::ReleaseStgMedium(&m_medium);
    }
    CDropMedium(const CDropMedium&) = delete;
    CDropMedium& operator=(const CDropMedium&) = delete;

    bool Get(IDataObject* dataObject, UINT format, DWORD tymed, LONG index = -1)
    {
        FORMATETC request = {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, index, tymed};
        m_filled = SUCCEEDED(dataObject->GetData(&request, &m_medium));
        return m_filled;
    }
    STGMEDIUM& operator*() { return m_medium; }

private:
    STGMEDIUM m_medium = {};
    bool m_filled = false;
};
