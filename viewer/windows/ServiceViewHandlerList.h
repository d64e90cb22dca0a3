#pragma once

#include "base/core/Platform.h"

#include "viewer/windows/ViewHandler.h"

class CServiceMgr;

// The service manager's view-handler viewers as a view handler walks them.
// The manager is lent and outlives the list; an absent manager lists none.
class CServiceViewHandlerList final : public IViewHandlerList
{
public:
    explicit CServiceViewHandlerList(CServiceMgr* manager) : m_manager(manager) {}

    int GetViewHandlerCount() override;
    IViewHandler* GetViewHandler(int index) override;
    int IsViewHandlerEnabled(IViewHandler* viewer) override;

private:
    CServiceMgr* m_manager;
};
