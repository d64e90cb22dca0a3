#include "base/core/Platform.h"

#include "base/system/SystemLibraries.h"

#include "base/system/SystemModule.h"

namespace {

// Loaded by its full path in the system folder; the reference is the
// process's and is never given back (see the header).
HMODULE KeepSystemLibrary(const wchar_t* name)
{
    return LoadSystemLibrary(name).Detach();
}

// The types come from the system's own declarations; decltype takes no
// address, so naming them here adds no import.
struct CVersionEntries
{
    decltype(&::GetFileVersionInfoSizeW) getFileVersionInfoSize = nullptr;
    decltype(&::GetFileVersionInfoW) getFileVersionInfo = nullptr;
};

struct CWinInetEntries
{
    decltype(&::InternetOpenW) internetOpen = nullptr;
    decltype(&::InternetConnectW) internetConnect = nullptr;
    decltype(&::InternetCloseHandle) internetCloseHandle = nullptr;
    decltype(&::InternetSetStatusCallbackW) internetSetStatusCallback = nullptr;
    decltype(&::InternetSetOptionW) internetSetOption = nullptr;
    decltype(&::InternetReadFile) internetReadFile = nullptr;
    decltype(&::InternetWriteFile) internetWriteFile = nullptr;
    decltype(&::InternetQueryDataAvailable) internetQueryDataAvailable = nullptr;
    decltype(&::InternetCrackUrlW) internetCrackUrl = nullptr;
    decltype(&::InternetCreateUrlW) internetCreateUrl = nullptr;
    decltype(&::InternetCanonicalizeUrlW) internetCanonicalizeUrl = nullptr;
    decltype(&::HttpOpenRequestW) httpOpenRequest = nullptr;
    decltype(&::HttpAddRequestHeadersW) httpAddRequestHeaders = nullptr;
    decltype(&::HttpSendRequestW) httpSendRequest = nullptr;
    decltype(&::HttpSendRequestExW) httpSendRequestEx = nullptr;
    decltype(&::HttpEndRequestW) httpEndRequest = nullptr;
    decltype(&::HttpQueryInfoW) httpQueryInfo = nullptr;
};

struct CBCryptEntries
{
    decltype(&::BCryptOpenAlgorithmProvider) openAlgorithmProvider = nullptr;
    decltype(&::BCryptCloseAlgorithmProvider) closeAlgorithmProvider = nullptr;
    decltype(&::BCryptSetProperty) setProperty = nullptr;
    decltype(&::BCryptGenRandom) genRandom = nullptr;
    decltype(&::BCryptGenerateSymmetricKey) generateSymmetricKey = nullptr;
    decltype(&::BCryptDestroyKey) destroyKey = nullptr;
    decltype(&::BCryptEncrypt) encrypt = nullptr;
    decltype(&::BCryptDecrypt) decrypt = nullptr;
    decltype(&::BCryptCreateHash) createHash = nullptr;
    decltype(&::BCryptHashData) hashData = nullptr;
    decltype(&::BCryptFinishHash) finishHash = nullptr;
    decltype(&::BCryptDestroyHash) destroyHash = nullptr;
    decltype(&::BCryptDeriveKeyPBKDF2) deriveKeyPbkdf2 = nullptr;
};

struct CCrypt32Entries
{
    decltype(&::CryptProtectData) protectData = nullptr;
    decltype(&::CryptUnprotectData) unprotectData = nullptr;
};

// What a BCrypt function answers when its entry point could not be had.
constexpr NTSTATUS kStatusProcNotFound = static_cast<NTSTATUS>(0xC000007AL);

const CVersionEntries& Version()
{
    static const CVersionEntries entries = [] {
        CVersionEntries found;
        const HMODULE module = KeepSystemLibrary(L"version.dll");
        FindProc(module, "GetFileVersionInfoSizeW", found.getFileVersionInfoSize);
        FindProc(module, "GetFileVersionInfoW", found.getFileVersionInfo);
        return found;
    }();
    return entries;
}

const CWinInetEntries& WinInet()
{
    static const CWinInetEntries entries = [] {
        CWinInetEntries found;
        const HMODULE module = KeepSystemLibrary(L"wininet.dll");
        FindProc(module, "InternetOpenW", found.internetOpen);
        FindProc(module, "InternetConnectW", found.internetConnect);
        FindProc(module, "InternetCloseHandle", found.internetCloseHandle);
        FindProc(module, "InternetSetStatusCallbackW", found.internetSetStatusCallback);
        FindProc(module, "InternetSetOptionW", found.internetSetOption);
        FindProc(module, "InternetReadFile", found.internetReadFile);
        FindProc(module, "InternetWriteFile", found.internetWriteFile);
        FindProc(module, "InternetQueryDataAvailable", found.internetQueryDataAvailable);
        FindProc(module, "InternetCrackUrlW", found.internetCrackUrl);
        FindProc(module, "InternetCreateUrlW", found.internetCreateUrl);
        FindProc(module, "InternetCanonicalizeUrlW", found.internetCanonicalizeUrl);
        FindProc(module, "HttpOpenRequestW", found.httpOpenRequest);
        FindProc(module, "HttpAddRequestHeadersW", found.httpAddRequestHeaders);
        FindProc(module, "HttpSendRequestW", found.httpSendRequest);
        FindProc(module, "HttpSendRequestExW", found.httpSendRequestEx);
        FindProc(module, "HttpEndRequestW", found.httpEndRequest);
        FindProc(module, "HttpQueryInfoW", found.httpQueryInfo);
        return found;
    }();
    return entries;
}

const CBCryptEntries& BCrypt()
{
    static const CBCryptEntries entries = [] {
        CBCryptEntries found;
        const HMODULE module = KeepSystemLibrary(L"bcrypt.dll");
        FindProc(module, "BCryptOpenAlgorithmProvider", found.openAlgorithmProvider);
        FindProc(module, "BCryptCloseAlgorithmProvider", found.closeAlgorithmProvider);
        FindProc(module, "BCryptSetProperty", found.setProperty);
        FindProc(module, "BCryptGenRandom", found.genRandom);
        FindProc(module, "BCryptGenerateSymmetricKey", found.generateSymmetricKey);
        FindProc(module, "BCryptDestroyKey", found.destroyKey);
        FindProc(module, "BCryptEncrypt", found.encrypt);
        FindProc(module, "BCryptDecrypt", found.decrypt);
        FindProc(module, "BCryptCreateHash", found.createHash);
        FindProc(module, "BCryptHashData", found.hashData);
        FindProc(module, "BCryptFinishHash", found.finishHash);
        FindProc(module, "BCryptDestroyHash", found.destroyHash);
        FindProc(module, "BCryptDeriveKeyPBKDF2", found.deriveKeyPbkdf2);
        return found;
    }();
    return entries;
}

const CCrypt32Entries& Crypt32()
{
    static const CCrypt32Entries entries = [] {
        CCrypt32Entries found;
        const HMODULE module = KeepSystemLibrary(L"crypt32.dll");
        FindProc(module, "CryptProtectData", found.protectData);
        FindProc(module, "CryptUnprotectData", found.unprotectData);
        return found;
    }();
    return entries;
}

// Calls the entry point, or fails as the system function fails when the
// library or the entry point could not be had.
template <typename TResult, typename TFunction, typename... TArgs>
TResult CallOr(TFunction function, TResult failure, TArgs... args)
{
    if (function == nullptr) {
        ::SetLastError(ERROR_PROC_NOT_FOUND);
        return failure;
    }
    return function(args...);
}

} // namespace

