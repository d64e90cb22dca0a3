#pragma once

#include "base/core/Platform.h"

#include "base/text/StringImpl.h"

#include <cstddef>
#include <cstdint>

// The requests that the program hands to an off-site explorer's session
// (IOpenExplorerService, IStorageFolderExplorerService and
// IStorageFileExplorerService Run). Explorers of plug-ins read them at fixed
// offsets, so the layout is a binary contract: every record starts with its
// own size, pointers and handles are 8 bytes, and the checks below keep each
// field where the explorers look for it. The caller owns every text and
// string object; the session writes its answer into the IString objects and
// keeps nothing after Run.

// COpenExplorerParam::flags.
enum : uint32_t
{
    // "EnableOutputColorManagement" is on.
    kOpenExplorerFlagColorManagement = 0x1,
};

struct COpenExplorerParam
{
    uint32_t size = sizeof(COpenExplorerParam);
    uint32_t reserved = 0;
    HWND owner = nullptr;
    // The file types of all services, "|"-separated pairs ending "||"; null
    // when the services give none.
    const wchar_t* filter = nullptr;
    void* reserved2 = nullptr;
    uint32_t flags = 0;
    uint32_t reserved3 = 0;
    // Receives the chosen address.
    IString* address = nullptr;
};
static_assert(sizeof(COpenExplorerParam) == 48);
static_assert(offsetof(COpenExplorerParam, owner) == 8);
static_assert(offsetof(COpenExplorerParam, filter) == 16);
static_assert(offsetof(COpenExplorerParam, reserved2) == 24);
static_assert(offsetof(COpenExplorerParam, flags) == 32);
static_assert(offsetof(COpenExplorerParam, address) == 40);

struct CStorageFolderExplorerParam
{
    uint32_t size = sizeof(CStorageFolderExplorerParam);
    uint32_t reserved = 0;
    HWND owner = nullptr;
    void* reserved2 = nullptr;
    void* reserved3 = nullptr;
    // Receives the chosen folder.
    IString* folder = nullptr;
};
static_assert(sizeof(CStorageFolderExplorerParam) == 40);
static_assert(offsetof(CStorageFolderExplorerParam, owner) == 8);
static_assert(offsetof(CStorageFolderExplorerParam, reserved2) == 16);
static_assert(offsetof(CStorageFolderExplorerParam, reserved3) == 24);
static_assert(offsetof(CStorageFolderExplorerParam, folder) == 32);

struct CStorageFileExplorerParam
{
    uint32_t size = sizeof(CStorageFileExplorerParam);
    uint32_t reserved = 0;
    HWND owner = nullptr;
    // The save filters of all services ending "||"; null when there are none.
    const wchar_t* filter = nullptr;
    void* reserved2 = nullptr;
    // The proposed target: file name, extension and the caller's fourth text.
    const wchar_t* fileName = nullptr;
    const wchar_t* extension = nullptr;
    const wchar_t* extra = nullptr;
    void* reserved3 = nullptr;
    // The answer: folder, file name with extension, extension, and the
    // fourth text (the built-in explorer hands it back unchanged).
    IString* answerFolder = nullptr;
    IString* answerFileName = nullptr;
    IString* answerExtension = nullptr;
    IString* answerExtra = nullptr;
};
static_assert(sizeof(CStorageFileExplorerParam) == 96);
static_assert(offsetof(CStorageFileExplorerParam, owner) == 8);
static_assert(offsetof(CStorageFileExplorerParam, filter) == 16);
static_assert(offsetof(CStorageFileExplorerParam, reserved2) == 24);
static_assert(offsetof(CStorageFileExplorerParam, fileName) == 32);
static_assert(offsetof(CStorageFileExplorerParam, extension) == 40);
static_assert(offsetof(CStorageFileExplorerParam, extra) == 48);
static_assert(offsetof(CStorageFileExplorerParam, reserved3) == 56);
static_assert(offsetof(CStorageFileExplorerParam, answerFolder) == 64);
static_assert(offsetof(CStorageFileExplorerParam, answerFileName) == 72);
static_assert(offsetof(CStorageFileExplorerParam, answerExtension) == 80);
static_assert(offsetof(CStorageFileExplorerParam, answerExtra) == 88);
