#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class IOffSiteViewerService;

// What opening a location asks of the image window: the name it selects once
// the new browse holds it, the name of the item it shows now (recorded when
// the user leaves the location) and handing its image to an off-site
// viewer's session. The main frame answers over its own image window; tests
// give their own.
//
// Threading: main thread only.
class COpenImageWindow
{
public:
    // The item to select once the browse holds it; null or empty forgets it.
    virtual void SetPendingName(const wchar_t* name) = 0;
    virtual bool GetPendingName(CString& name) = 0;
    // The name of the item shown; false when none is.
    virtual bool GetCurrentName(CString& name) = 0;
    // Gives the session the current image; false when there is none.
    virtual bool HandOverToViewer(IOffSiteViewerService* session) = 0;

protected:
    ~COpenImageWindow() = default;
};
