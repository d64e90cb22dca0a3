#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

namespace quillset {

// Saves the first frame of an image as a one-brush version-2 set: a 32-bit
// image gives its alpha as the brush's samples, any other image 255 minus
// its grey, so white paints nothing. Further frames are not written.
//
// Runs on the caller's thread for one request; released by the caller
// before the service. The controller's cancel request reaches the writer.
class CEncodeServiceQuillset final : public CEncodeServiceBase
{
public:
    explicit CEncodeServiceQuillset(IEncodeProvider* provider) : CEncodeServiceBase(provider) {}

protected:
    // -1 for missing input, extension or output, an input that is no frame
    // container or a failed write; -7 for an extension other than "abr" and
    // "jbr"; 0.
    int OnEncode(CEncodeServiceParam& param) override;

private:
    ~CEncodeServiceQuillset() override = default;
};

} // namespace quillset
