#pragma once

#include "base/core/Platform.h"

#include "program/application/ProgramFrameUpdates.h"
#include "program/update/ImplementerUpdate.h"

#include "program/update/UpdateTestSupport.h"

namespace test {

// An update offer whose dialog keeps every component. The download runs on
// the calling thread (direct) or under the real progress dialog, and the
// folder it used is kept for the checks.
class CSelectAllUpdateOffer : public CProgramUpdateOffer
{
public:
    using CProgramUpdateOffer::CProgramUpdateOffer;
    CString usedFolder;
    bool direct = true;

protected:
    bool BuildOffer(const CUpdateComponentList& components, CUpdateComponentList& offer) override
    {
        offer = components;
        for (CUpdateComponent& component : offer)
            component.SetFlag(CUpdateComponent::kSelected, true);
        return !offer.empty();
    }
    int RunUpdateDialog(HWND, CUpdateComponentList&) override { return 1; }
    int RunDownload(HWND owner, CImplementerUpdate& update) override
    {
        // The packages' https addresses reach the local plain server.
        update.SetWireRoute([](const CString& address) { return PlainWire(address); });
        usedFolder = update.GetExtractFolder();
        return direct ? update.RunDirect() : CProgramUpdateOffer::RunDownload(owner, update);
    }
};

} // namespace test
