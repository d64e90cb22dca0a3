#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

namespace quillset {

class CServiceQuillset;

// Turns brush-set data into the image of one brush, painted in the service's
// brush colour as it stands at the moment of the decode: brush 0 of the
// data, or, when the data is the whole set (request flag 0x4), the brush the
// request's URI names. With the size-only flag it reads the brush's size and
// no samples.
//
// Runs on a loader thread for one request; released by the caller before
// the service. The controller's cancel request reaches the codec.
class CDecodeServiceQuillset final : public CDecodeServiceBase
{
public:
    CDecodeServiceQuillset(IDecodeProvider* provider, CServiceQuillset* service)
        : CDecodeServiceBase(provider), m_service(service)
    {}

protected:
    // -1 for missing data, out pointer or extension, or, for whole-set data,
    // a URI that names no brush set or a brush number below 1; -3 when
    // cancelled; -7 for an extension other than "abr" and "jbr"; -20 out of
    // memory; the codec's failure as it comes; 0.
    int OnDecode(CDecodeServiceParam& param) override;

private:
    ~CDecodeServiceQuillset() override = default;

    CServiceQuillset* m_service;
};

} // namespace quillset
