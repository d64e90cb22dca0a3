#pragma once

#include "base/core/Platform.h"

#include "plugins/Kit/ListedBase.h"
#include "services/model/ExplorerInterfaces.h"

namespace kit {

// A plug-in viewer embedded in a host window, as the host lists it under
// its key: for every format with the score 0, taking the current image in
// memory (input mode 2). The program itself never embeds one; a host that
// does makes a worker per embedding. It answers IKnown, IViewer and
// IOnSiteViewer. The plug-in's final class names its key, texts and icon,
// and makes its worker in CreateService.
class COnSiteViewerBase : public CListedBase<IOnSiteViewer, IViewerProvider, IID_IViewer, IID_IOnSiteViewer>
{
public:
    const wchar_t* GetKey() override { return m_key; }
    // 1 with the score 0, as for the viewer with a window of its own.
    int GetScore(const wchar_t*, int* score) override
    {
        if (score != nullptr)
            *score = 0;
        return 1;
    }
    int GetInputMode() override { return kInputCurrentImage; }
    int Reserved9() override { return 0; }

protected:
    // key is lent to the host as it is, so it outlives the object (a literal).
    COnSiteViewerBase(IViewerProvider* provider, const wchar_t* key, UINT nameId, UINT descriptionId,
                      UINT iconId)
        : CListedBase(provider, nameId, descriptionId, iconId), m_key(key)
    {}
    ~COnSiteViewerBase() override = default;

private:
    const wchar_t* m_key;
};

} // namespace kit
