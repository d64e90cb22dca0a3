#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"
#include "sources/common/SourceServiceSearcher.h"

// A source worker that runs the sources of other locations in place (the
// lines of a list, a shortcut's target) through its searcher, and answers
// the searcher with its own controller's answers: without a controller it is
// not cancelled, takes no item (-1), is silent and has no owner window. The
// manager is its provider's service's.
//
// A worker derives from it and searches with GetSearcher() in OnSearch, on
// the search thread.
class CNestingSourceService : public CSourceServiceBase, public CSourceServiceSearcherHandler
{
public:
    // CSourceServiceSearcherHandler: the controller's answers.
    int IsCancelled() override;
    int InsertItem(IImageSource* source) override;
    int AddItem(IImageSource* source) override;
    int IsSilent() override;
    HWND GetOwnerWindow() override;
    IServiceManager* GetServiceManager() override;

protected:
    explicit CNestingSourceService(ISourceProvider* provider);
    ~CNestingSourceService() override = default;

    CSourceServiceSearcher& GetSearcher() { return m_searcher; }

private:
    CSourceServiceSearcher m_searcher;
};
