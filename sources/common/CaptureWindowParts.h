#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <cstddef>

// What the capture services' own windows (the window capturer, the
// acquisition window) share. Window thread.

// A capture window's key table: the one of the program's module, else one
// made of the window's built-in keys (a test program without the resource
// script), which it then owns.
class CCaptureWindowKeys
{
public:
    // Loads the table once; later calls keep it.
    template <size_t N> void Load(UINT tableId, const ACCEL (&builtIn)[N]) { Load(tableId, builtIn, N); }
    // A key message for window that the table turns into a command, sent
    // there; false for every other message and before Load.
    bool Translate(HWND window, MSG* message) const;

private:
    void Load(UINT tableId, const ACCEL* builtIn, size_t count);

    HACCEL m_table = nullptr;
    CHandleOwner<NullHandleTraits<HACCEL, &::DestroyAcceleratorTable>> m_ownTable;
};

// The size of one line of text in the stock GUI font on the window, for
// laying out its controls; empty when the window gives no context.
SIZE MeasureCaptureText(HWND window, const wchar_t* text);

// A visible child control of a capture window in the stock GUI font; null
// when it cannot be made.
HWND CreateCaptureControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                          const RECT& rect, int id);
