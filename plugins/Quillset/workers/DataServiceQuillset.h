#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"

namespace quillset {

class CServiceQuillset;

// Hands out the bytes of a brush-set location: for a set, the whole file;
// for one brush, a one-brush version-2 set of that brush's samples (the
// brush colour does not enter them), whose size becomes the item's file
// size; for one brush when the caller takes a whole container's data, the
// whole file with result flag 0x2 set.
//
// Runs on a loader thread for one request; released by the caller before
// the service. The controller's cancel request reaches the codec while it
// reads the brush.
class CDataServiceQuillset final : public CDataServiceImageBase
{
public:
    CDataServiceQuillset(IDataProvider* provider, CServiceQuillset* service)
        : CDataServiceImageBase(provider), m_service(service)
    {}

protected:
    // -1 for a missing URI or out pointer, a URI that is no "quillset" URI of
    // an existing set, a brush number below 1 or a failed write; -3 when
    // cancelled; -20 out of memory; the read's or the codec's failure as it
    // comes; 0.
    int OnExecute(CDataServiceParam& param) override;

private:
    ~CDataServiceQuillset() override = default;

    int Run(CDataServiceParam& param);
    int ReadBrush(const CString& setPath, const CString& brushPart, CDataServiceParam& param);

    CServiceQuillset* m_service;
};

} // namespace quillset
