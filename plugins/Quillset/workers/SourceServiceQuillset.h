#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Quillset/uri/BrushItems.h"
#include "services/bases/WorkerBases.h"

namespace quillset {

class CServiceQuillset;

// Lists the brushes of a set, or the one brush a brush URI names, as items
// of the host's browse: "quillset:///<set>?<n>.<ext>" named
// "<set title>-<n>.<ext>". A brush is listed only while the host has a
// decoder for the set's extension, since an item nothing can show is worse
// than none.
//
// Runs on the host's search thread for one request; released by the caller
// before the service.
class CSourceServiceQuillset final : public CSourceServiceBase
{
public:
    CSourceServiceQuillset(ISourceProvider* provider, CServiceQuillset* service)
        : CSourceServiceBase(provider), m_service(service)
    {}

protected:
    // -1 without a controller, for a set that cannot be read or a brush
    // number below 1; -7 for a URI that names no brush set; -5 for a brush
    // beyond the set; -3 when cancelled between brushes; 0 otherwise, also
    // for a file that is no brush set (nothing listed) and when brushes were
    // left out.
    int OnSearch(const wchar_t* uri) override;

private:
    ~CSourceServiceQuillset() override = default;

    // Hands brush index to the controller: -4 when no decoder serves the
    // extension, -1 when the item cannot be made, the controller's refusal,
    // or 0.
    int ReportBrush(const CString& title, const CString& extension, int index, const SBrushSetTimes& times);

    CServiceQuillset* m_service;
    CString m_uri;
    CString m_setPath;
};

} // namespace quillset
