#include "base/core/Platform.h"

#include "sources/shell/DataServiceShellExtension.h"

#include "base/core/ComPtr.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/shell/IdList.h"
#include "base/shell/ShellNamespace.h"
#include "image/data/ImageDataMemory.h"
#include "services/basic/LocationAddress.h"
#include "services/model/ItemInterfaces.h"
#include "sources/shell/ShellExtensionFolderImageComposer.h"
#include "sources/shell/ShellExtensionNamespace.h"

#include <new>

namespace {

// What a stream answers while its bytes are not there yet: the COM code
// and the system's "busy" code that some shell streams give instead.
bool IsPending(HRESULT result)
{
    return result == E_PENDING || result == HRESULT_FROM_WIN32(ERROR_BUSY);
}

} // namespace

CDataServiceShellExtension::CDataServiceShellExtension(IDataProvider* provider, IServiceManager* manager)
    : CDataServiceBase(provider), m_manager(manager)
{}

bool CDataServiceShellExtension::IsCancelled() const
{
    IDataServiceController* controller = GetController();
    return controller != nullptr && controller->IsCancelled() != 0;
}

int CDataServiceShellExtension::OnExecute(CDataServiceParam& param)
{
    if (param.uri == nullptr || param.data == nullptr)
        return kResultFail;
    CString parsingName;
    if (!GetShellUriPath(param.uri, parsingName))
        return kResultNotSupported;

    CComPtr<IShellFolder> desktop(GetShellExtensionDesktop());
    if (!desktop)
        return kResultFail;
    CIdList absolute(ParseShellNameFromDesktop(desktop.Get(), parsingName));
    if (!absolute || GetIdListCount(absolute) < 1)
        return kResultFail;
    CComPtr<IShellFolder> parent;
    CIdList last;
    if (FAILED(BindToParentFolder(desktop.Get(), absolute, IID_IShellFolder, parent.OutVoid(), last.Out())) ||
        !parent || !last)
        return kResultFail;

    SFGAOF attributes = SFGAO_FOLDER | SFGAO_STREAM;
    LPCITEMIDLIST children[] = {last.Get()};
    if (FAILED(parent->GetAttributesOf(1, children, &attributes)))
        return kResultNotSupported;
    if ((attributes & SFGAO_FOLDER) != 0)
        return ComposeFolder(parsingName, desktop.Get(), absolute, parent.Get(), last, param);
    if ((attributes & SFGAO_STREAM) != 0)
        return ReadStream(parent.Get(), last, param);
    return kResultNotSupported;
}

int CDataServiceShellExtension::ReadStream(IShellFolder* parent, LPCITEMIDLIST last, CDataServiceParam& param)
{
    CComPtr<IStream> stream(static_cast<IStream*>(BindToShellObject(parent, last, IID_IStream)));
    if (!stream)
        return kResultFail;
    CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory);
    if (!data)
        return kResultFail;

    BYTE buffer[kReadSize];
    ULONGLONG pendingSince = 0;
    for (;;) {
        if (IsCancelled())
            return kResultCancelled;
        ULONG got = 0;
        const HRESULT result = stream->Read(buffer, kReadSize, &got);
        const bool pending = IsPending(result);
        if (FAILED(result) && !pending) {
            // A stream that breaks off part-way would hand out a cut
            // picture as if it were whole.
            return kResultUnreadable;
        }
        if (got > kReadSize)
            return kResultUnreadable;
        if (got > 0 && data->Write(buffer, got) != got)
            return kResultOutOfMemory;
        if (pending) {
            const ULONGLONG now = GetTickCount64();
            if (got > 0 || pendingSince == 0)
                pendingSince = now;
            else if (now - pendingSince > kPendingLimitMs)
                return kResultUnreadable;
            Sleep(got > 0 ? 0 : 1);
            continue;
        }
        pendingSince = 0;
        if (got == 0)
            break;
    }
    data->Seek(0, 0, nullptr);
    *param.data = data.Detach();
    if (param.update != nullptr) {
        param.update->SetItemFlags(kItemFlagAlwaysCache, kItemFlagAlwaysCache);
        param.update->SetMask(param.update->GetMask() | kUpdateItemFlags);
    }
    return kResultOk;
}

int CDataServiceShellExtension::ComposeFolder(const wchar_t* parsingName, IShellFolder* desktop,
                                              LPCITEMIDLIST absolute, IShellFolder* parent,
                                              LPCITEMIDLIST last, CDataServiceParam& param)
{
    CShellExtensionFolderImageComposer composer(parsingName, desktop, absolute, parent, last, m_manager,
                                                GetController());
    IImageData* data = nullptr;
    CString format;
    const int result = composer.Compose(&data, format);
    if (result < 0)
        return result;
    *param.data = data;
    if (param.update != nullptr) {
        param.update->SetFormat(format);
        param.update->SetMask(param.update->GetMask() | kUpdateFormat);
    }
    return result;
}
