#include "base/core/Platform.h"

#include "controls/dnd/DropSource.h"

#include <new>

HRESULT CDropSource::CreateDropSource(CDropSource** source)
{
    if (source == nullptr)
        return E_INVALIDARG;
    *source = new (std::nothrow) CDropSource;
    return *source != nullptr ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CDropSource::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropSource)) {
        *object = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CDropSource::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CDropSource::Release()
{
    const LONG count = InterlockedDecrement(&m_references);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP CDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keys)
{
    // A quit met while pumping ends the drag: the program is closing.
    if (escapePressed || m_sawQuit)
        return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
}

STDMETHODIMP CDropSource::GiveFeedback(DWORD)
{
    MSG message;
    while (!m_sawQuit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Dispatching it would lose the program's exit; the loop that
            // runs after the drag must still see it, with its code.
            PostQuitMessage(static_cast<int>(message.wParam));
            m_sawQuit = true;
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
