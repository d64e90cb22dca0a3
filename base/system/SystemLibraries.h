#pragma once

#include "base/core/Platform.h"

#include <bcrypt.h>
#include <wincrypt.h>
#include <wininet.h>

// The entry points the program takes from system libraries that are not
// "known DLLs" (version.dll, wininet.dll, bcrypt.dll, crypt32.dll). An import of such a library is
// resolved by the loader before the program runs, searching the program's own
// folder first, so a file of that name that has landed beside a copy of the
// program (an image package run from a downloads folder) would run inside it.
// The program therefore imports neither: each function below takes the entry
// point of the same name from the library in the system folder, loaded by its
// full path on the first call of any of its functions.
//
// A library once loaded stays loaded for the rest of the process: WinINet's
// own threads and status callbacks may still run while the process ends.
//
// Each function behaves as the system function of its name. When the library
// or the entry point cannot be had it fails the way that function fails
// (FALSE, null or 0) and leaves ERROR_PROC_NOT_FOUND as the last error.
//
// Threads: any thread; the first call resolves, once for the process.
namespace syslib {

// version.dll
DWORD GetFileVersionInfoSizeW(const wchar_t* path, DWORD* handle);
BOOL GetFileVersionInfoW(const wchar_t* path, DWORD handle, DWORD length, void* data);

// wininet.dll
HINTERNET InternetOpenW(const wchar_t* agent, DWORD accessType, const wchar_t* proxy, const wchar_t* bypass,
                        DWORD flags);
HINTERNET InternetConnectW(HINTERNET session, const wchar_t* serverName, INTERNET_PORT port,
                           const wchar_t* userName, const wchar_t* password, DWORD service, DWORD flags,
                           DWORD_PTR context);
BOOL InternetCloseHandle(HINTERNET handle);
INTERNET_STATUS_CALLBACK InternetSetStatusCallbackW(HINTERNET handle, INTERNET_STATUS_CALLBACK callback);
BOOL InternetSetOptionW(HINTERNET handle, DWORD option, void* buffer, DWORD length);
BOOL InternetReadFile(HINTERNET request, void* buffer, DWORD length, DWORD* read);
BOOL InternetWriteFile(HINTERNET request, const void* buffer, DWORD length, DWORD* written);
BOOL InternetQueryDataAvailable(HINTERNET request, DWORD* available, DWORD flags, DWORD_PTR context);
BOOL InternetCrackUrlW(const wchar_t* url, DWORD length, DWORD flags, URL_COMPONENTSW* components);
BOOL InternetCreateUrlW(URL_COMPONENTSW* components, DWORD flags, wchar_t* url, DWORD* length);
BOOL InternetCanonicalizeUrlW(const wchar_t* url, wchar_t* buffer, DWORD* length, DWORD flags);
HINTERNET HttpOpenRequestW(HINTERNET connection, const wchar_t* verb, const wchar_t* objectName,
                           const wchar_t* version, const wchar_t* referrer, const wchar_t** acceptTypes,
                           DWORD flags, DWORD_PTR context);
BOOL HttpAddRequestHeadersW(HINTERNET request, const wchar_t* headers, DWORD length, DWORD modifiers);
BOOL HttpSendRequestW(HINTERNET request, const wchar_t* headers, DWORD headersLength, void* optional,
                      DWORD optionalLength);
BOOL HttpSendRequestExW(HINTERNET request, INTERNET_BUFFERSW* buffersIn, INTERNET_BUFFERSW* buffersOut,
                        DWORD flags, DWORD_PTR context);
BOOL HttpEndRequestW(HINTERNET request, INTERNET_BUFFERSW* buffersOut, DWORD flags, DWORD_PTR context);
BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* length, DWORD* index);

// bcrypt.dll
NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* algorithm, const wchar_t* id,
                                     const wchar_t* implementation, ULONG flags);
NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE algorithm, ULONG flags);
NTSTATUS BCryptSetProperty(BCRYPT_HANDLE object, const wchar_t* property, UCHAR* input, ULONG length,
                           ULONG flags);
NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE algorithm, UCHAR* buffer, ULONG length, ULONG flags);
NTSTATUS BCryptGenerateSymmetricKey(BCRYPT_ALG_HANDLE algorithm, BCRYPT_KEY_HANDLE* key, UCHAR* keyObject,
                                    ULONG keyObjectLength, UCHAR* secret, ULONG secretLength, ULONG flags);
NTSTATUS BCryptDestroyKey(BCRYPT_KEY_HANDLE key);
NTSTATUS BCryptEncrypt(BCRYPT_KEY_HANDLE key, UCHAR* input, ULONG inputLength, void* paddingInfo, UCHAR* iv,
                       ULONG ivLength, UCHAR* output, ULONG outputLength, ULONG* result, ULONG flags);
NTSTATUS BCryptDecrypt(BCRYPT_KEY_HANDLE key, UCHAR* input, ULONG inputLength, void* paddingInfo, UCHAR* iv,
                       ULONG ivLength, UCHAR* output, ULONG outputLength, ULONG* result, ULONG flags);
NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE algorithm, BCRYPT_HASH_HANDLE* hash, UCHAR* hashObject,
                          ULONG hashObjectLength, UCHAR* secret, ULONG secretLength, ULONG flags);
NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hash, UCHAR* input, ULONG length, ULONG flags);
NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hash, UCHAR* output, ULONG length, ULONG flags);
NTSTATUS BCryptDestroyHash(BCRYPT_HASH_HANDLE hash);
NTSTATUS BCryptDeriveKeyPBKDF2(BCRYPT_ALG_HANDLE prf, UCHAR* password, ULONG passwordLength, UCHAR* salt,
                               ULONG saltLength, ULONGLONG iterations, UCHAR* derivedKey,
                               ULONG derivedKeyLength, ULONG flags);

// crypt32.dll
BOOL CryptProtectData(DATA_BLOB* dataIn, const wchar_t* description, DATA_BLOB* entropy, void* reserved,
                      CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* dataOut);
BOOL CryptUnprotectData(DATA_BLOB* dataIn, wchar_t** description, DATA_BLOB* entropy, void* reserved,
                        CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* dataOut);

} // namespace syslib
