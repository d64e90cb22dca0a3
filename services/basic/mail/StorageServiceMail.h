#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

class CMailSender;

// The mail worker: writes the request's encoded data to a temporary file and
// hands it to the user's mail program, through Simple MAPI, as the one
// attachment of a new message whose recipients the user picks in the mail
// program's own compose window. The temporary file is removed again on
// every path. Lives for one request; the send blocks the calling thread
// while the compose window is open.
class CStorageServiceMail final : public CStorageServiceBase<ICreateStorageService>
{
public:
    // sender null: the one GetMailSender answers at the time of the send.
    explicit CStorageServiceMail(IStorageProvider* provider, CMailSender* sender = nullptr)
        : CStorageServiceBase(provider), m_sender(sender)
    {}

    // 0 sent (the update record's mask is cleared: the item did not change);
    // -17 no request; -1 no data, folder or name, or no temporary file, or a
    // failed or empty copy; -9 the temporary file cannot be written; -7 no
    // mail library; -3 the user cancelled; -2 any other mail failure.
    int CreateItem(CCreateStorageParam* param) override;

protected:
    ~CStorageServiceMail() override = default;

private:
    CMailSender* m_sender;
};
