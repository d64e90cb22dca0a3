#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class IExplorer;

// Runs an open or new-image explorer for the main frame: the explorer runs
// live above the main window (with the file-type filters of all services),
// so the application gives the frame this part.
//
// Threading: main thread only; the run is modal.
class COpenExplorerRunner
{
public:
    // True when the user chose something; names then receives the chosen
    // names, each in double quotes.
    virtual bool RunOpenExplorer(IExplorer* explorer, HWND owner, CString& names) = 0;

protected:
    ~COpenExplorerRunner() = default;
};