namespace syslib {

DWORD GetFileVersionInfoSizeW(const wchar_t* path, DWORD* handle)
{
    return CallOr(Version().getFileVersionInfoSize, DWORD(0), path, handle);
}

BOOL GetFileVersionInfoW(const wchar_t* path, DWORD handle, DWORD length, void* data)
{
    return CallOr(Version().getFileVersionInfo, BOOL(FALSE), path, handle, length, data);
}

HINTERNET InternetOpenW(const wchar_t* agent, DWORD accessType, const wchar_t* proxy, const wchar_t* bypass,
                        DWORD flags)
{
    return CallOr(WinInet().internetOpen, HINTERNET(nullptr), agent, accessType, proxy, bypass, flags);
}

HINTERNET InternetConnectW(HINTERNET session, const wchar_t* serverName, INTERNET_PORT port,
                           const wchar_t* userName, const wchar_t* password, DWORD service, DWORD flags,
                           DWORD_PTR context)
{
    return CallOr(WinInet().internetConnect, HINTERNET(nullptr), session, serverName, port, userName,
                  password, service, flags, context);
}

BOOL InternetCloseHandle(HINTERNET handle)
{
    return CallOr(WinInet().internetCloseHandle, BOOL(FALSE), handle);
}

INTERNET_STATUS_CALLBACK InternetSetStatusCallbackW(HINTERNET handle, INTERNET_STATUS_CALLBACK callback)
{
    return CallOr(WinInet().internetSetStatusCallback, INTERNET_INVALID_STATUS_CALLBACK, handle, callback);
}

BOOL InternetSetOptionW(HINTERNET handle, DWORD option, void* buffer, DWORD length)
{
    return CallOr(WinInet().internetSetOption, BOOL(FALSE), handle, option, buffer, length);
}

BOOL InternetReadFile(HINTERNET request, void* buffer, DWORD length, DWORD* read)
{
    return CallOr(WinInet().internetReadFile, BOOL(FALSE), request, buffer, length, read);
}

BOOL InternetWriteFile(HINTERNET request, const void* buffer, DWORD length, DWORD* written)
{
    return CallOr(WinInet().internetWriteFile, BOOL(FALSE), request, buffer, length, written);
}

BOOL InternetQueryDataAvailable(HINTERNET request, DWORD* available, DWORD flags, DWORD_PTR context)
{
    return CallOr(WinInet().internetQueryDataAvailable, BOOL(FALSE), request, available, flags, context);
}

BOOL InternetCrackUrlW(const wchar_t* url, DWORD length, DWORD flags, URL_COMPONENTSW* components)
{
    return CallOr(WinInet().internetCrackUrl, BOOL(FALSE), url, length, flags, components);
}

BOOL InternetCreateUrlW(URL_COMPONENTSW* components, DWORD flags, wchar_t* url, DWORD* length)
{
    return CallOr(WinInet().internetCreateUrl, BOOL(FALSE), components, flags, url, length);
}

BOOL InternetCanonicalizeUrlW(const wchar_t* url, wchar_t* buffer, DWORD* length, DWORD flags)
{
    return CallOr(WinInet().internetCanonicalizeUrl, BOOL(FALSE), url, buffer, length, flags);
}

HINTERNET HttpOpenRequestW(HINTERNET connection, const wchar_t* verb, const wchar_t* objectName,
                           const wchar_t* version, const wchar_t* referrer, const wchar_t** acceptTypes,
                           DWORD flags, DWORD_PTR context)
{
    return CallOr(WinInet().httpOpenRequest, HINTERNET(nullptr), connection, verb, objectName, version,
                  referrer, acceptTypes, flags, context);
}

BOOL HttpAddRequestHeadersW(HINTERNET request, const wchar_t* headers, DWORD length, DWORD modifiers)
{
    return CallOr(WinInet().httpAddRequestHeaders, BOOL(FALSE), request, headers, length, modifiers);
}

BOOL HttpSendRequestW(HINTERNET request, const wchar_t* headers, DWORD headersLength, void* optional,
                      DWORD optionalLength)
{
    return CallOr(WinInet().httpSendRequest, BOOL(FALSE), request, headers, headersLength, optional,
                  optionalLength);
}

BOOL HttpSendRequestExW(HINTERNET request, INTERNET_BUFFERSW* buffersIn, INTERNET_BUFFERSW* buffersOut,
                        DWORD flags, DWORD_PTR context)
{
    return CallOr(WinInet().httpSendRequestEx, BOOL(FALSE), request, buffersIn, buffersOut, flags, context);
}

BOOL HttpEndRequestW(HINTERNET request, INTERNET_BUFFERSW* buffersOut, DWORD flags, DWORD_PTR context)
{
    return CallOr(WinInet().httpEndRequest, BOOL(FALSE), request, buffersOut, flags, context);
}

BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* length, DWORD* index)
{
    return CallOr(WinInet().httpQueryInfo, BOOL(FALSE), request, infoLevel, buffer, length, index);
}

