#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <shellapi.h>

#include <cstdint>

// Starting programs and documents, clipboard text, memory totals and the
// default texts of file classes in the registry.
//
// The functions keep no state. Those that wait block the calling thread
// until the started process ends, so a UI thread calls them only without
// waiting. Out values are written only on success.

// Every ShellExecuteExW call of the base library goes through
// CallShellExecute, so that opening, launching and showing files can be
// watched: a test installs a handler that records the request instead of
// starting anything. The handler gets the request exactly as the system
// would and answers as ShellExecuteExW does. SetShellExecuteHandler returns
// the handler it replaced; null puts ShellExecuteExW itself back. The handler
// is process-wide; it is meant to be swapped only while no other thread
// starts files.
using ShellExecuteHandler = BOOL (*)(SHELLEXECUTEINFOW* info);
ShellExecuteHandler SetShellExecuteHandler(ShellExecuteHandler handler);
BOOL CallShellExecute(SHELLEXECUTEINFOW* info);

// Opens a document or starts a program the way the shell does ("open"),
// without any error message box. parameters may be null. False for an empty
// file or when the shell cannot start it.
bool ShellOpen(HWND owner, const wchar_t* file, const wchar_t* parameters);

// Opens the file with its default verb, without error UI.
bool ShellExecuteFile(HWND owner, const wchar_t* path);
// Opens an Explorer window of the Windows folder's explorer.exe with the
// path selected. The path goes into the parameters inside double quotes, so
// a path holding a '"' (no file name can) is refused.
bool ShowInExplorer(HWND owner, const wchar_t* path);

// Starts file through the shell's "runas" verb, which asks for elevation.
// With wait the call returns when the started process has ended, and
// exitCode (optional) receives its exit code. False for an empty file, when
// the start fails or is declined, or when wait was asked and no process can
// be waited for.
bool ShellRunAsAdmin(HWND owner, const wchar_t* file, const wchar_t* parameters, bool wait,
                     DWORD* exitCode = nullptr);

// Starts a program with CreateProcessW: a default start-up record, no
// inherited handles, no creation flags. commandLine holds the arguments for
// application; when application is given it is put in front of them in
// quotes, so a path with blanks names one program and cannot be read as a
// shorter path followed by arguments. Without an application, commandLine is
// the whole command line, program first, as the caller wrote it. A bare
// program name is searched for as the system does. With wait the call
// returns when the process has ended and exitCode (optional) receives its
// exit code. False when both texts are empty, when the application contains
// a '"' (no file name can), or when the start fails.
bool RunProcess(const wchar_t* application, const wchar_t* commandLine, bool wait, DWORD* exitCode = nullptr);

// One argument for a command line, quoted when it is empty or holds a blank,
// a tab, a line break or a '"', so that the C run-time library's parser
// (CommandLineToArgvW) gives it back unchanged: embedded quotes are escaped
// with "\", and backslashes are doubled where they precede a quote. For
// arguments after the program name, which is parsed by other rules.
CString QuoteCommandLineArgument(const wchar_t* argument);

// Replaces the clipboard's contents by the text (CF_UNICODETEXT). False for a
// null text, when the clipboard cannot be opened for owner (null: the
// calling thread) or when the text cannot be stored; the clipboard is closed
// again in every case.
bool SetClipboardText(HWND owner, const wchar_t* text);

// Total physical memory in bytes; totalVirtual (optional) receives the total
// virtual address space of the process. 0 when the system does not say.
uint64_t GetMemoryTotals(uint64_t* totalVirtual);

// The default value of HKEY_CLASSES_ROOT\className. True only for a
// non-empty text.
bool ReadClassKeyDefault(const wchar_t* className, CString& text);
// The default verb of an extension (".jpg") or class name: an extension's
// class is followed first when its key names one; then the default value of
// the class's "shell" subkey. True only for a non-empty verb.
bool GetDefaultShellVerb(const wchar_t* name, CString& verb);
