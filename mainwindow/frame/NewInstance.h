#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"

// Opening addresses in a new instance of the program: its own executable
// started through the shell with the addresses as its only arguments.
//
// The addresses are not all the user's: Back, Forward and the parent of an
// archive entry come from plug-ins, so a crafted name must not be able to add
// switches to the new instance's command line (say "/u", the uninstall).
// Each address therefore goes through QuoteCommandLineArgument, which the
// new instance's CommandLineToArgvW reads back unchanged, and an address that
// the program's command-line parser would take as a switch, or that holds a
// control character (no file name can, and a line break would start a new
// line in the shell's logs and the DDE fallbacks), is refused.
//
// Main thread; the start goes through CallShellExecute, so tests record it.

// True for a non-empty address that can be handed to a new instance.
bool IsAddressFitForNewInstance(const wchar_t* address);

// The arguments that give the new instance exactly these addresses; false,
// with arguments untouched, for an empty list or when any address is unfit.
bool BuildNewInstanceArguments(const CStringArray& addresses, CString& arguments);

// Starts the program with the addresses: 0 when started, -1 for an empty
// list, an unfit address or a refused start.
int StartNewInstanceWith(HWND owner, const CStringArray& addresses);
