#pragma once

#include "base/core/Platform.h"

#include "services/bases/WorkerBases.h"

#include <shlobj.h>

class IServiceManager;

// Reads one shell item named by a "shell" address: a stream item's bytes
// through IStream, or a folder's picture. Runs on the caller's thread, which
// has entered COM.
class CDataServiceShellExtension final : public CDataServiceBase
{
public:
    // Bytes asked of the stream per read.
    static constexpr ULONG kReadSize = 4096;
    // How long a stream may keep answering "pending" without a byte before
    // the read gives up.
    static constexpr DWORD kPendingLimitMs = 30000;

    CDataServiceShellExtension(IDataProvider* provider, IServiceManager* manager);

protected:
    ~CDataServiceShellExtension() override = default;

    // -1 without URI or out pointer, when the name does not resolve or the
    // stream cannot be opened; -7 for an address that is not a shell
    // address or an item that is neither folder nor stream; -25 when the
    // stream fails part-way or stays pending; -20 when memory runs out; -3
    // when cancelled; a folder picture's result otherwise.
    int OnExecute(CDataServiceParam& param) override;

private:
    int ReadStream(IShellFolder* parent, LPCITEMIDLIST last, CDataServiceParam& param);
    int ComposeFolder(const wchar_t* parsingName, IShellFolder* desktop, LPCITEMIDLIST absolute,
                      IShellFolder* parent, LPCITEMIDLIST last, CDataServiceParam& param);
    bool IsCancelled() const;

    IServiceManager* m_manager;
};