NTSTATUS BCryptOpenAlgorithmProvider(BCRYPT_ALG_HANDLE* algorithm, const wchar_t* id,
                                     const wchar_t* implementation, ULONG flags)
{
    return CallOr(BCrypt().openAlgorithmProvider, kStatusProcNotFound, algorithm, id, implementation, flags);
}

NTSTATUS BCryptCloseAlgorithmProvider(BCRYPT_ALG_HANDLE algorithm, ULONG flags)
{
    return CallOr(BCrypt().closeAlgorithmProvider, kStatusProcNotFound, algorithm, flags);
}

NTSTATUS BCryptSetProperty(BCRYPT_HANDLE object, const wchar_t* property, UCHAR* input, ULONG length,
                           ULONG flags)
{
    return CallOr(BCrypt().setProperty, kStatusProcNotFound, object, property, input, length, flags);
}

NTSTATUS BCryptGenRandom(BCRYPT_ALG_HANDLE algorithm, UCHAR* buffer, ULONG length, ULONG flags)
{
    return CallOr(BCrypt().genRandom, kStatusProcNotFound, algorithm, buffer, length, flags);
}

NTSTATUS BCryptGenerateSymmetricKey(BCRYPT_ALG_HANDLE algorithm, BCRYPT_KEY_HANDLE* key, UCHAR* keyObject,
                                    ULONG keyObjectLength, UCHAR* secret, ULONG secretLength, ULONG flags)
{
    return CallOr(BCrypt().generateSymmetricKey, kStatusProcNotFound, algorithm, key, keyObject,
                  keyObjectLength, secret, secretLength, flags);
}

