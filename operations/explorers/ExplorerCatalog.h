#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CProviderPtrArray;

// Where the explorer menus and explorer runs find the explorer lists by kind
// and the file-type filters of all services. The program's catalog asks its
// service manager and settings facade; tests hand in one of their own. Main
// thread only.
class CExplorerCatalog
{
public:
    virtual ~CExplorerCatalog() = default;

    // The explorer list of kind 0 to 5 (kExplorerList...), lent; null for any
    // other kind.
    virtual const CProviderPtrArray* GetExplorerList(int kind);
    // The open (save) filters of all services joined; empty when none gives
    // one.
    virtual void CollectFilters(bool save, CString& filter);
    // "EnableOutputColorManagement".
    virtual bool IsOutputColorManaged();
};

// The program's catalog (service manager and settings facade).
CExplorerCatalog* GetExplorerCatalog();
