#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ListedBase.h"
#include "services/model/ExplorerInterfaces.h"

namespace kit {

// A plug-in viewer with a window of its own as the host lists it: for every
// format, taking the current image in memory (input mode 2). Its score is 0
// for every item, so the host offers it among the viewer commands but never
// picks it by itself, and it reuses no worker (the host makes a fresh one
// per request). It answers IKnown, IViewer and IOffSiteViewer. The plug-in's
// final class names its texts and icon, and makes its worker in
// CreateService.
class CViewerBase : public CListedBase<IOffSiteViewer, IViewerProvider, IID_IViewer, IID_IOffSiteViewer>
{
public:
    // Answering 1 keeps the viewer command enabled for the item; the score 0
    // keeps the host from choosing the viewer on its own.
    int GetScore(const wchar_t*, int* score) override
    {
        if (score != nullptr)
            *score = 0;
        return 1;
    }
    int GetInputMode() override { return kInputCurrentImage; }
    int CanReuseSession() override { return 0; }
    int Reserved9() override { return 0; }
    int CanViewLocation(const wchar_t*, ILocation*) override { return 0; }

protected:
    CViewerBase(IViewerProvider* provider, UINT nameId, UINT descriptionId, UINT iconId)
        : CListedBase(provider, nameId, descriptionId, iconId)
    {}
    ~CViewerBase() override = default;
};

} // namespace kit