NTSTATUS BCryptDestroyKey(BCRYPT_KEY_HANDLE key)
{
    return CallOr(BCrypt().destroyKey, kStatusProcNotFound, key);
}

NTSTATUS BCryptEncrypt(BCRYPT_KEY_HANDLE key, UCHAR* input, ULONG inputLength, void* paddingInfo, UCHAR* iv,
                       ULONG ivLength, UCHAR* output, ULONG outputLength, ULONG* result, ULONG flags)
{
    return CallOr(BCrypt().encrypt, kStatusProcNotFound, key, input, inputLength, paddingInfo, iv, ivLength,
                  output, outputLength, result, flags);
}

NTSTATUS BCryptDecrypt(BCRYPT_KEY_HANDLE key, UCHAR* input, ULONG inputLength, void* paddingInfo, UCHAR* iv,
                       ULONG ivLength, UCHAR* output, ULONG outputLength, ULONG* result, ULONG flags)
{
    return CallOr(BCrypt().decrypt, kStatusProcNotFound, key, input, inputLength, paddingInfo, iv, ivLength,
                  output, outputLength, result, flags);
}

NTSTATUS BCryptCreateHash(BCRYPT_ALG_HANDLE algorithm, BCRYPT_HASH_HANDLE* hash, UCHAR* hashObject,
                          ULONG hashObjectLength, UCHAR* secret, ULONG secretLength, ULONG flags)
{
    return CallOr(BCrypt().createHash, kStatusProcNotFound, algorithm, hash, hashObject, hashObjectLength,
                  secret, secretLength, flags);
}

NTSTATUS BCryptHashData(BCRYPT_HASH_HANDLE hash, UCHAR* input, ULONG length, ULONG flags)
{
    return CallOr(BCrypt().hashData, kStatusProcNotFound, hash, input, length, flags);
}

NTSTATUS BCryptFinishHash(BCRYPT_HASH_HANDLE hash, UCHAR* output, ULONG length, ULONG flags)
{
    return CallOr(BCrypt().finishHash, kStatusProcNotFound, hash, output, length, flags);
}

NTSTATUS BCryptDestroyHash(BCRYPT_HASH_HANDLE hash)
{
    return CallOr(BCrypt().destroyHash, kStatusProcNotFound, hash);
}

NTSTATUS BCryptDeriveKeyPBKDF2(BCRYPT_ALG_HANDLE prf, UCHAR* password, ULONG passwordLength, UCHAR* salt,
                               ULONG saltLength, ULONGLONG iterations, UCHAR* derivedKey,
                               ULONG derivedKeyLength, ULONG flags)
{
    return CallOr(BCrypt().deriveKeyPbkdf2, kStatusProcNotFound, prf, password, passwordLength, salt,
                  saltLength, iterations, derivedKey, derivedKeyLength, flags);
}

BOOL CryptProtectData(DATA_BLOB* dataIn, const wchar_t* description, DATA_BLOB* entropy, void* reserved,
                      CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* dataOut)
{
    return CallOr(Crypt32().protectData, BOOL(FALSE), dataIn, description, entropy, reserved, prompt, flags,
                  dataOut);
}

BOOL CryptUnprotectData(DATA_BLOB* dataIn, wchar_t** description, DATA_BLOB* entropy, void* reserved,
                        CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* dataOut)
{
    return CallOr(Crypt32().unprotectData, BOOL(FALSE), dataIn, description, entropy, reserved, prompt, flags,
                  dataOut);
}

} // namespace syslib
